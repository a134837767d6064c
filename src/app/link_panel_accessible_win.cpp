/*
 * Answers MSAA queries about the link panel by turning each child VARIANT into an entry index with
 * EntryOf and asking the AccessibleLinkList for names, addresses, rectangles and focus. Every
 * method that needs the panel runs its work through Guard, which answers CO_E_OBJNOTCONNECTED once
 * Disconnect has cleared list_ and turns any exception into an HRESULT. Output parameters are
 * cleared or VariantInit'd before Guard runs, so a client gets an empty result on every failure
 * path. Child ids are the entry index plus one; CHILDID_SELF (0) and VT_EMPTY both mean the pane,
 * which is index -1 inside.
 */
#include "app/link_panel_accessible_win.h"

#include <new>

#include "app/link_panel_texts.h"
#include "base/codepage_win.h"

namespace tovanel::app {
namespace {

// Runs a method's work with the panel, or answers that the panel is gone. Nothing thrown
// leaves: COM methods must not throw.
template <class Work>
HRESULT Guard(AccessibleLinkList* list, Work work) noexcept {
  // Disconnected: the panel's window is gone, so no call may touch the list.
  if (!list) return CO_E_OBJNOTCONNECTED;
  try {
    return work(*list);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// Copies by length, so an empty text still gives a non-null, zero-length BSTR; the caller owns the
// BSTR on S_OK.
HRESULT ToBstr(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), UINT(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetI4(VARIANT* out, long value) {
  out->vt = VT_I4;
  out->lVal = value;
}

// Focus is judged against the panel's own window, so the pane or an entry is only reported focused
// while that window holds the keyboard focus.
bool HasFocus(const AccessibleLinkList& list) {
  return GetFocus() == list.window();
}

}  // namespace

// Identifiers by __uuidof: MinGW's liboleacc.a exports IID_IAccessible as a function, and a
// program linked against it before libuuid gets that function's code as the identifier.
HRESULT LinkListAccessible::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // All three identifiers hand out the same IAccessible pointer, which also serves as IUnknown and
  // IDispatch because IAccessible derives from IDispatch.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG LinkListAccessible::AddRef() {
  return ++references_;
}

// The decremented count is kept in a local because the member no longer exists after delete this.
ULONG LinkListAccessible::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT LinkListAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT LinkListAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT LinkListAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT LinkListAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) {
  return E_NOTIMPL;
}

bool LinkListAccessible::EntryOf(const VARIANT& child, int& entry) const {
  if (child.vt == VT_EMPTY) {
    entry = -1;
    return true;
  }
  if (child.vt != VT_I4) return false;
  if (child.lVal == CHILDID_SELF) {
    entry = -1;
    return true;
  }
  // Child ids run from 1 to EntryCount(): with five entries, lVal 3 gives entry 2, while lVal 6 or
  // -1 is rejected.
  if (!list_ || child.lVal < 1 || child.lVal > list_->EntryCount()) return false;
  entry = int(child.lVal) - 1;
  return true;
}

HRESULT LinkListAccessible::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  return Guard(list_, [&](AccessibleLinkList& list) {
    // The pane's parent is the system's standard accessible object for the panel's window
    // (OBJID_WINDOW).
    return AccessibleObjectFromWindow(list.window(), DWORD(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  });
}

HRESULT LinkListAccessible::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return Guard(list_, [&](AccessibleLinkList& list) {
    *count = list.EntryCount();
    return S_OK;
  });
}

HRESULT LinkListAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return Guard(list_, [&](AccessibleLinkList&) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    return S_FALSE;  // the entries are simple elements, not objects of their own
  });
}

HRESULT LinkListAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // Entry -1 is the pane, named by the panel's fixed text; each entry is named by its own text.
    return ToBstr(entry < 0 ? Widen(link_panel_texts::kPanelName) : list.EntryName(entry), name);
  });
}

HRESULT LinkListAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // The pane has no value; only entries carry an address.
    if (entry < 0) return DISP_E_MEMBERNOTFOUND;
    return ToBstr(list.EntryAddress(entry), value);
  });
}

HRESULT LinkListAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (!description) return E_POINTER;
  *description = nullptr;
  return Guard(list_, [&](AccessibleLinkList&) {
    int entry = -1;
    // Valid ids have no description: S_FALSE with a null BSTR.
    return EntryOf(child, entry) ? S_FALSE : E_INVALIDARG;
  });
}

HRESULT LinkListAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  VariantInit(role);
  return Guard(list_, [&](AccessibleLinkList&) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    SetI4(role, entry < 0 ? ROLE_SYSTEM_PANE : ROLE_SYSTEM_LINK);
    return S_OK;
  });
}

HRESULT LinkListAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  VariantInit(state);
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // The pane counts as focused when its window has the focus and no entry does; an entry counts
    // as focused when it is FocusedEntry() in that window.
    const bool focused_window = HasFocus(list);
    long bits = STATE_SYSTEM_FOCUSABLE;
    if (entry < 0) {
      if (focused_window && list.FocusedEntry() < 0) bits |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(list.window())) bits |= STATE_SYSTEM_INVISIBLE;
    } else {
      bits |= STATE_SYSTEM_LINKED;
      if (focused_window && list.FocusedEntry() == entry) bits |= STATE_SYSTEM_FOCUSED;
      if (list.HotEntry() == entry) bits |= STATE_SYSTEM_HOTTRACKED;
      // An entry the page does not show at all is invisible; one laid out but scrolled outside the
      // client area is only offscreen.
      RECT rect;
      if (!list.EntryScreenRect(entry, rect))
        bits |= STATE_SYSTEM_INVISIBLE;
      else if (!list.EntryInView(entry))
        bits |= STATE_SYSTEM_OFFSCREEN;
    }
    SetI4(state, bits);
    return S_OK;
  });
}

// Help, help topic and keyboard shortcut never consult the panel, so they give the same answer
// even after Disconnect.
HRESULT LinkListAccessible::get_accHelp(VARIANT child, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT LinkListAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT LinkListAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT LinkListAccessible::get_accFocus(VARIANT* focused) {
  if (!focused) return E_POINTER;
  VariantInit(focused);
  return Guard(list_, [&](AccessibleLinkList& list) {
    // S_FALSE with VT_EMPTY means the focus is outside this object.
    if (!HasFocus(list)) return S_FALSE;
    SetI4(focused, list.FocusedEntry() + 1);  // CHILDID_SELF when no entry has it
    return S_OK;
  });
}

HRESULT LinkListAccessible::get_accSelection(VARIANT* selected) {
  if (!selected) return E_POINTER;
  VariantInit(selected);
  return Guard(list_, [](AccessibleLinkList&) { return S_FALSE; });  // nothing is selectable
}

HRESULT LinkListAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  return Guard(list_, [&](AccessibleLinkList&) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    if (entry < 0) return DISP_E_MEMBERNOTFOUND;
    // Every entry has the same default action name; the pane has none.
    return ToBstr(Widen(link_panel_texts::kOpenAction), action);
  });
}

HRESULT LinkListAccessible::accSelect(long flags, VARIANT child) {
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // Only taking the focus is supported; any other flag combination is refused. The pane's id
    // passes -1 to FocusEntry.
    if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
    list.FocusEntry(entry);
    return S_OK;
  });
}

HRESULT LinkListAccessible::accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // Width and height come from the screen box: (10,20)-(110,36) gives width 100 and height 16.
    RECT rect{};
    if (entry < 0) {
      // MapWindowPoints treats the RECT as two POINTs, so both corners of the client rectangle
      // become screen coordinates in one call.
      GetClientRect(list.window(), &rect);
      MapWindowPoints(list.window(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else if (!list.EntryScreenRect(entry, rect)) {
      // An entry the page does not show has no location: S_FALSE with all four values left at 0.
      return S_FALSE;
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  });
}

HRESULT LinkListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  VariantInit(end);
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(start, entry)) return E_INVALIDARG;
    const int count = list.EntryCount();
    int target = -1;
    // FIRSTCHILD and LASTCHILD only start from the pane, and sibling moves only start from an
    // entry. With 3 entries: NEXT from child 2 gives child 3, NEXT from child 3 gives S_FALSE, and
    // LASTCHILD from the pane gives child 3.
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        if (entry >= 0) return E_INVALIDARG;
        target = count > 0 ? 0 : -1;
        break;
      case NAVDIR_LASTCHILD:
        if (entry >= 0) return E_INVALIDARG;
        target = count - 1;
        break;
      case NAVDIR_NEXT:
      case NAVDIR_DOWN:
      case NAVDIR_RIGHT:
        if (entry < 0) return S_FALSE;  // the pane's neighbours are its window's business
        target = entry + 1 < count ? entry + 1 : -1;
        break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
      case NAVDIR_LEFT:
        if (entry < 0) return S_FALSE;
        target = entry - 1;
        break;
      default:
        return E_INVALIDARG;
    }
    // Past either end, or a child move in an empty list: S_FALSE with VT_EMPTY.
    if (target < 0) return S_FALSE;
    SetI4(end, target + 1);
    return S_OK;
  });
}

HRESULT LinkListAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (!child) return E_POINTER;
  VariantInit(child);
  return Guard(list_, [&](AccessibleLinkList& list) {
    POINT point{x, y};
    RECT client{};
    GetClientRect(list.window(), &client);
    POINT local = point;
    ScreenToClient(list.window(), &local);
    // Points outside the client area do not belong to this object.
    if (!PtInRect(&client, local)) return S_FALSE;
    SetI4(child, list.EntryAtScreen(point) + 1);  // CHILDID_SELF between entries
    return S_OK;
  });
}

HRESULT LinkListAccessible::accDoDefaultAction(VARIANT child) {
  return Guard(list_, [&](AccessibleLinkList& list) {
    int entry = -1;
    if (!EntryOf(child, entry)) return E_INVALIDARG;
    // The pane has no default action; only entries can be opened.
    if (entry < 0) return DISP_E_MEMBERNOTFOUND;
    list.OpenEntry(entry);
    return S_OK;
  });
}

// Names and values are read-only.
HRESULT LinkListAccessible::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}
HRESULT LinkListAccessible::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}

}  // namespace tovanel::app
