/*
 * Provides late-bound access on IDispatch: a member name becomes a DISPID through GetIDsOfNames,
 * optionally remembered in a DispIdCache, and is then called through Invoke. The Read...Property
 * helpers sit on InvokeByName and turn the returned VARIANT into one C++ type, reducing any
 * failure to an empty result. The cache is a plain list behind a mutex, so Find and Store may be
 * called from different workers.
 */
#include "engine/dispatch_win.h"

#include <vector>

#include "base/codepage_win.h"

namespace tovanel::engine {

namespace {

HRESULT LookUp(IDispatch* object, const wchar_t* name, DISPID& id) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
}

HRESULT InvokeId(IDispatch* object, DISPID id, WORD flags, Variant& result,
                 std::span<VARIANT> arguments) {
  // DISPPARAMS holds the arguments last first.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, UINT(reversed.size()),
                       0};
  EXCEPINFO error = {};
  HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.Out(),
                              &error, nullptr);
  // The callee may fill these strings on error; SysFreeString ignores null ones.
  SysFreeString(error.bstrSource);
  SysFreeString(error.bstrDescription);
  SysFreeString(error.bstrHelpFile);
  return hr;
}

}  // namespace

std::optional<DISPID> DispIdCache::Find(std::wstring_view name) {
  std::lock_guard lock(mutex_);
  for (const auto& [known, id] : ids_)
    if (known == name) return id;
  return std::nullopt;
}

void DispIdCache::Store(std::wstring_view name, DISPID id) {
  std::lock_guard lock(mutex_);
  for (auto& [known, cached] : ids_) {
    if (known == name) {
      cached = id;
      return;
    }
  }
  ids_.emplace_back(std::wstring(name), id);
}

HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags, Variant& result,
                     DispIdCache* cache, std::span<VARIANT> arguments) {
  if (!object) return E_POINTER;
  if (flags & DISPATCH_PROPERTYGET) flags |= DISPATCH_METHOD;
  std::optional<DISPID> cached = cache ? cache->Find(name) : std::nullopt;
  if (cached) {
    HRESULT hr = InvokeId(object, *cached, flags, result, arguments);
    // A cached number the object does not know falls back to a lookup on the object itself; any
    // other result, failure included, is returned as it is.
    if (hr != DISP_E_MEMBERNOTFOUND) return hr;
  }
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = LookUp(object, name, id);
  if (FAILED(hr)) return hr;
  // A number found after such a miss is not written back, so the cache keeps the one the other
  // elements share.
  if (cache && !cached) cache->Store(name, id);
  return InvokeId(object, id, flags, result, arguments);
}

HRESULT InvokeById(IDispatch* object, DISPID id, WORD flags, Variant& result) {
  if (!object) return E_POINTER;
  if (flags & DISPATCH_PROPERTYGET) flags |= DISPATCH_METHOD;
  return InvokeId(object, id, flags, result, {});
}

ComPtr<IDispatch> ReadObjectProperty(IDispatch* object, const wchar_t* name, DispIdCache* cache) {
  Variant value;
  if (FAILED(InvokeByName(object, name, DISPATCH_PROPERTYGET, value, cache))) return nullptr;
  return value.Object<IDispatch>();
}

std::optional<long> ReadNumberProperty(IDispatch* object, const wchar_t* name, DispIdCache* cache) {
  Variant value;
  if (FAILED(InvokeByName(object, name, DISPATCH_PROPERTYGET, value, cache))) return std::nullopt;
  Variant number;
  // VariantChangeType accepts convertible values, so a VT_BSTR "12" yields 12.
  if (FAILED(VariantChangeType(number.get(), value.get(), 0, VT_I4))) return std::nullopt;
  return long(V_I4(number.get()));
}

std::string TextOf(const Bstr& text) { return Narrow(text.view()); }

std::optional<std::string> ReadTextProperty(IDispatch* object, const wchar_t* name,
                                            DispIdCache* cache) {
  Variant value;
  if (FAILED(InvokeByName(object, name, DISPATCH_PROPERTYGET, value, cache))) return std::nullopt;
  switch (value.type()) {
    // An empty or null value is a property with no text, not an error.
    case VT_EMPTY:
    case VT_NULL:
      return std::string();
    case VT_BSTR: {
      const BSTR text = V_BSTR(value.get());
      return Narrow(std::wstring_view(text ? text : L"", text ? SysStringLen(text) : 0));
    }
    default: {
      Variant converted;
      // Other types are converted, so a VT_I4 5 reads as "5"; a value that cannot become text
      // gives nullopt.
      if (FAILED(VariantChangeType(converted.get(), value.get(), 0, VT_BSTR))) return std::nullopt;
      const BSTR text = V_BSTR(converted.get());
      return Narrow(std::wstring_view(text ? text : L"", text ? SysStringLen(text) : 0));
    }
  }
}

}  // namespace tovanel::engine
