#include "call_count.h"

#include <objbase.h>
#include <objidl.h>

#include <atomic>

namespace tovanel::testbrowser {
namespace {

std::atomic<long> g_served{0};
std::atomic<long> g_reference_calls{0};

// IRemUnknown and IRemUnknown2: COM's own interfaces for reference counting across processes.
constexpr GUID kRemUnknown = {
    0x00000131, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kRemUnknown2 = {
    0x00000143, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The extension this hook would carry in calls; it carries none.
constexpr GUID kHookId = {
    0x6f1c2a4e, 0x93b1, 0x4d57, {0x9a, 0x0e, 0x52, 0x7d, 0x1b, 0x44, 0xc3, 0x10}};

// A channel hook that adds nothing to any call. Its server side asks for the size of the data
// it would add to the answer of every call the process serves: that is where calls are counted
// (a notice of an incoming call comes only with data from a hook on the caller's side).
class Hook final : public IChannelHook {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IChannelHook) {
      *out = static_cast<IChannelHook*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives as long as the process
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP_(void) ClientGetSize(REFGUID, REFIID, ULONG* size) override {
    if (size) *size = 0;
  }
  STDMETHODIMP_(void) ClientFillBuffer(REFGUID, REFIID, ULONG* size, void*) override {
    if (size) *size = 0;
  }
  STDMETHODIMP_(void) ClientNotify(REFGUID, REFIID, ULONG, void*, DWORD, HRESULT) override {}
  STDMETHODIMP_(void) ServerNotify(REFGUID, REFIID, ULONG, void*, DWORD) override {}
  STDMETHODIMP_(void) ServerGetSize(REFGUID, REFIID iid, HRESULT, ULONG* size) override {
    if (size) *size = 0;
    ++g_served;
    if (iid == kRemUnknown || iid == kRemUnknown2) ++g_reference_calls;
  }
  STDMETHODIMP_(void) ServerFillBuffer(REFGUID, REFIID, ULONG* size, void*, HRESULT) override {
    if (size) *size = 0;
  }
};

}  // namespace

namespace CallCount {

void Start() {
  static Hook hook;
  CoRegisterChannelHook(kHookId, &hook);
}

long Served() {
  return g_served;
}
long ReferenceCalls() {
  return g_reference_calls;
}
void DocumentHandedOut() {
  ++g_served;
}

}  // namespace CallCount

}  // namespace tovanel::testbrowser
