/*
 * Provides the shared COM plumbing for the test browser: the process's one hang gate, UTF-8 to
 * UTF-16 and BSTR conversions, and IDispatch served from registered type libraries. Hang() lazily
 * creates the gate that Guarded passes on every call. InterfaceTypeInfo loads and caches interface
 * descriptions, which TypeInfoGetIDsOfNames and TypeInfoInvoke then use to serve names and calls.
 */
#include "com_support.h"

#include <map>
#include <tuple>

#include "base/text.h"

namespace tovanel::testbrowser {

// {3050F1C5-98B5-11CF-BB82-00AA00BDCE0B} MSHTML 4.0 and {EAB22AC0-30C1-11CF-A7EB-0000C05BAE0B}
// "Microsoft Internet Controls" 1.1, as a fresh Wine prefix registers them.
const TypeLibrary kMshtmlLibrary = {
    {0x3050f1c5, 0x98b5, 0x11cf, {0xbb, 0x82, 0x00, 0xaa, 0x00, 0xbd, 0xce, 0x0b}}, 4, 0};
const TypeLibrary kBrowserLibrary = {
    {0xeab22ac0, 0x30c1, 0x11cf, {0xa7, 0xeb, 0x00, 0x00, 0xc0, 0x5b, 0xae, 0x0b}}, 1, 1};

void HangGate::IncomingCall() {
  // Calls are counted only while the gate is armed, and a finished gate never fires again.
  if (!armed_ || done_) return;
  // With calls_before_ 2, counts 0 and 1 pass and the third call sleeps.
  if (calls_seen_++ < calls_before_) return;
  done_ = true;
  armed_ = false;
  if (log_) log_->Write("hang", std::to_string(hang_ms_));
  // Blocking the one thread that serves every object and window of the process is exactly
  // what a browser that stopped answering looks like from outside.
  Sleep(hang_ms_);
}

HangGate& Hang() {
  static HangGate gate;
  return gate;
}

std::wstring ToWide(std::string_view utf8) {
  std::u16string wide = Utf8ToUtf16(utf8);
  // wchar_t and char16_t are both 16-bit on Windows, so the units are copied one by one.
  return std::wstring(wide.begin(), wide.end());
}

std::string ToUtf8(std::wstring_view wide) {
  return Utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

BSTR MakeBstr(std::string_view utf8) {
  std::wstring wide = ToWide(utf8);
  BSTR out = SysAllocStringLen(wide.data(), UINT(wide.size()));
  // The exception reaches Guarded, which turns it into E_OUTOFMEMORY.
  if (!out) throw std::bad_alloc();
  return out;
}

std::string FromBstr(BSTR text) {
  if (!text) return {};
  // The length comes from SysStringLen, so embedded nulls are kept.
  return ToUtf8(std::wstring_view(text, SysStringLen(text)));
}

std::string StringOfVariant(const VARIANT* value) {
  while (value && V_VT(value) == (VT_BYREF | VT_VARIANT)) value = V_VARIANTREF(value);
  if (!value) return {};
  if (V_VT(value) == VT_BSTR) return FromBstr(V_BSTR(value));
  if (V_VT(value) == (VT_BYREF | VT_BSTR) && V_BSTRREF(value)) return FromBstr(*V_BSTRREF(value));
  // Numbers and other non-string types are not converted; they give an empty string.
  return {};
}

ITypeInfo* InterfaceTypeInfo(const TypeLibrary& library, REFIID iid) {
  // One thread serves every call, so the cache needs no lock.
  static std::map<std::tuple<const TypeLibrary*, GUID>, ITypeInfo*,
                  bool (*)(const std::tuple<const TypeLibrary*, GUID>&,
                           const std::tuple<const TypeLibrary*, GUID>&)>
      cache([](const auto& a, const auto& b) {
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        // GUID has no ordering of its own, so its bytes are compared.
        return memcmp(&std::get<1>(a), &std::get<1>(b), sizeof(GUID)) < 0;
      });
  auto key = std::make_tuple(&library, iid);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  ITypeInfo* result = nullptr;
  ITypeLib* lib = nullptr;
  if (SUCCEEDED(LoadRegTypeLib(library.library, library.major, library.minor, 0, &lib))) {
    ITypeInfo* info = nullptr;
    if (SUCCEEDED(lib->GetTypeInfoOfGuid(iid, &info))) {
      TYPEATTR* attr = nullptr;
      // If the attributes cannot be read, the description is treated as an interface and kept as
      // it is.
      TYPEKIND kind = TKIND_INTERFACE;
      if (SUCCEEDED(info->GetTypeAttr(&attr))) {
        kind = attr->typekind;
        info->ReleaseTypeAttr(attr);
      }
      if (kind == TKIND_DISPATCH) {
        // A dual interface: calls go through the vtable part.
        HREFTYPE vtable_part = 0;
        ITypeInfo* interface_info = nullptr;
        // Index -1 asks a dispinterface for its dual interface's vtable half; if this fails, the
        // dispatch description is kept.
        if (SUCCEEDED(info->GetRefTypeOfImplType(UINT(-1), &vtable_part)) &&
            SUCCEEDED(info->GetRefTypeInfo(vtable_part, &interface_info))) {
          info->Release();
          info = interface_info;
        }
      }
      result = info;
    }
    lib->Release();
  }
  // A failed lookup is cached as nullptr too, so an unregistered library is not loaded again. The
  // cache keeps its reference for the life of the process.
  cache.emplace(key, result);
  return result;
}

HRESULT TypeInfoGetIDsOfNames(ITypeInfo* info, LPOLESTR* names, UINT count, DISPID* ids) {
  if (!info) return E_NOTIMPL;
  // A missing description gives E_NOTIMPL. This call passes the hang gate, while Invoke goes
  // straight to the vtable method through DispInvoke.
  return Guarded([&] { return DispGetIDsOfNames(info, names, count, ids); });
}

HRESULT TypeInfoInvoke(ITypeInfo* info, void* iface, DISPID member, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* arg_error) {
  if (!info) return E_NOTIMPL;
  return DispInvoke(iface, info, member, flags, params, result, exception, arg_error);
}

}  // namespace tovanel::testbrowser
