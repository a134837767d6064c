/*
 * Helpers that reach into an IE-engine browser running in another process. They find the view
 * window by walking class names, get its document through the registered WM_HTML_GETOBJECT message
 * and ObjectFromLresult, and then read properties or call methods by name through IDispatch.
 * Failures come back as empty pointers, HRESULTs or marker strings, so a test can assert on them
 * instead of crashing. A typical order is ViewOfIe7 on a frame, then DocumentOfView, then LinkAt
 * or BrowserOfDocument and LocationOf.
 */
#include "testbrowser_client_win.h"

#include <oleacc.h>
#include <servprov.h>

#include "base/codepage_win.h"

namespace tovanel::testing {

using engine::Bstr;
using engine::ComPtr;
using engine::Variant;

HWND VisibleChild(HWND parent, const wchar_t* class_name) {
  // Walks the children of that class in order and returns the first visible one, since hidden tabs
  // share the class.
  for (HWND w = FindWindowExW(parent, nullptr, class_name, nullptr); w;
       w = FindWindowExW(parent, w, class_name, nullptr))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

int CountChildren(HWND parent, const wchar_t* class_name) {
  int n = 0;
  for (HWND w = FindWindowExW(parent, nullptr, class_name, nullptr); w;
       w = FindWindowExW(parent, w, class_name, nullptr))
    ++n;
  return n;
}

HWND ViewOfIe7(HWND frame) {
  HWND tab = VisibleChild(frame, L"TabWindowClass");
  // Each step stops on nullptr, because a null parent would make FindWindowExW search the
  // top-level windows instead.
  HWND view = tab ? FindWindowExW(tab, nullptr, L"Shell DocObject View", nullptr) : nullptr;
  return view ? FindWindowExW(view, nullptr, L"Internet Explorer_Server", nullptr) : nullptr;
}

ComPtr<IHTMLDocument2> DocumentOfView(HWND view) {
  ComPtr<IHTMLDocument2> document;
  DWORD_PTR result = 0;
  // The registered message id is the same in every process, so the browser's window recognizes it.
  UINT message = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  // SMTO_ABORTIFHUNG with a 3 s limit bounds the wait on a hung browser; on failure the pointer
  // stays empty.
  if (!SendMessageTimeoutW(view, message, 0, 0, SMTO_ABORTIFHUNG, 3000, &result)) return document;
  ObjectFromLresult(LRESULT(result), __uuidof(IHTMLDocument2), 0, document.OutVoid());
  return document;
}

std::string StringProperty(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return "<none>";
  DISPPARAMS none = {};
  Variant result;
  if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                            result.Out(), nullptr, nullptr)) ||
      result.type() != VT_BSTR)
    return "<error>";
  // The length comes from SysStringLen, so embedded nulls are kept.
  return Narrow(std::wstring_view(V_BSTR(result.get()), SysStringLen(V_BSTR(result.get()))));
}

HRESULT CallMethod(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none = {};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr,
                        nullptr, nullptr);
}

ComPtr<IDispatch> LinkAt(IHTMLDocument2* document, LONG index) {
  ComPtr<IHTMLElementCollection> links;
  ComPtr<IDispatch> element;
  if (FAILED(document->get_links(links.Out())) || !links) return element;
  Variant position = Variant::Int32(index);
  Variant zero = Variant::Int32(0);
  // item takes the position as its first VARIANT and 0 as its second.
  links->item(*position.get(), *zero.get(), element.Out());
  return element;
}

ComPtr<IWebBrowser2> BrowserOfDocument(IHTMLDocument2* document) {
  ComPtr<IHTMLWindow2> window;
  ComPtr<IWebBrowser2> browser;
  if (FAILED(document->get_parentWindow(window.Out())) || !window) return browser;
  // The browser object is reached through the window's service provider, not by a direct query.
  ComPtr<IServiceProvider> services = window.As<IServiceProvider>();
  if (!services) return browser;
  services->QueryService(__uuidof(IWebBrowserApp), __uuidof(IWebBrowser2), browser.OutVoid());
  return browser;
}

std::string LocationOf(IWebBrowser2* browser) {
  Bstr address;
  if (FAILED(browser->get_LocationURL(address.Out()))) return "<error>";
  return Narrow(address.view());
}

std::wstring TitleOf(HWND window) {
  wchar_t title[512] = {};
  GetWindowTextW(window, title, 512);
  // Titles longer than 511 characters are cut.
  return title;
}

}  // namespace tovanel::testing
