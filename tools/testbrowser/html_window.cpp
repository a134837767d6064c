/*
 * Serves the window object of one Document. Its frames collection is the document's frames_, and
 * each item is the window of a frame browser's current document. parent and top climb the Browser
 * tree and fall back to this window when there is nothing above it. navigate resolves against the
 * page address and routes the browser with no target, and QueryService reaches the hosting
 * browser.
 */
#include "html_window.h"

#include "links/html_address.h"

namespace tovanel::testbrowser {

// This builds a new window on each call and returns null while the browser shows no document.
HtmlWindow* HtmlWindow::WindowOf(Browser& browser) {
  Ref<Document> document = browser.document();
  return document ? new HtmlWindow(document) : nullptr;
}

STDMETHODIMP HtmlWindow::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IHTMLFramesCollection2) ||
      iid == __uuidof(IHTMLWindow2))
    return Hand<IHTMLWindow2>(this, out);
  if (iid == IID_IServiceProvider) return Hand<IServiceProvider>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP HtmlWindow::item(VARIANT* index, VARIANT* result) {
  return Guarded([&] {
    if (!index || !result) return E_POINTER;
    VariantInit(result);
    VARIANT position;
    VariantInit(&position);
    // Only positions are looked up: a frame name that does not convert to an integer gets
    // E_INVALIDARG.
    if (FAILED(VariantChangeType(&position, index, 0, VT_I4))) return E_INVALIDARG;
    const auto& frames = document_->frames();
    LONG i = V_I4(&position);
    if (i < 0 || size_t(i) >= frames.size()) return E_INVALIDARG;
    HtmlWindow* window = WindowOf(*frames[size_t(i)]);
    // A frame browser that has no document yet gives E_FAIL.
    if (!window) return E_FAIL;
    V_VT(result) = VT_DISPATCH;
    // The reference from `new` passes to the caller through the VARIANT.
    V_DISPATCH(result) = static_cast<IHTMLWindow2*>(window);
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_length(LONG* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = LONG(document_->frames().size());
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_frames(IHTMLFramesCollection2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    // The frames collection is this same window object.
    return Hand<IHTMLFramesCollection2>(static_cast<IHTMLWindow2*>(this),
                                        reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP HtmlWindow::get_closed(VARIANT_BOOL* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_name(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    std::string name;
    Browser& browser = document_->browser();
    // The name is found by position: if this browser is frames[1] of the parent's document, it
    // takes declared[1].name from the parent page. A top-level browser, or one not found there,
    // gets "".
    if (const auto& parent = browser.parent(); parent && parent->document()) {
      const auto& frames = parent->document()->frames();
      const auto& declared = parent->document()->page().page.frames;
      for (size_t i = 0; i < frames.size() && i < declared.size(); ++i)
        if (frames[i].get() == &browser) name = declared[i].name;
    }
    *p = MakeBstr(name);
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_parent(IHTMLWindow2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    const auto& parent = document_->browser().parent();
    *p = parent ? WindowOf(*parent) : nullptr;
    if (!*p) return Hand<IHTMLWindow2>(this, reinterpret_cast<void**>(p));
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_self(IHTMLWindow2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    return Hand<IHTMLWindow2>(this, reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP HtmlWindow::get_window(IHTMLWindow2** p) { return get_self(p); }

STDMETHODIMP HtmlWindow::get_top(IHTMLWindow2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    Browser& top = document_->browser().Top();
    *p = &top == &document_->browser() ? nullptr : WindowOf(top);
    if (!*p) return Hand<IHTMLWindow2>(this, reinterpret_cast<void**>(p));
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::navigate(BSTR url) {
  return Guarded([&] {
    std::string address = FromBstr(url);
    // An empty URL is refused. A relative one is resolved against the page address alone; the
    // <base href> is not used here, unlike LinkAddress.
    if (address.empty()) return E_INVALIDARG;
    document_->browser().Route(html::ResolveAddress(document_->page().address, address), "");
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::get_document(IHTMLDocument2** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    // This returns the document object itself.
    return Hand<IHTMLDocument2>(document_.get(), reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP HtmlWindow::toString(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("[object Window]");
    return S_OK;
  });
}

STDMETHODIMP HtmlWindow::QueryService(REFGUID service, REFIID iid, void** out) {
  return Guarded([&] { return QueryBrowserService(document_->browser(), service, iid, out); });
}

}  // namespace tovanel::testbrowser
