#include "engine/engine_win.h"

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleacc.h>
#include <servprov.h>

#include <vector>

#include "engine/engine_objects_win.h"

namespace tovanel::engine {

namespace {

// MinGW's libuuid lacks these two; their values are fixed by the platform.
// SID_SWebBrowserApp is the service of the browser object hosting a document window.
constexpr GUID kSidWebBrowserApp = {
    0x0002DF05, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr CLSID kClsidShellWindows = {
    0x9BA05972, 0xF6A8, 0x11CF, {0xA4, 0x42, 0x00, 0xA0, 0xC9, 0x0A, 0x8F, 0x39}};

constexpr UINT kGetObjectTimeoutMs = 3000;

}  // namespace

// The accessibility library and its document-from-window function, loaded at the first lookup
// and kept until the engine and every call it started are gone: loading it for each lookup
// cost a library load and unload per page turn.
class WinEngine::Accessibility {
 public:
  Accessibility() : module_(LoadLibraryW(L"Oleacc.dll")) {
    if (module_)
      object_from_lresult_ = reinterpret_cast<LPFNOBJECTFROMLRESULT>(
          reinterpret_cast<void*>(GetProcAddress(module_, "ObjectFromLresult")));
  }
  ~Accessibility() {
    if (module_) FreeLibrary(module_);
  }
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;
  LPFNOBJECTFROMLRESULT object_from_lresult() const { return object_from_lresult_; }

 private:
  HMODULE module_;
  LPFNOBJECTFROMLRESULT object_from_lresult_ = nullptr;
};

namespace {

struct ViewAnswer {
  long status = 1;
  Remote<IWebBrowser2> browser;
  // The document, its window and service provider, given back after the turn rather than
  // during it.
  std::vector<Remote<IUnknown>> steps;
};

// Runs on the COM worker: the document of a view window, its window, and the browser object
// that hosts it.
ViewAnswer BrowserOfView(RemoteCalls& calls, LPFNOBJECTFROMLRESULT object_from_lresult, HWND view) {
  ViewAnswer answer;
  if (!object_from_lresult) return answer;
  static const UINT message = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  if (message == 0) return answer;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(view, message, 0, 0, SMTO_ABORTIFHUNG, kGetObjectTimeoutMs, &result))
    return answer;
  ComPtr<IHTMLDocument2> document;
  HRESULT hr = object_from_lresult(LRESULT(result), __uuidof(IHTMLDocument2), 0,
                                   document.OutVoid());
  if (FAILED(hr) || !document) {
    answer.status = FAILED(hr) ? hr : E_NOINTERFACE;
    return answer;
  }
  ComPtr<IHTMLWindow2> window;
  HRESULT window_hr = document->get_parentWindow(window.Out());
  answer.steps.push_back(calls.Adopt(ComPtr<IUnknown>::Adopt(document.Detach())));
  if (FAILED(window_hr) || !window) return answer;
  auto services = window.As<IServiceProvider>();
  answer.steps.push_back(calls.Adopt(ComPtr<IUnknown>::Adopt(window.Detach())));
  if (!services) return answer;
  ComPtr<IWebBrowser2> browser;
  HRESULT service_hr =
      services->QueryService(kSidWebBrowserApp, __uuidof(IWebBrowser2), browser.OutVoid());
  answer.steps.push_back(calls.Adopt(ComPtr<IUnknown>::Adopt(services.Detach())));
  if (FAILED(service_hr) || !browser) return answer;
  answer.browser = calls.Adopt(std::move(browser));
  answer.status = 0;
  return answer;
}

class WinShellWindowList final : public ShellWindowList {
 public:
  WinShellWindowList(CallsPtr calls, Remote<IShellWindows> windows)
      : calls_(std::move(calls)), windows_(std::move(windows)) {}

  std::optional<int> Count() override {
    auto count = calls_->Call([windows = windows_]() -> std::optional<int> {
      long count = 0;
      if (FAILED(windows->get_Count(&count)) || count < 0) return std::nullopt;
      return int(count);
    });
    return count ? *count : std::nullopt;
  }

  std::unique_ptr<Browser> Item(int position) override {
    auto browser = calls_->Call(
        [calls = calls_, windows = windows_, position]() -> Remote<IWebBrowser2> {
          Variant index = Variant::Int32(position);
          ComPtr<IDispatch> item;
          if (FAILED(windows->Item(*index.get(), item.Out())) || !item) return nullptr;
          return calls->Adopt(item.As<IWebBrowser2>());
        });
    if (!browser || !*browser) return nullptr;
    return MakeBrowser(calls_, std::move(*browser));
  }

 private:
  CallsPtr calls_;
  Remote<IShellWindows> windows_;
};

}  // namespace

WinEngine::WinEngine(RemoteCalls::Limits limits)
    : calls_(RemoteCalls::Start(limits)),
      views_([this](WindowHandle view) { return FetchBrowserFromView(view); }) {}

WinEngine::~WinEngine() = default;

Engine::ViewResult WinEngine::BrowserFromView(WindowHandle view) {
  return views_.BrowserFromView(view);
}

Engine::ViewResult WinEngine::FetchBrowserFromView(WindowHandle view) {
  if (!accessibility_) accessibility_ = std::make_shared<Accessibility>();
  // The message has its own bound; the calls after it get the usual one on top. The call keeps
  // the library loaded while it runs, even past the engine's end.
  auto answer = calls_->Call(
      [calls = calls_, library = accessibility_, view] {
        return BrowserOfView(*calls, library->object_from_lresult(), reinterpret_cast<HWND>(view));
      },
      std::chrono::milliseconds(kGetObjectTimeoutMs));
  ViewResult result;
  if (!answer) return result;
  result.status = answer->status;
  if (answer->status == 0) result.browser = MakeBrowser(calls_, std::move(answer->browser));
  return result;
}

std::unique_ptr<ShellWindowList> WinEngine::OpenShellWindows() {
  auto windows = calls_->Call([calls = calls_]() -> Remote<IShellWindows> {
    ComPtr<IShellWindows> windows;
    if (FAILED(CoCreateInstance(kClsidShellWindows, nullptr, CLSCTX_ALL, __uuidof(IShellWindows),
                                windows.OutVoid())))
      return nullptr;
    return calls->Adopt(std::move(windows));
  });
  if (!windows || !*windows) return nullptr;
  return std::make_unique<WinShellWindowList>(calls_, std::move(*windows));
}

}  // namespace tovanel::engine
