/*
 * Serves one loaded page to COM callers as an HTML document: properties are read from the shared
 * LoadedPage, link clicks are logged and then routed through the owning Browser, and the frames'
 * browsers are exposed as the embeddings of an OLE container. IHTMLDocument3 is handed out as a
 * fresh DocumentThree tear-off. IDispatch looks members up in the IHTMLDocument2 type info first
 * and falls back to IHTMLDocument3. The window, script and frames properties each build a new
 * HtmlWindow over this document. frames_ is filled by AddFrame and emptied by Unload, and
 * EnumObjects and HtmlWindow read it in between.
 */
#include "document.h"

#include <exdisp.h>

#include "call_count.h"
#include "document_root.h"
#include "enumerators.h"
#include "html_window.h"
#include "link_elements.h"
#include "links/html_address.h"

namespace tovanel::testbrowser {

// The service ID alone decides whether the browser is reached at all; `iid` then picks which of
// the browser's interfaces is returned. Any other service leaves *out null and gives
// E_NOINTERFACE.
HRESULT QueryBrowserService(Browser& browser, REFGUID service, REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  // SID_SWebBrowserApp is the identifier of IWebBrowserApp.
  if (service == __uuidof(IWebBrowserApp) || service == __uuidof(IWebBrowser2) ||
      service == __uuidof(IWebBrowser))
    return browser.QueryInterface(iid, out);
  return E_NOINTERFACE;
}

Document::Document(Ref<Browser> browser, std::shared_ptr<const LoadedPage> page)
    : browser_(std::move(browser)), page_(std::move(page)) {}

void Document::Unload() {
  // Moving into a local and clearing frames_ leaves it empty before any frame unloads, so a frame
  // that reaches back into this document sees no frames. The references are released when the
  // local goes out of scope. The clear is needed because a moved-from vector is not promised to be
  // empty.
  std::vector<Ref<Browser>> frames = std::move(frames_);
  frames_.clear();
  for (auto& frame : frames) frame->Unload();
}

std::string Document::LinkAddress(int index) const {
  // Relative to the page's <base href> when it names one, as in the engine.
  const std::optional<std::string>& base = page_->page.base_href;
  // The base href is first resolved against the page address, then the link's href against that
  // result. The index is not checked here; callers must pass one in range, as ClickLink does.
  return html::ResolveAddress(base ? html::ResolveAddress(page_->address, *base) : page_->address,
                              page_->page.links[size_t(index)].href);
}

void Document::ClickLink(int index) {
  // A negative or too-large index does nothing at all: no log line and no navigation.
  if (index < 0 || size_t(index) >= page_->page.links.size()) return;
  std::string address = LinkAddress(index);
  // What the turn that clicks costs: the calls served before the click reached us, written
  // ahead of the click's own line, which stays the last one a click writes.
  browser_->services().log->Write("calls", std::to_string(CallCount::Served()));
  browser_->services().log->Write("click", address);
  // A link of a page that is no longer shown leads nowhere, as in the engine.
  if (IsCurrent()) browser_->Route(address, page_->page.links[size_t(index)].target);
}

STDMETHODIMP Document::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  // IUnknown and IDispatch both map to the IHTMLDocument2 base, so that base is the object's
  // identity.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IHTMLDocument) ||
      iid == __uuidof(IHTMLDocument2))
    return Hand<IHTMLDocument2>(this, out);
  // IParseDisplayName is the base of IOleContainer, so one pointer serves both.
  if (iid == IID_IOleContainer || iid == IID_IParseDisplayName)
    return Hand<IOleContainer>(this, out);
  if (iid == IID_IServiceProvider) return Hand<IServiceProvider>(this, out);
  // A new tear-off is built on each request and never cached, so two queries return different
  // IHTMLDocument3 pointers. Its QueryInterface sends every other interface back here.
  if (iid == __uuidof(IHTMLDocument3)) {
    *out = static_cast<IHTMLDocument3*>(new DocumentThree(Ref<Document>(this)));
    return S_OK;
  }
  return E_NOINTERFACE;
}

STDMETHODIMP Document::GetTypeInfoCount(UINT* count) {
  TB_CHECK_OUT(count);
  *count = InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument2)) ? 1 : 0;
  return S_OK;
}

STDMETHODIMP Document::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  TB_CHECK_OUT(info);
  *info = index == 0 ? InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument2)) : nullptr;
  // Any index but 0, or missing type info, gives DISP_E_BADINDEX with *info null. The AddRef gives
  // the caller a reference of its own.
  if (!*info) return DISP_E_BADINDEX;
  (*info)->AddRef();
  return S_OK;
}

STDMETHODIMP Document::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  HRESULT hr = TypeInfoGetIDsOfNames(InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument2)),
                                     names, count, ids);
  // Only an unknown name falls through to IHTMLDocument3. Success and other failures are returned
  // as they are, so a name found in both interfaces resolves to IHTMLDocument2's DISPID.
  if (hr != DISP_E_UNKNOWNNAME) return hr;
  return TypeInfoGetIDsOfNames(InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument3)), names,
                               count, ids);
}

STDMETHODIMP Document::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* exception, UINT* arg_error) {
  HRESULT hr = TypeInfoInvoke(InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument2)),
                              static_cast<IHTMLDocument2*>(this), member, flags, params, result,
                              exception, arg_error);
  if (hr != DISP_E_MEMBERNOTFOUND) return hr;
  // The tear-off lives only for this call and is released when `three` goes out of scope.
  Ref<DocumentThree> three = MakeRef<DocumentThree>(Ref<Document>(this));
  return TypeInfoInvoke(InterfaceTypeInfo(kMshtmlLibrary, __uuidof(IHTMLDocument3)),
                        static_cast<IHTMLDocument3*>(three.get()), member, flags, params, result,
                        exception, arg_error);
}

STDMETHODIMP Document::get_Script(IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = new HtmlWindow(Ref<Document>(this));
    return S_OK;
  });
}

STDMETHODIMP Document::get_links(IHTMLElementCollection** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = new LinkCollection(Ref<Document>(this));
    return S_OK;
  });
}

STDMETHODIMP Document::get_title(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(page_->page.title);
    return S_OK;
  });
}

STDMETHODIMP Document::get_readyState(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("complete");
    return S_OK;
  });
}

STDMETHODIMP Document::get_frames(IHTMLFramesCollection2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = new HtmlWindow(Ref<Document>(this));
    return S_OK;
  });
}

STDMETHODIMP Document::get_URL(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(page_->address);
    return S_OK;
  });
}

STDMETHODIMP Document::get_domain(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    // The host of a web address; empty for local files, as in the engine.
    std::string host;
    const std::string& address = page_->address;
    if (size_t start = address.find("://"); start != std::string::npos && start > 0 &&
                                            address.compare(0, start, "file") != 0) {
      start += 3;
      host = address.substr(start, address.find_first_of("/?#:", start) - start);
    }
    *p = MakeBstr(host);
    return S_OK;
  });
}

STDMETHODIMP Document::get_charset(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("utf-8");
    return S_OK;
  });
}

// The default charset is the same fixed "utf-8".
STDMETHODIMP Document::get_defaultCharset(BSTR* p) { return get_charset(p); }

STDMETHODIMP Document::get_parentWindow(IHTMLWindow2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = new HtmlWindow(Ref<Document>(this));
    return S_OK;
  });
}

STDMETHODIMP Document::toString(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("[object]");
    return S_OK;
  });
}

STDMETHODIMP Document::ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) {
  return E_NOTIMPL;
}

STDMETHODIMP Document::EnumObjects(DWORD flags, IEnumUnknown** out) {
  return Guarded([&] {
    TB_CHECK_OUT(out);
    std::vector<Ref<IUnknown>> items;
    // Without OLECONTF_EMBEDDINGS the enumerator is empty, yet the call still succeeds. The Refs
    // are copied, so a later AddFrame or Unload does not change an enumerator already handed out.
    // Order is AddFrame order.
    if (flags & OLECONTF_EMBEDDINGS) {
      for (const auto& frame : frames_) items.emplace_back(static_cast<IWebBrowser2*>(frame.get()));
    }
    *out = new UnknownEnumerator(std::move(items));
    return S_OK;
  });
}

STDMETHODIMP Document::QueryService(REFGUID service, REFIID iid, void** out) {
  // Answers the same services as the page's window object.
  return Guarded([&] { return QueryBrowserService(*browser_, service, iid, out); });
}

}  // namespace tovanel::testbrowser
