/*
 * Wraps a browser so that each document it hands out reports no markup, while links, embeddings,
 * location and navigation go through to the wrapped objects. Each document wrapper owns the inner
 * document it was given; the browser wrapper only refers to its inner browser.
 */
#include "testing/markup_hidden.h"

namespace tovanel::testing {
namespace {

class DocumentWithoutMarkup final : public engine::Document {
 public:
  explicit DocumentWithoutMarkup(std::unique_ptr<engine::Document> inner)
      : inner_(std::move(inner)) {}
  std::unique_ptr<engine::LinkCollection> Links() override { return inner_->Links(); }
  // The one difference from the inner document.
  std::optional<std::string> Markup() override { return std::nullopt; }
  int CountEmbeddings(int limit) override { return inner_->CountEmbeddings(limit); }
  // The browser comes from the inner document without a wrapper.
  std::unique_ptr<engine::Browser> EmbeddedBrowser(int index) override {
    return inner_->EmbeddedBrowser(index);
  }

 private:
  std::unique_ptr<engine::Document> inner_;
};

class BrowserWithoutMarkup final : public engine::Browser {
 public:
  explicit BrowserWithoutMarkup(engine::Browser& inner) : inner_(inner) {}
  std::unique_ptr<engine::Document> GetDocument() override {
    auto document = inner_.GetDocument();
    // A missing document stays null and is not wrapped.
    if (!document) return nullptr;
    return std::make_unique<DocumentWithoutMarkup>(std::move(document));
  }
  std::optional<std::string> LocationUrl() override { return inner_.LocationUrl(); }
  bool HasParent() override { return inner_.HasParent(); }
  std::optional<engine::WindowHandle> TopWindow() override { return inner_.TopWindow(); }
  bool SelectAll() override { return inner_.SelectAll(); }
  bool Navigate(const engine::Browser::NavigateRequest& request) override {
    return inner_.Navigate(request);
  }

 private:
  engine::Browser& inner_;
};

}  // namespace

std::unique_ptr<engine::Browser> WithoutMarkup(engine::Browser& browser) {
  return std::make_unique<BrowserWithoutMarkup>(browser);
}

}  // namespace tovanel::testing
