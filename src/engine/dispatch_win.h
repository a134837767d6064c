#pragma once
#include <oaidl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/com_ptr_win.h"

// Late-bound access to a page element's members by name (IDispatch), as a script would do it.
namespace tovanel::engine {

// The member numbers (DISPIDs) of the names a scan uses, looked up once per links collection
// rather than once per element: a lookup is a cross-process call of its own. Elements of one
// kind share their numbers; an element that does not know a cached number is asked itself.
class DispIdCache {
 public:
  std::optional<DISPID> Find(std::wstring_view name);
  void Store(std::wstring_view name, DISPID id);

 private:
  std::mutex mutex_;  // an abandoned call may still be using the cache on its own worker
  std::vector<std::pair<std::wstring, DISPID>> ids_;
};

// The member numbers that one browser object's pages use, kept as long as the browser object
// (from one page turn to the next): documents, collections and elements each by their own
// names, so that a name never meets a number another kind of object gave.
struct BrowserDispIds {
  DispIdCache document;
  DispIdCache collection;
  DispIdCache element;
};
using DispIdsPtr = std::shared_ptr<BrowserDispIds>;

// Invokes member `name` of `object` with `arguments` (first argument first). `flags` is
// DISPATCH_PROPERTYGET for a property (sent together with DISPATCH_METHOD, as late-binding
// callers do) or DISPATCH_METHOD. `cache` may be null: the name is then looked up on `object`
// every time.
HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags, Variant& result,
                     DispIdCache* cache, std::span<VARIANT> arguments = {});

// Invokes a member by its number, with no arguments (DISPID_NEWENUM, say).
HRESULT InvokeById(IDispatch* object, DISPID id, WORD flags, Variant& result);

// An object property (VT_DISPATCH) of `object`; empty on any error or when it holds none.
ComPtr<IDispatch> ReadObjectProperty(IDispatch* object, const wchar_t* name, DispIdCache* cache);

// A number property of `object`; nullopt on any error.
std::optional<long> ReadNumberProperty(IDispatch* object, const wchar_t* name, DispIdCache* cache);

// A text property of `object` as UTF-8; nullopt on any error. An empty or null value is "".
std::optional<std::string> ReadTextProperty(IDispatch* object, const wchar_t* name,
                                            DispIdCache* cache);

// A string from the engine as UTF-8 (a null BSTR is "").
std::string TextOf(const Bstr& text);

}  // namespace tovanel::engine
