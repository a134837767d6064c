#pragma once
#include <windows.h>
#include <oleacc.h>

#include <atomic>
#include <string>

// The link panel as screen readers and the tests see it through MSAA: the client area is a
// pane whose children are the entries, simple elements numbered from 1 in document order, each
// with role link, name = its text, value = its address, and "open" as its default action.
namespace tovanel::app {

// What the accessible object asks of the panel. Entries are numbered from 0 here.
class AccessibleLinkList {
 public:
  virtual ~AccessibleLinkList() = default;
  virtual HWND window() const = 0;
  virtual int EntryCount() const = 0;
  virtual std::wstring EntryName(int entry) const = 0;
  virtual std::wstring EntryAddress(int entry) const = 0;
  // The box around the entry's text in screen coordinates; false when the page does not show
  // it.
  virtual bool EntryScreenRect(int entry, RECT& rect) const = 0;
  // True when some of the entry's text lies inside the client area.
  virtual bool EntryInView(int entry) const = 0;
  virtual int FocusedEntry() const = 0;  // -1: none
  virtual int HotEntry() const = 0;      // under the pointer; -1: none
  virtual int EntryAtScreen(POINT point) const = 0;
  virtual void OpenEntry(int entry) = 0;
  // Gives the panel the keyboard focus on this entry.
  virtual void FocusEntry(int entry) = 0;
};

// The panel's IAccessible. The panel keeps one reference and cuts the object loose when its
// window goes: clients that still hold it then get CO_E_OBJNOTCONNECTED. No exception leaves a
// method.
class LinkListAccessible final : public IAccessible {
 public:
  explicit LinkListAccessible(AccessibleLinkList& list) : list_(&list) {}
  LinkListAccessible(const LinkListAccessible&) = delete;
  LinkListAccessible& operator=(const LinkListAccessible&) = delete;

  void Disconnect() { list_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: no type information; MSAA clients call the vtable.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~LinkListAccessible() = default;

  // The entry a child VARIANT names: -1 for the pane itself (CHILDID_SELF); false when it
  // names none.
  bool EntryOf(const VARIANT& child, int& entry) const;

  std::atomic<ULONG> references_{1};
  AccessibleLinkList* list_;
};

}  // namespace tovanel::app
