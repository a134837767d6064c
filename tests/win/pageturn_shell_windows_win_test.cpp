// Internet Explorer below version 7 is found through the shell windows list. Wine's list
// (explorer.exe) takes registrations but answers get_Count and Item with E_NOTIMPL, so this test
// puts a list of its own in the way: registered for this process only, in the apartment where
// the adapters make their calls, and holding the test browsers' real browser objects. Everything
// the route asks of those objects crosses into the test browsers' processes.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleacc.h>
#include <servprov.h>

#include <atomic>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_win.h"
#include "pageturn/browser_discovery.h"
#include "pageturn/desktop_win.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel::pageturn {
namespace {

using engine::ComPtr;
using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

constexpr CLSID kClsidShellWindows = {
    0x9BA05972, 0xF6A8, 0x11CF, {0xA4, 0x42, 0x00, 0xA0, 0xC9, 0x0A, 0x8F, 0x39}};

// The list: its entries in order; a null entry stands for a slot that yields no object.
class ListedWindows final : public IShellWindows, public IClassFactory {
 public:
  explicit ListedWindows(std::vector<IDispatch*> entries) : entries_(std::move(entries)) {}
  ~ListedWindows() {
    for (IDispatch* e : entries_)
      if (e) e->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
    } else if (iid == IID_IDispatch || iid == __uuidof(IShellWindows)) {
      *out = static_cast<IShellWindows*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  // IClassFactory: every instance is this one list.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return static_cast<IShellWindows*>(this)->QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  // IShellWindows: what the route uses.
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    *count = LONG(entries_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** out) override {
    *out = nullptr;
    if (V_VT(&index) != VT_I4) return E_INVALIDARG;  // the route passes a 32-bit integer
    if (V_I4(&index) < 0 || size_t(V_I4(&index)) >= entries_.size()) return S_FALSE;
    *out = entries_[size_t(V_I4(&index))];
    if (!*out) return S_FALSE;
    (*out)->AddRef();
    return S_OK;
  }
  // The rest is never called.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE _NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Register(IDispatch*, LONG, int, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterPending(LONG, VARIANT*, VARIANT*, int, LONG*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Revoke(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnNavigate(LONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnActivated(LONG, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindWindowSW(VARIANT*, VARIANT*, int, LONG*, int,
                                         IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnCreated(LONG, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ProcessAttachDetach(VARIANT_BOOL) override { return E_NOTIMPL; }

 private:
  std::atomic<ULONG> refs_{1};
  std::vector<IDispatch*> entries_;
};

// The browser object of a test browser's IE 6 window, obtained in the calling apartment.
IDispatch* BrowserObjectOf(HWND frame) {
  HWND view = FindWindowExW(frame, nullptr, L"Shell DocObject View", nullptr);
  HWND server = FindWindowExW(view, nullptr, L"Internet Explorer_Server", nullptr);
  DWORD_PTR result = 0;
  UINT message = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  if (!SendMessageTimeoutW(server, message, 0, 0, SMTO_ABORTIFHUNG, 3000, &result)) return nullptr;
  ComPtr<IHTMLDocument2> document;
  ObjectFromLresult(LRESULT(result), __uuidof(IHTMLDocument2), 0, document.OutVoid());
  ComPtr<IHTMLWindow2> window;
  if (document) document->get_parentWindow(window.Out());
  auto services = window.As<IServiceProvider>();
  ComPtr<IDispatch> browser;
  static const GUID kSidWebBrowserApp = {
      0x0002DF05, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  if (services) services->QueryService(kSidWebBrowserApp, IID_IDispatch, browser.OutVoid());
  return browser.Detach();
}

// Two documents are fetched while the list is made (each a WM_HTML_GETOBJECT round trip, slow
// under Wine and slower on a loaded machine): more than one call's usual deadline.
constexpr std::chrono::seconds kSetUpAllowance{30};

class ShellWindowsRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    // A web page in one window, a local file in the other.
    web_ = std::make_unique<TestBrowserProcess>(
        TestBrowserOptions{.layout = "0-ie6",
                           .pages = {TestPagePath("english/page1.html")},
                           .base_url = "http://pages.example/english/"});
    local_ = std::make_unique<TestBrowserProcess>(
        TestBrowserOptions{.layout = "0-ie6", .pages = {TestPagePath("english/page2.html")}});
    ASSERT_TRUE(web_->ready() && local_->ready());
    // Registered from the adapters' own apartment, for this process only.
    auto cookie = engine_.calls().Call(
        [web = web_->top_window(), local = local_->top_window()] {
          auto* list = new ListedWindows({nullptr, BrowserObjectOf(local), BrowserObjectOf(web)});
          DWORD cookie = 0;
          HRESULT hr = CoRegisterClassObject(kClsidShellWindows, static_cast<IClassFactory*>(list),
                                             CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
          list->Release();
          return SUCCEEDED(hr) ? cookie : 0;
        },
        kSetUpAllowance);
    ASSERT_TRUE(cookie && *cookie);
    cookie_ = *cookie;
  }
  void TearDown() override {
    if (cookie_) engine_.calls().Call([cookie = cookie_] { return CoRevokeClassObject(cookie); });
  }

  WinDesktop desktop_;
  engine::WinEngine engine_;
  std::unique_ptr<TestBrowserProcess> web_, local_;
  DWORD cookie_ = 0;
};

TEST_F(ShellWindowsRoute, TheEntryOfTheTopWindowIsUsedWhenItShowsAWebPage) {
  web_->Raise();
  auto found = DiscoverBrowser(desktop_, engine_, 0, 6);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->LocationUrl(), "http://pages.example/english/page1.html");
  EXPECT_EQ(found->TopWindow(), reinterpret_cast<WindowHandle>(web_->top_window()));
  EXPECT_TRUE(found->HasParent());
}

TEST_F(ShellWindowsRoute, ALocalFileOnTopIsNoMatchEvenWithAWebPageBelow) {
  local_->Raise();
  EXPECT_EQ(DiscoverBrowser(desktop_, engine_, 0, 6), nullptr);
  // The same windows through the tab route of later versions: this layout has no tabs.
  EXPECT_EQ(DiscoverBrowser(desktop_, engine_, 0, 7), nullptr);
}

}  // namespace
}  // namespace tovanel::pageturn
