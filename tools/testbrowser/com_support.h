#pragma once
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "event_log.h"

// Small pieces every COM object of the test browser uses: a counted reference, the reference
// count itself, BSTR making, a guard that keeps exceptions inside COM methods, and IDispatch
// served from the engine's registered type libraries.
namespace tovanel::testbrowser {

// A counted reference to one of our own objects (copyable, unlike a reference to a remote one).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* raw) : raw_(raw) {  // NOLINT: adds a reference
    if (raw_) raw_->AddRef();
  }
  static Ref Adopt(T* raw) {
    Ref r;
    r.raw_ = raw;
    return r;
  }
  Ref(const Ref& other) : Ref(other.raw_) {}
  Ref(Ref&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }
  ~Ref() {
    if (raw_) raw_->Release();
  }
  T* get() const { return raw_; }
  T* operator->() const { return raw_; }
  T& operator*() const { return *raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  bool operator==(const Ref& other) const { return raw_ == other.raw_; }

 private:
  T* raw_ = nullptr;
};

// Creates an object whose count starts at one and hands that reference over.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

// The reference count of an object; the object deletes itself at zero.
class RefCounted {
 public:
  virtual ~RefCounted() = default;
  ULONG AddRefImpl() { return ++refs_; }
  ULONG ReleaseImpl() {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

// Every COM method of ours with one line each for the three IUnknown methods.
#define TB_REFCOUNT_METHODS                                              \
  STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }        \
  STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

// Sets *out to `object` as interface I with a new reference.
template <class I, class T>
HRESULT Hand(T* object, void** out) {
  I* p = static_cast<I*>(object);
  p->AddRef();
  *out = p;
  return S_OK;
}

// Stops the page's objects from answering once, when told to (--hang-ms): after the document
// has been handed out, the chosen incoming call blocks the server thread for the given time.
class HangGate {
 public:
  // `log` (may be null) gets a line "hang MS" as the hang begins, so that a test can act while
  // the browser is known to hang instead of guessing when that is.
  void Configure(DWORD hang_ms, unsigned calls_before, const EventLog* log) {
    hang_ms_ = hang_ms;
    calls_before_ = calls_before;
    log_ = log;
  }
  void DocumentHandedOut() { armed_ = hang_ms_ > 0 && !done_; }
  void IncomingCall();

 private:
  DWORD hang_ms_ = 0;
  unsigned calls_before_ = 0;
  const EventLog* log_ = nullptr;
  unsigned calls_seen_ = 0;
  bool armed_ = false;
  bool done_ = false;
};

HangGate& Hang();  // the process's one gate: every object's calls pass it

// Runs the body of a COM method: passes the hang gate and turns any exception into an error
// code, so that none escapes into the caller's COM runtime.
template <class F>
HRESULT Guarded(F&& body) noexcept {
  try {
    Hang().IncomingCall();
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Out-parameter checks shared by the property getters.
#define TB_CHECK_OUT(p) \
  if (!(p)) return E_POINTER

// UTF-8 <-> UTF-16 at the Win32 boundary.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

// A new BSTR holding UTF-8 text (the caller owns it).
BSTR MakeBstr(std::string_view utf8);
// The UTF-8 text of a BSTR (empty for null).
std::string FromBstr(BSTR text);
// The text of a variant that holds a string (directly or by reference); empty otherwise.
std::string StringOfVariant(const VARIANT* value);

// IDispatch from a registered type library: the member names and calls of a dual interface
// are served by the library's description of it, as the engine's own objects do.
struct TypeLibrary {
  GUID library;
  WORD major;
  WORD minor;
};
extern const TypeLibrary kMshtmlLibrary;
extern const TypeLibrary kBrowserLibrary;

// The interface description (TKIND_INTERFACE part of the dual interface) or nullptr when the
// library is not registered; looked up once per interface and kept.
ITypeInfo* InterfaceTypeInfo(const TypeLibrary& library, REFIID iid);

HRESULT TypeInfoGetIDsOfNames(ITypeInfo* info, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT TypeInfoInvoke(ITypeInfo* info, void* iface, DISPID member, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* arg_error);

// The four IDispatch methods of a class implementing dual interface `Iface` from `library`.
#define TB_TYPELIB_DISPATCH(Iface, library)                                                   \
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {                                       \
    TB_CHECK_OUT(count);                                                                      \
    *count = InterfaceTypeInfo(library, __uuidof(Iface)) ? 1 : 0;                             \
    return S_OK;                                                                              \
  }                                                                                           \
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {                     \
    TB_CHECK_OUT(info);                                                                       \
    *info = index == 0 ? InterfaceTypeInfo(library, __uuidof(Iface)) : nullptr;              \
    if (!*info) return DISP_E_BADINDEX;                                                       \
    (*info)->AddRef();                                                                        \
    return S_OK;                                                                              \
  }                                                                                           \
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)          \
      override {                                                                              \
    return TypeInfoGetIDsOfNames(InterfaceTypeInfo(library, __uuidof(Iface)), names, count,   \
                                 ids);                                                        \
  }                                                                                           \
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,            \
                      VARIANT* result, EXCEPINFO* exception, UINT* arg_error) override {      \
    return TypeInfoInvoke(InterfaceTypeInfo(library, __uuidof(Iface)),                        \
                          static_cast<Iface*>(this), member, flags, params, result, exception, \
                          arg_error);                                                         \
  }

}  // namespace tovanel::testbrowser
