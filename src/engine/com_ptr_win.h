#pragma once
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <utility>

// Small owners for COM references, BSTRs and VARIANTs. Each owns exactly one reference or
// allocation and gives it back in its destructor; none can be copied by accident.
namespace tovanel::engine {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes over a reference the caller already holds (an out parameter, say).
  static ComPtr Adopt(T* raw) {
    ComPtr p;
    p.raw_ = raw;
    return p;
  }
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      raw_ = std::exchange(other.raw_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  void Reset() {
    if (T* old = std::exchange(raw_, nullptr)) old->Release();
  }
  T* Detach() { return std::exchange(raw_, nullptr); }
  T* get() const { return raw_; }
  T* operator->() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  // For out parameters: releases what is held and exposes the slot.
  T** Out() {
    Reset();
    return &raw_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }

  // QueryInterface; empty when the object does not support U (or on any error).
  template <class U>
  ComPtr<U> As() const {
    ComPtr<U> other;
    if (raw_) raw_->QueryInterface(__uuidof(U), other.OutVoid());
    return other;
  }

 private:
  T* raw_ = nullptr;
};

// QueryInterface on an object the caller does not own; empty when U is not supported.
template <class U, class T>
ComPtr<U> Query(T* object) {
  ComPtr<U> other;
  if (object) object->QueryInterface(__uuidof(U), other.OutVoid());
  return other;
}

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const wchar_t* text) : raw_(SysAllocString(text)) {}
  Bstr(Bstr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  Bstr& operator=(Bstr&& other) noexcept {
    if (this != &other) {
      SysFreeString(raw_);
      raw_ = std::exchange(other.raw_, nullptr);
    }
    return *this;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(raw_); }

  BSTR* Out() {
    SysFreeString(raw_);
    raw_ = nullptr;
    return &raw_;
  }
  BSTR get() const { return raw_; }
  std::wstring_view view() const { return {raw_ ? raw_ : L"", raw_ ? SysStringLen(raw_) : 0}; }

 private:
  BSTR raw_ = nullptr;
};

class Variant {
 public:
  Variant() { VariantInit(&v_); }
  static Variant Int32(LONG value) {
    Variant v;
    V_VT(&v.v_) = VT_I4;
    V_I4(&v.v_) = value;
    return v;
  }
  Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      VariantClear(&v_);
      v_ = other.v_;
      VariantInit(&other.v_);
    }
    return *this;
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }

  VARIANT* get() { return &v_; }
  const VARIANT* get() const { return &v_; }
  VARIANT* Out() {
    VariantClear(&v_);
    return &v_;
  }
  VARTYPE type() const { return V_VT(&v_); }
  // The object held (VT_DISPATCH or VT_UNKNOWN) asked for interface T; empty otherwise.
  template <class T>
  ComPtr<T> Object() const {
    ComPtr<T> p;
    IUnknown* unk = nullptr;
    if (V_VT(&v_) == VT_DISPATCH) unk = V_DISPATCH(&v_);
    if (V_VT(&v_) == VT_UNKNOWN) unk = V_UNKNOWN(&v_);
    if (unk) unk->QueryInterface(__uuidof(T), p.OutVoid());
    return p;
  }

 private:
  VARIANT v_;
};

}  // namespace tovanel::engine
