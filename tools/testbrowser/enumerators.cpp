/*
 * Hands out a fixed list of objects through a cursor, position_: Next returns AddRef'd pointers
 * from the cursor onward, Skip advances it, Reset rewinds it, and Clone copies both the list and
 * the cursor.
 */
#include "enumerators.h"

namespace tovanel::testbrowser {

STDMETHODIMP UnknownEnumerator::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IEnumUnknown) return Hand<IEnumUnknown>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP UnknownEnumerator::Next(ULONG count, IUnknown** items, ULONG* fetched) {
  return Guarded([&] {
    // A null `fetched` is accepted only when at most one item is asked for.
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    ULONG got = 0;
    while (got < count && position_ < items_.size()) {
      IUnknown* item = items_[position_++].get();
      item->AddRef();
      items[got++] = item;
    }
    if (fetched) *fetched = got;
    // With 3 items and the cursor at 2, Next(2) returns one item, sets fetched to 1 and gives
    // S_FALSE.
    return got == count ? S_OK : S_FALSE;
  });
}

STDMETHODIMP UnknownEnumerator::Skip(ULONG count) {
  return Guarded([&] {
    ULONG left = ULONG(items_.size()) - position_;
    // With 3 items and the cursor at 1, Skip(5) finds left = 2, moves the cursor to 3 and returns
    // S_FALSE.
    position_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  });
}

STDMETHODIMP UnknownEnumerator::Reset() {
  return Guarded([&] {
    position_ = 0;
    return S_OK;
  });
}

STDMETHODIMP UnknownEnumerator::Clone(IEnumUnknown** out) {
  return Guarded([&] {
    TB_CHECK_OUT(out);
    *out = new UnknownEnumerator(items_, position_);
    return S_OK;
  });
}

}  // namespace tovanel::testbrowser
