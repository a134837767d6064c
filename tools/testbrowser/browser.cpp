/*
 * Implements the IWebBrowser2 object for a tab's top browser and for each of its frames, which
 * form a tree through parent references. A COM navigation request is routed to a target browser
 * and posted as kNavigateMessage; when that message runs, NavigateNow loads the page, builds a
 * Document, creates one child Browser per declared frame, unloads the old document and tells the
 * site. Getters answer from the current address, document and parent, inside Guarded, so each call
 * passes the hang gate and any exception becomes an HRESULT.
 */
#include "browser.h"

#include <exdisp.h>

#include "document.h"
#include "links/html_address.h"

namespace tovanel::testbrowser {
namespace {

// Frames inside frames are followed this deep; a page that frames itself stops there.
constexpr int kMaxFrameDepth = 4;

}  // namespace

Browser::Browser(const Services& services, BrowserSite* site, Ref<Browser> parent, int depth)
    : services_(services), site_(site), parent_(std::move(parent)), depth_(depth) {}

Browser::~Browser() = default;

Ref<Document> Browser::document() const { return document_; }

void Browser::NavigateNow(const std::string& address) {
  services_.log->Write("navigate", address);
  // Only a change of address is remembered, and the first load has nothing to remember: going from
  // "a" to "b" stores "a", while reloading "b" leaves it at "a".
  if (!address_.empty() && address_ != address) previous_address_ = address_;
  auto loaded = services_.pages->Load(address);
  address_ = address;
  Ref<Document> old = document_;
  // The old document stays alive until the new one and all its frames are built, and is unloaded
  // only then.
  document_ = MakeRef<Document>(Ref<Browser>(this), loaded);
  // The top browser is depth 0, and only depths 0 to 3 build child frames, so a page that frames
  // itself ends after five levels of browsers.
  if (depth_ < kMaxFrameDepth) {
    for (const html::Frame& frame : loaded->page.frames) {
      auto child = MakeRef<Browser>(services_, site_, Ref<Browser>(this), depth_ + 1);
      // A frame with no src gets about:blank; any other src is resolved against the address just
      // loaded.
      child->NavigateNow(frame.src.empty() ? std::string("about:blank")
                                        : html::ResolveAddress(address, frame.src));
      // Frames are added in declared order, because FindFrame pairs added frame i with declared
      // frame i.
      document_->AddFrame(child);
    }
  }
  if (old) old->Unload();
  selected_all_ = false;
  site_->PageChanged(*this);
}

void Browser::NavigateLater(const std::string& address) {
  // The pending object holds a reference, so the browser outlives the wait for the message. If
  // posting fails, it is deleted here, which drops that reference.
  auto* pending = new PendingNavigation{Ref<Browser>(this), address};
  if (!PostMessageW(site_->ViewWindow(), kNavigateMessage, 0, reinterpret_cast<LPARAM>(pending)))
    delete pending;
}

void Browser::Route(const std::string& address, const std::string& target) {
  if (target == "_blank") {
    services_.log->Write("newwindow", address);
    site_->OpenInNewTab(address);
    return;
  }
  Browser* where = this;
  // Each target ends in NavigateLater, so the load runs after the current COM call returns.
  if (target == "_top") {
    where = &Top();
  } else if (target == "_parent") {
    // On the top browser, "_parent" falls back to the browser itself.
    if (parent_) where = parent_.get();
  } else if (!target.empty() && target != "_self") {
    // A named frame anywhere in the tab; an unknown name opens a new window, as in IE.
    where = Top().FindFrame(target);
    if (!where) {
      services_.log->Write("newwindow", address);
      site_->OpenInNewTab(address);
      return;
    }
  }
  where->NavigateLater(address);
}

void Browser::Unload() {
  // document_ is already empty when the old document's Unload runs.
  Ref<Document> old = std::move(document_);
  document_ = Ref<Document>();
  if (old) old->Unload();
}

void Browser::SelectAll() {
  services_.log->Write("selectall", address_);
  site_->SelectionChanged(*this);  // clears the other frames' selections
  // The flag is set after SelectionChanged returns, so nothing that call clears can undo it.
  selected_all_ = true;
  site_->PageChanged(*this);
}

Browser& Browser::Top() {
  Browser* b = this;
  while (b->parent_) b = b->parent_.get();
  return *b;
}

std::string Browser::Title() const {
  // With no document, for example after Unload, the address stands in for the title.
  return document_ ? document_->page().DisplayTitle() : address_;
}

Browser* Browser::FindFrame(const std::string& name) {
  if (!document_) return nullptr;
  const auto& frames = document_->frames();
  const auto& declared = document_->page().page.frames;
  // Direct frames are checked before any nested one, so a name at this level wins over a deeper
  // frame; the loop stops at the shorter of the two lists.
  for (size_t i = 0; i < frames.size() && i < declared.size(); ++i) {
    if (declared[i].name == name) return frames[i].get();
  }
  // Nested frames are searched depth-first in order, and the first match is returned.
  for (const auto& frame : frames)
    if (Browser* found = frame->FindFrame(name)) return found;
  return nullptr;
}

STDMETHODIMP Browser::QueryInterface(REFIID iid, void** out) {
  TB_CHECK_OUT(out);
  *out = nullptr;
  // All five interfaces are served by the same IWebBrowser2 pointer.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IWebBrowser) ||
      iid == __uuidof(IWebBrowserApp) || iid == __uuidof(IWebBrowser2))
    return Hand<IWebBrowser2>(this, out);
  return E_NOINTERFACE;
}

STDMETHODIMP Browser::GoBack() {
  return Guarded([&] {
    // Only one step back is kept: at "b" with previous "a", GoBack loads "a" and makes "b" the
    // previous address, so repeated calls alternate.
    if (previous_address_.empty()) return E_FAIL;
    NavigateLater(previous_address_);
    return S_OK;
  });
}

STDMETHODIMP Browser::Refresh() {
  return Guarded([&] {
    // The address is unchanged, so previous_address_ is kept.
    NavigateLater(address_);
    return S_OK;
  });
}

// Cancels nothing; the call only passes the hang gate.
STDMETHODIMP Browser::Stop() { return Guarded([] { return S_OK; }); }

HRESULT Browser::NavigateTo(const std::string& address, LONG flags, const std::string& target) {
  if (address.empty()) return E_INVALIDARG;  // a shell item (PIDL) is not served here
  // navOpenInNewWindow overrides any target name with "_blank".
  Route(html::ResolveAddress(address_, address), (flags & navOpenInNewWindow) ? "_blank" : target);
  return S_OK;
}

static LONG FlagsOf(const VARIANT* flags) {
  VARIANT value;
  VariantInit(&value);
  // Flags of another type are converted to a four-byte integer. A null variant or a failed
  // conversion counts as no flags.
  if (!flags || FAILED(VariantChangeType(&value, const_cast<VARIANT*>(flags), 0, VT_I4))) return 0;
  return V_I4(&value);
}

STDMETHODIMP Browser::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT*, VARIANT*) {
  // Post data and headers are ignored.
  return Guarded([&] { return NavigateTo(FromBstr(url), FlagsOf(flags), StringOfVariant(target)); });
}

STDMETHODIMP Browser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT*,
                                VARIANT*) {
  // A url variant that holds no string gives an empty address, which NavigateTo rejects.
  return Guarded(
      [&] { return NavigateTo(StringOfVariant(url), FlagsOf(flags), StringOfVariant(target)); });
}

STDMETHODIMP Browser::get_Application(IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    // Every browser in the tab answers with the tab's top browser.
    return Hand<IWebBrowser2>(&Top(), reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP Browser::get_Parent(IDispatch** p) {
  // The top browser's parent is itself, as for Internet Explorer's own windows; a frame's is
  // the browser of the page that holds it.
  return Guarded([&] {
    TB_CHECK_OUT(p);
    return Hand<IWebBrowser2>(parent_ ? parent_.get() : this, reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP Browser::get_Container(IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = nullptr;
    // The top browser has no container and returns S_OK with null.
    if (!parent_ || !parent_->document_) return S_OK;
    return Hand<IHTMLDocument2>(parent_->document_.get(), reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP Browser::get_Document(IDispatch** p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = nullptr;
    if (!document_) return S_OK;  // nothing loaded
    return Hand<IHTMLDocument2>(document_.get(), reinterpret_cast<void**>(p));
  });
}

STDMETHODIMP Browser::get_TopLevelContainer(VARIANT_BOOL* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = parent_ ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP Browser::get_Type(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("HTML Document");
    return S_OK;
  });
}

STDMETHODIMP Browser::get_LocationName(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(Title());
    return S_OK;
  });
}

STDMETHODIMP Browser::get_LocationURL(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr(address_);
    return S_OK;
  });
}

STDMETHODIMP Browser::get_Busy(VARIANT_BOOL* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP Browser::get_Name(BSTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = MakeBstr("Windows Internet Explorer");
    return S_OK;
  });
}

STDMETHODIMP Browser::get_HWND(SHANDLE_PTR* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = 0;
    if (parent_) return E_FAIL;  // a frame has no window of its own
    *p = reinterpret_cast<SHANDLE_PTR>(site_->TopWindow());
    return S_OK;
  });
}

STDMETHODIMP Browser::get_Visible(VARIANT_BOOL* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = IsWindowVisible(site_->ViewWindow()) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP Browser::QueryStatusWB(OLECMDID command, OLECMDF* status) {
  return Guarded([&] {
    TB_CHECK_OUT(status);
    *status = command == OLECMDID_SELECTALL ? OLECMDF(OLECMDF_SUPPORTED | OLECMDF_ENABLED)
                                            : OLECMDF(0);
    return S_OK;
  });
}

STDMETHODIMP Browser::ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT*, VARIANT*) {
  return Guarded([&] {
    // The execution option and the in and out variants are not used.
    if (command != OLECMDID_SELECTALL) return HRESULT(OLECMDERR_E_NOTSUPPORTED);
    SelectAll();
    return S_OK;
  });
}

STDMETHODIMP Browser::get_ReadyState(READYSTATE* p) {
  return Guarded([&] {
    TB_CHECK_OUT(p);
    *p = READYSTATE_COMPLETE;
    return S_OK;
  });
}

}  // namespace tovanel::testbrowser
