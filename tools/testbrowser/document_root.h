#pragma once
#include <windows.h>
#include <mshtml.h>

#include "document.h"
#include "document3_stubs.h"
#include "element_stubs.h"

namespace tovanel::testbrowser {

// The root element of a page (<html>): its outerHTML is the page's markup, read in one call as
// the engine serves it. Only what the program and the tests ask is served.
class RootElement final : public ElementStubs, public RefCounted {
 public:
  explicit RootElement(Ref<Document> document) : document_(std::move(document)) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  TB_TYPELIB_DISPATCH(IHTMLElement, kMshtmlLibrary)

  STDMETHODIMP get_tagName(BSTR* p) override;
  STDMETHODIMP get_outerHTML(BSTR* p) override;
  STDMETHODIMP get_innerText(BSTR* p) override;
  STDMETHODIMP get_outerText(BSTR* p) override;
  STDMETHODIMP get_document(IDispatch** p) override;
  STDMETHODIMP toString(BSTR* p) override;

 private:
  ~RootElement() override = default;
  Ref<Document> document_;
};

// The document's IHTMLDocument3, handed out on request as the engine hands out its further
// document interfaces (a tear-off): every other interface, and the object's identity, stay the
// document's own.
class DocumentThree final : public DocumentThreeStubs, public RefCounted {
 public:
  explicit DocumentThree(Ref<Document> document) : document_(std::move(document)) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  TB_TYPELIB_DISPATCH(IHTMLDocument3, kMshtmlLibrary)

  STDMETHODIMP get_documentElement(IHTMLElement** p) override;

 private:
  ~DocumentThree() override = default;
  Ref<Document> document_;
};

}  // namespace tovanel::testbrowser
