#pragma once
#include <windows.h>
#include <mshtml.h>

#include "document.h"

namespace tovanel::testbrowser {

// The links collection of a document (IHTMLElementCollection): its anchors and areas with an
// address, in document order. item() gives one element; _newEnum gives an IEnumVARIANT whose
// Next hands out many elements in one call.
class LinkCollection final : public IHTMLElementCollection, public RefCounted {
 public:
  explicit LinkCollection(Ref<Document> document) : document_(std::move(document)) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  TB_TYPELIB_DISPATCH(IHTMLElementCollection, kMshtmlLibrary)

  STDMETHODIMP toString(BSTR* p) override;
  STDMETHODIMP put_length(LONG) override { return E_NOTIMPL; }
  STDMETHODIMP get_length(LONG* p) override;
  STDMETHODIMP get__newEnum(IUnknown** p) override;
  STDMETHODIMP item(VARIANT name, VARIANT index, IDispatch** p) override;
  STDMETHODIMP tags(VARIANT, IDispatch**) override { return E_NOTIMPL; }

 private:
  ~LinkCollection() override = default;
  Ref<Document> document_;
};

// One link element, late-bound only (IDispatch): the properties outerText, innerText, href
// (also the default value), target and tagName, and the method click.
class LinkElement final : public IDispatch, public RefCounted {
 public:
  LinkElement(Ref<Document> document, int index) : document_(std::move(document)), index_(index) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO*, UINT*) override;

 private:
  ~LinkElement() override = default;
  Ref<Document> document_;
  int index_;
};

// Walks the links of a document, many per Next if asked.
class LinkEnumerator final : public IEnumVARIANT, public RefCounted {
 public:
  LinkEnumerator(Ref<Document> document, ULONG position)
      : document_(std::move(document)), position_(position) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  STDMETHODIMP Skip(ULONG count) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP Clone(IEnumVARIANT** out) override;

 private:
  ~LinkEnumerator() override = default;
  Ref<Document> document_;
  ULONG position_;
};

}  // namespace tovanel::testbrowser
