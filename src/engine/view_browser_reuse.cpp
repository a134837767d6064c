#include "engine/view_browser_reuse.h"

#include <utility>

namespace tovanel::engine {

struct ViewBrowserReuse::Shared {
  Fetch fetch;
  WindowHandle view = 0;
  std::shared_ptr<Browser> kept;  // the object fetched for `view`, while it answers

  // Fetches the object of `of` and keeps it; nullptr (and nothing kept) on failure.
  std::shared_ptr<Browser> FetchFor(WindowHandle of, long* status = nullptr) {
    Engine::ViewResult result = fetch(of);
    if (status) *status = result.status;
    if (result.status != 0 || !result.browser) {
      if (status && *status == 0) *status = 1;
      kept.reset();
      return nullptr;
    }
    view = of;
    kept = std::move(result.browser);
    return kept;
  }

  void Failed(const std::shared_ptr<Browser>& object) {
    if (kept == object) kept.reset();
  }
};

namespace {

// What the callers hold: the kept object, fetched anew once when a call on it fails.
class KeptBrowser final : public Browser {
 public:
  KeptBrowser(std::shared_ptr<ViewBrowserReuse::Shared> shared, WindowHandle view,
              std::shared_ptr<Browser> object, bool reused)
      : shared_(std::move(shared)), view_(view), object_(std::move(object)), reused_(reused) {}

  std::unique_ptr<Document> GetDocument() override {
    return Retry([](Browser& b) { return b.GetDocument(); },
                 [](const std::unique_ptr<Document>& d) { return d != nullptr; });
  }
  std::optional<std::string> LocationUrl() override {
    return Retry([](Browser& b) { return b.LocationUrl(); },
                 [](const std::optional<std::string>& url) { return url.has_value(); });
  }
  // "No parent" is an answer, not a failure: nothing to try again.
  bool HasParent() override { return object_->HasParent(); }
  std::optional<WindowHandle> TopWindow() override {
    return Retry([](Browser& b) { return b.TopWindow(); },
                 [](const std::optional<WindowHandle>& w) { return w.has_value(); });
  }
  bool SelectAll() override {
    return Retry([](Browser& b) { return b.SelectAll(); }, [](bool done) { return done; });
  }
  // A refused navigation did not happen, so asking a fresh object again is safe.
  bool Navigate(const NavigateRequest& request) override {
    return Retry([&request](Browser& b) { return b.Navigate(request); },
                 [](bool done) { return done; });
  }

 private:
  template <class Call, class Ok>
  auto Retry(Call call, Ok ok) -> decltype(call(std::declval<Browser&>())) {
    auto answer = call(*object_);
    if (ok(answer)) return answer;
    shared_->Failed(object_);
    if (!reused_) return answer;
    std::shared_ptr<Browser> fresh = shared_->FetchFor(view_);
    if (!fresh) return answer;
    object_ = std::move(fresh);
    reused_ = false;
    return call(*object_);
  }

  std::shared_ptr<ViewBrowserReuse::Shared> shared_;
  WindowHandle view_;
  std::shared_ptr<Browser> object_;
  bool reused_;  // kept from an earlier fetch (rather than fetched for this caller)
};

}  // namespace

ViewBrowserReuse::ViewBrowserReuse(Fetch fetch) : shared_(std::make_shared<Shared>()) {
  shared_->fetch = std::move(fetch);
}

ViewBrowserReuse::~ViewBrowserReuse() = default;

Engine::ViewResult ViewBrowserReuse::BrowserFromView(WindowHandle view) {
  Engine::ViewResult result;
  if (view != 0 && shared_->kept && shared_->view == view) {
    result.status = 0;
    result.browser = std::make_unique<KeptBrowser>(shared_, view, shared_->kept, true);
    return result;
  }
  std::shared_ptr<Browser> fresh = shared_->FetchFor(view, &result.status);
  if (fresh) result.browser = std::make_unique<KeptBrowser>(shared_, view, fresh, false);
  return result;
}

void ViewBrowserReuse::Forget() {
  shared_->kept.reset();
}

}  // namespace tovanel::engine
