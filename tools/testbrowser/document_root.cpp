/*
 * Serves the page's <html> element and the document's IHTMLDocument3 tear-off; both keep a Ref to
 * the Document and read its LoadedPage. get_documentElement builds a new RootElement on each call,
 * and that element's get_document leads back to the document's own IDispatch.
 */
#include "document_root.h"

namespace tovanel::testbrowser {

// --- RootElement ----------------------------------------------------------------------------

STDMETHODIMP RootElement::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IHTMLElement))
    return Hand<IHTMLElement>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP RootElement::get_tagName(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("HTML");
    return S_OK;
  });
}

STDMETHODIMP RootElement::get_outerHTML(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(document_->page().markup);
    return S_OK;
  });
}

STDMETHODIMP RootElement::get_innerText(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(document_->page().page.VisibleText());
    return S_OK;
  });
}

STDMETHODIMP RootElement::get_outerText(BSTR* p) {
  return get_innerText(p);
}

STDMETHODIMP RootElement::get_document(IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    // Going through the document's QueryInterface hands back the document's identity, not a new
    // object.
    return document_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP RootElement::toString(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("[object HTMLHtmlElement]");
    return S_OK;
  });
}

// --- DocumentThree --------------------------------------------------------------------------

STDMETHODIMP DocumentThree::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  if (iid == __uuidof(IHTMLDocument3)) return Hand<IHTMLDocument3>(this, out);
  // IUnknown and every other interface are delegated, so the tear-off shares the document's
  // identity.
  return document_->QueryInterface(iid, out);
}

STDMETHODIMP DocumentThree::get_documentElement(IHTMLElement** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = new RootElement(document_);
    return S_OK;
  });
}

}  // namespace tovanel::testbrowser
