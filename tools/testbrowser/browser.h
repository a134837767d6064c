#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "browser_stubs.h"
#include "com_support.h"
#include "event_log.h"
#include "page_source.h"

namespace tovanel::testbrowser {

class Browser;
class Document;

// What a browser object needs of the window that shows it (a tab, or the tab of the page a
// frame belongs to).
class BrowserSite {
 public:
  virtual ~BrowserSite() = default;
  virtual HWND TopWindow() const = 0;   // the browser's top-level window
  virtual HWND ViewWindow() const = 0;  // the "Internet Explorer_Server" window
  virtual void PageChanged(Browser& browser) = 0;
  virtual void SelectionChanged(Browser& browser) = 0;
  virtual void OpenInNewTab(const std::string& address) = 0;
};

// What every browser object of the process shares.
struct Services {
  const PageSource* pages = nullptr;
  const EventLog* log = nullptr;
};

// The message by which navigations asked for inside a COM call are carried out afterwards,
// as the engine does: lParam is a PendingNavigation the view window's procedure runs.
constexpr UINT kNavigateMessage = WM_APP + 0x101;

// A browser object (IWebBrowser2): the top browser of a tab, or a frame of a page.
class Browser final : public BrowserStubs, public RefCounted {
 public:
  Browser(const Services& services, BrowserSite* site, Ref<Browser> parent, int depth);

  // Loads `address` now: logs "navigate", builds the new document with its frames, and shows it.
  void NavigateNow(const std::string& address);
  // The same after the current call: posted to the view window's thread.
  void NavigateLater(const std::string& address);
  // A navigation as a link or Navigate2 asks for it: in this browser, in a named frame of the
  // same tab, or ("_blank") in a new tab.
  void Route(const std::string& address, const std::string& target);
  // Leaves the page for good (the frame's page was replaced): frees the document and its frames.
  void Unload();

  void SelectAll();
  void ClearSelection() { selected_all_ = false; }
  bool selected_all() const { return selected_all_; }

  Ref<Document> document() const;
  const std::string& address() const { return address_; }
  const Ref<Browser>& parent() const { return parent_; }
  Browser& Top();
  BrowserSite* site() const { return site_; }
  const Services& services() const { return services_; }
  std::string Title() const;
  // The frame of this browser's page (or of a frame in it) with that name; nullptr if none.
  Browser* FindFrame(const std::string& name);

  // IUnknown, IDispatch
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  TB_TYPELIB_DISPATCH(IWebBrowser2, kBrowserLibrary)

  // IWebBrowser
  STDMETHODIMP GoBack() override;
  STDMETHODIMP Refresh() override;
  STDMETHODIMP Stop() override;
  STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                        VARIANT* headers) override;
  STDMETHODIMP get_Application(IDispatch** p) override;
  STDMETHODIMP get_Parent(IDispatch** p) override;
  STDMETHODIMP get_Container(IDispatch** p) override;
  STDMETHODIMP get_Document(IDispatch** p) override;
  STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* p) override;
  STDMETHODIMP get_Type(BSTR* p) override;
  STDMETHODIMP get_LocationName(BSTR* p) override;
  STDMETHODIMP get_LocationURL(BSTR* p) override;
  STDMETHODIMP get_Busy(VARIANT_BOOL* p) override;
  // IWebBrowserApp
  STDMETHODIMP get_Name(BSTR* p) override;
  STDMETHODIMP get_HWND(SHANDLE_PTR* p) override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* p) override;
  // IWebBrowser2
  STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* post_data,
                         VARIANT* headers) override;
  STDMETHODIMP QueryStatusWB(OLECMDID command, OLECMDF* status) override;
  STDMETHODIMP ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in,
                      VARIANT* out) override;
  STDMETHODIMP get_ReadyState(READYSTATE* p) override;

 private:
  ~Browser() override;
  HRESULT NavigateTo(const std::string& address, LONG flags, const std::string& target);

  Services services_;
  BrowserSite* site_;
  Ref<Browser> parent_;  // none for the top browser of a tab
  int depth_;            // 0 for the top browser; frames nest at most a few levels
  std::string address_;
  Ref<Document> document_;
  std::string previous_address_;  // where GoBack goes
  bool selected_all_ = false;
};

// A navigation carried by kNavigateMessage.
struct PendingNavigation {
  Ref<Browser> browser;
  std::string address;
};

}  // namespace tovanel::testbrowser
