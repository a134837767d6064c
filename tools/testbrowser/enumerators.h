#pragma once
#include <windows.h>
#include <oaidl.h>
#include <objidl.h>

#include <vector>

#include "com_support.h"

namespace tovanel::testbrowser {

// IEnumUnknown over a fixed list of objects: the embedded objects (frames) of a document.
class UnknownEnumerator final : public IEnumUnknown, public RefCounted {
 public:
  explicit UnknownEnumerator(std::vector<Ref<IUnknown>> items, ULONG position = 0)
      : items_(std::move(items)), position_(position) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  STDMETHODIMP Next(ULONG count, IUnknown** items, ULONG* fetched) override;
  STDMETHODIMP Skip(ULONG count) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP Clone(IEnumUnknown** out) override;

 private:
  std::vector<Ref<IUnknown>> items_;
  ULONG position_;
};

}  // namespace tovanel::testbrowser
