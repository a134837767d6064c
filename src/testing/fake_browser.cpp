/*
 * Implements the engine's browser, document, link and shell-window interfaces over FakeBrowser and
 * FakeEngine objects that a test fills in. Every object handed to the program holds a shared
 * pointer to the FakeBrowser it serves. Each call reads that object's fields at the moment it
 * runs, counts itself in calls and applies the failure flags the test set. FakeEngine maps view
 * windows to served browsers and lists shell windows from its own vectors, so a test may change
 * them between calls. Clicks and navigations are recorded on the same FakeBrowser the test holds.
 */
#include "testing/fake_browser.h"

#include <algorithm>

namespace tovanel::testing {

int EngineCallCounts::total() const {
  return documents + links_collections + markups + lengths + items + texts + hrefs + rels + clicks +
         embedding_counts + embedded_browsers + location_urls + select_alls;
}

namespace {

class FakeLinkElement final : public engine::LinkElement {
 public:
  // The link is held by position and read from the page on each call; a position no longer in
  // links makes at() throw.
  FakeLinkElement(std::shared_ptr<FakeBrowser> page, size_t position)
      : page_(std::move(page)), position_(position) {}
  std::optional<std::string> OuterText() override {
    ++page_->calls.texts;
    const FakeLink& link = page_->links.at(position_);
    // text_fails is checked before the text, so a failing link gives nullopt whatever text it
    // holds.
    if (link.text_fails) return std::nullopt;
    return link.text;
  }
  std::optional<std::string> Href() override {
    ++page_->calls.hrefs;
    return page_->links.at(position_).href;
  }
  std::optional<std::string> Rel() override {
    ++page_->calls.rels;
    return page_->links.at(position_).rel;
  }
  bool Click() override {
    ++page_->calls.clicks;
    FakeLink& link = page_->links.at(position_);
    // The click is counted on the link itself as well, and ClickedLink reads that count.
    ++link.clicks;
    // click_fails changes only the result; the click is counted either way.
    return !link.click_fails;
  }

 private:
  std::shared_ptr<FakeBrowser> page_;
  size_t position_;
};

class FakeLinkCollection final : public engine::LinkCollection {
 public:
  explicit FakeLinkCollection(std::shared_ptr<FakeBrowser> page) : page_(std::move(page)) {}
  std::optional<int> Length() override {
    ++page_->calls.lengths;
    // Only Length fails; Item still gives elements.
    if (page_->length_fails) return std::nullopt;
    return int(page_->links.size());
  }
  std::unique_ptr<engine::LinkElement> Item(int position) override {
    ++page_->calls.items;
    // An out-of-range position and item_fails both give nullptr, and both are still counted in
    // items.
    if (position < 0 || size_t(position) >= page_->links.size()) return nullptr;
    if (page_->links[size_t(position)].item_fails) return nullptr;
    return std::make_unique<FakeLinkElement>(page_, size_t(position));
  }

 private:
  std::shared_ptr<FakeBrowser> page_;
};

class FakeDocument final : public engine::Document {
 public:
  explicit FakeDocument(std::shared_ptr<FakeBrowser> page) : page_(std::move(page)) {
    // documents_alive goes up here and down in the destructor, so a test can see documents the
    // program has not released.
    ++page_->documents_alive;
  }
  ~FakeDocument() override { --page_->documents_alive; }
  std::unique_ptr<engine::LinkCollection> Links() override {
    ++page_->calls.links_collections;
    if (page_->links_fail) return nullptr;
    return std::make_unique<FakeLinkCollection>(page_);
  }
  std::optional<std::string> Markup() override {
    ++page_->calls.markups;
    return page_->markup;
  }
  int CountEmbeddings(int limit) override {
    ++page_->calls.embedding_counts;
    if (page_->embeddings_fail) return 0;
    // The count is capped at limit: three embeddings with a limit of 2 give 2.
    return std::min(int(page_->embeddings.size()), limit);
  }
  std::unique_ptr<engine::Browser> EmbeddedBrowser(int index) override {
    ++page_->calls.embedded_browsers;
    if (page_->embeddings_fail || index < 0 || size_t(index) >= page_->embeddings.size())
      return nullptr;
    const auto& frame = page_->embeddings[size_t(index)];
    // A nullptr entry, added by AddPlugIn, gives nullptr just as an out-of-range index does; a
    // frame gives a new reference to its own FakeBrowser.
    return frame ? frame->NewReference() : nullptr;
  }

 private:
  std::shared_ptr<FakeBrowser> page_;
};

class FakeBrowserReference final : public engine::Browser {
 public:
  explicit FakeBrowserReference(std::shared_ptr<FakeBrowser> target) : target_(std::move(target)) {}
  std::unique_ptr<engine::Document> GetDocument() override {
    ++target_->calls.documents;
    if (!target_->has_document) return nullptr;
    return std::make_unique<FakeDocument>(target_);
  }
  std::optional<std::string> LocationUrl() override {
    ++target_->calls.location_urls;
    return target_->address;
  }
  // HasParent and TopWindow are read straight from the fields and are not counted in calls.
  bool HasParent() override { return target_->has_parent; }
  std::optional<engine::WindowHandle> TopWindow() override { return target_->top_window; }
  bool SelectAll() override {
    ++target_->calls.select_alls;
    // This always reports success; only the count shows that it was asked.
    return true;
  }
  bool Navigate(const NavigateRequest& request) override {
    // The request is recorded even when navigate_fails makes the call report failure.
    target_->navigations.push_back(request);
    return !target_->navigate_fails;
  }
  FakeBrowser* target() const { return target_.get(); }

 private:
  std::shared_ptr<FakeBrowser> target_;
};

class FakeShellWindowList final : public engine::ShellWindowList {
 public:
  // Holds a reference to the engine, so it sees later changes to shell_windows and must not
  // outlive the engine.
  explicit FakeShellWindowList(const FakeEngine& engine) : engine_(engine) {}
  std::optional<int> Count() override {
    // Only Count fails; Item still answers from the vector.
    if (engine_.shell_count_fails) return std::nullopt;
    return int(engine_.shell_windows.size());
  }
  std::unique_ptr<engine::Browser> Item(int position) override {
    if (position < 0 || size_t(position) >= engine_.shell_windows.size()) return nullptr;
    const auto& browser = engine_.shell_windows[size_t(position)];
    return browser ? browser->NewReference() : nullptr;
  }

 private:
  const FakeEngine& engine_;
};

}  // namespace

std::shared_ptr<FakeBrowser> FakeBrowser::Showing(std::string address) {
  // new is used because the constructor is private, which make_shared cannot reach.
  return std::shared_ptr<FakeBrowser>(new FakeBrowser(std::move(address)));
}

FakeBrowser& FakeBrowser::AddLink(std::string text, std::string href) {
  links.push_back({std::move(text), std::move(href)});
  return *this;
}

FakeBrowser& FakeBrowser::AddFrame(std::shared_ptr<FakeBrowser> frame) {
  embeddings.push_back(std::move(frame));
  return *this;
}

FakeBrowser& FakeBrowser::AddPlugIn() {
  embeddings.push_back(nullptr);
  return *this;
}

int FakeBrowser::ClickedLink() const {
  int clicked = -1;
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].clicks == 0) continue;
    // Clicks of 0, 2, 0 give -2, as do two links clicked once each; clicks of 0, 1, 0 give 1.
    if (clicked != -1 || links[i].clicks > 1) return -2;
    clicked = int(i);
  }
  return clicked;
}

std::unique_ptr<engine::Browser> FakeBrowser::NewReference() {
  // Made only by Showing, so a shared owner exists; the reference keeps the fake alive as a
  // counted reference keeps a browser object.
  return std::make_unique<FakeBrowserReference>(shared_from_this());
}

FakeBrowser* FakeBrowser::Of(const engine::Browser* browser) {
  // Only references made by NewReference are recognised; any other Browser gives nullptr.
  auto* reference = dynamic_cast<const FakeBrowserReference*>(browser);
  return reference ? reference->target() : nullptr;
}

void FakeEngine::ServeView(engine::WindowHandle view, std::shared_ptr<FakeBrowser> browser,
                           long status) {
  // Serving the same view again replaces the earlier browser and status.
  views_[view] = {std::move(browser), status};
}

engine::Engine::ViewResult FakeEngine::BrowserFromView(engine::WindowHandle view) {
  // The view is recorded before the lookup, so unknown views appear in views_asked too.
  views_asked.push_back(view);
  auto it = views_.find(view);
  if (it == views_.end()) return {1, nullptr};  // not a page the engine knows
  // A nonzero status is returned as it was set, with no browser; status 0 gives a new reference to
  // the served page.
  if (it->second.status != 0) return {it->second.status, nullptr};
  return {0, it->second.browser->NewReference()};
}

std::unique_ptr<engine::ShellWindowList> FakeEngine::OpenShellWindows() {
  // The count goes up even when the list is unavailable.
  ++shell_window_lists_opened;
  if (shell_windows_unavailable) return nullptr;
  return std::make_unique<FakeShellWindowList>(*this);
}

}  // namespace tovanel::testing
