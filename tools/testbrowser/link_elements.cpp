/*
 * Serves a document's links to COM clients through three objects, each holding a reference to the
 * document and reading its link list afresh on every call. LinkCollection answers length and item
 * by position and hands out enumerators. LinkEnumerator walks positions, turning each into a new
 * LinkElement. LinkElement is a late-bound IDispatch: GetIDsOfNames maps a name to the engine's
 * member number, and Invoke reads the link at the element's index or asks the document to click
 * it. The list is never copied, so positions are checked against its current size only in item,
 * Next and Skip.
 */
#include "link_elements.h"

#include <mshtmdid.h>

namespace tovanel::testbrowser {
namespace {

// The members of a link element served by name, with the engine's own member numbers.
constexpr DISPID kOuterText = DISPID(DISPID_IHTMLELEMENT_OUTERTEXT);
constexpr DISPID kInnerText = DISPID(DISPID_IHTMLELEMENT_INNERTEXT);
constexpr DISPID kHref = DISPID(DISPID_IHTMLANCHORELEMENT_HREF);
constexpr DISPID kTarget = DISPID(DISPID_IHTMLANCHORELEMENT_TARGET);
constexpr DISPID kRel = DISPID(DISPID_IHTMLANCHORELEMENT_REL);
constexpr DISPID kTagName = DISPID(DISPID_IHTMLELEMENT_TAGNAME);
constexpr DISPID kClick = DISPID(DISPID_IHTMLELEMENT_CLICK);

struct Member {
  const wchar_t* name;
  DISPID id;
};
// GetIDsOfNames searches this table; outerText and innerText map to different numbers but Invoke
// gives both the same text.
constexpr Member kMembers[] = {
    {L"outerText", kOuterText}, {L"innerText", kInnerText}, {L"href", kHref},
    {L"target", kTarget},       {L"tagName", kTagName},     {L"click", kClick},
    {L"rel", kRel},
};

// No bounds check here: item and Next only create elements for an index below links.size() at that
// moment.
const html::Link& LinkAt(const Document& document, int index) {
  return document.page().page.links[size_t(index)];
}

}  // namespace

// --- LinkCollection -------------------------------------------------------------------------

STDMETHODIMP LinkCollection::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  // IUnknown and IDispatch requests get the collection pointer too, since the collection interface
  // derives from IDispatch.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IHTMLElementCollection))
    return Hand<IHTMLElementCollection>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP LinkCollection::toString(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("[object]");
    return S_OK;
  });
}

STDMETHODIMP LinkCollection::get_length(LONG* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = LONG(document_->page().page.links.size());
    return S_OK;
  });
}

STDMETHODIMP LinkCollection::get__newEnum(IUnknown** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = static_cast<IEnumVARIANT*>(new LinkEnumerator(document_, 0));
    return S_OK;
  });
}

STDMETHODIMP LinkCollection::item(VARIANT name, VARIANT, IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = nullptr;
    // A string is never converted to a number, so item("1") finds nothing rather than the second
    // link.
    if (V_VT(&name) == VT_BSTR) return S_OK;  // by id or name: the links here have neither
    VARIANT position;
    VariantInit(&position);
    // Other variant types are coerced to a 32-bit integer; one that cannot be coerced gives
    // E_INVALIDARG.
    if (FAILED(VariantChangeType(&position, &name, 0, VT_I4))) return E_INVALIDARG;
    LONG i = V_I4(&position);
    // With 3 links, item(3) or item(-1) succeeds with *p left null.
    if (i < 0 || size_t(i) >= document_->page().page.links.size()) return S_OK;  // none there
    *p = new LinkElement(document_, int(i));
    return S_OK;
  });
}

// --- LinkElement ----------------------------------------------------------------------------

STDMETHODIMP LinkElement::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  // Only IDispatch is offered, so a client asking for an element or anchor interface gets
  // E_NOINTERFACE and must go by name.
  if (iid == IID_IUnknown || iid == IID_IDispatch) return Hand<IDispatch>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP LinkElement::GetTypeInfoCount(UINT* count) {
  TB_CHECK_OUT(count);
  *count = 0;
  return S_OK;
}

// No type information, matching the count of 0 above, so clients resolve members through
// GetIDsOfNames.
STDMETHODIMP LinkElement::GetTypeInfo(UINT, LCID, ITypeInfo**) { return DISP_E_BADINDEX; }

STDMETHODIMP LinkElement::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return Guarded([&] {
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    HRESULT hr = S_OK;
    // Only names[0] is a member name; later entries are argument names.
    ids[0] = DISPID_UNKNOWN;
    for (const Member& member : kMembers) {
      // Member names are matched without regard to case, as every IDispatch does.
      if (names[0] && CompareStringOrdinal(names[0], -1, member.name, -1, TRUE) == CSTR_EQUAL)
        ids[0] = member.id;
    }
    // For example "HREF" resolves to kHref, while "value" stays DISPID_UNKNOWN and gives
    // DISP_E_UNKNOWNNAME.
    if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    for (UINT i = 1; i < count; ++i) {  // named arguments: none of our members has any
      ids[i] = DISPID_UNKNOWN;
      hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  });
}

STDMETHODIMP LinkElement::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO*, UINT*) {
  return Guarded([&] {
    if (result) VariantInit(result);
    UINT arguments = params ? params->cArgs : 0;
    // The link is fetched before the member is checked, so the index must be valid even for a call
    // that ends in DISP_E_MEMBERNOTFOUND.
    const html::Link& link = LinkAt(*document_, index_);
    if (member == kClick) {
      // click is accepted only as a method call; reading it as a property is refused.
      if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
      if (arguments != 0) return DISP_E_BADPARAMCOUNT;
      document_->ClickLink(index_);
      return S_OK;
    }
    std::string value;
    switch (member) {
      case kOuterText:
      case kInnerText: value = link.text; break;
      // href comes from the document by index rather than from a field of the link.
      case kHref: value = document_->LinkAddress(index_); break;
      case kTarget: value = link.target; break;
      case kRel: value = link.rel; break;
      // Area elements report "AREA"; every other link reports "A".
      case kTagName: value = link.area ? "AREA" : "A"; break;
      default: return DISP_E_MEMBERNOTFOUND;
    }
    // Properties are read-only here; a read may come as a method call too (as VB makes it).
    if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
    if (arguments != 0) return DISP_E_BADPARAMCOUNT;
    // A caller that passes no result still gets S_OK; the value is dropped.
    if (result) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = MakeBstr(value);
    }
    return S_OK;
  });
}

// --- LinkEnumerator -------------------------------------------------------------------------

STDMETHODIMP LinkEnumerator::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IEnumVARIANT) return Hand<IEnumVARIANT>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP LinkEnumerator::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  return Guarded([&] {
    // fetched may be null only when at most one item is asked for.
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    ULONG total = ULONG(document_->page().page.links.size());
    ULONG got = 0;
    // Each handed-out item is a new element fixed to its position. With 5 links at position 3,
    // Next(4) gives 2 items, sets fetched to 2 and returns S_FALSE.
    for (; got < count && position_ < total; ++got) {
      VariantInit(&items[got]);
      V_VT(&items[got]) = VT_DISPATCH;
      V_DISPATCH(&items[got]) = new LinkElement(document_, int(position_++));
    }
    if (fetched) *fetched = got;
    return got == count ? S_OK : S_FALSE;
  });
}

STDMETHODIMP LinkEnumerator::Skip(ULONG count) {
  return Guarded([&] {
    // With 5 links at position 3, Skip(4) finds 2 left, moves to 5 and returns S_FALSE.
    ULONG left = ULONG(document_->page().page.links.size()) - position_;
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  });
}

STDMETHODIMP LinkEnumerator::Reset() {
  return Guarded([&] {
    position_ = 0;
    return S_OK;
  });
}

STDMETHODIMP LinkEnumerator::Clone(IEnumVARIANT** out) {
  return Guarded([&] {
    TB_CHECK_OUT(out);
    *out = new LinkEnumerator(document_, position_);
    return S_OK;
  });
}

}  // namespace tovanel::testbrowser
