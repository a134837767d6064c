#pragma once
// Where the time of a page turn goes: the engine port wrapped so that each call it passes on is
// timed and booked to a phase of the turn. Finding the window is the time before the first
// browser object is asked for; matching is what is left (reading the markup locally, the
// filter) once every other phase is booked.
#include <chrono>
#include <memory>

#include "engine/browser_engine.h"

namespace tovanel::bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct TurnPhases {
  Clock::time_point start;
  Clock::time_point window_found;  // the first BrowserFromView call
  bool window_found_set = false;
  double browser_ms = 0;   // BrowserFromView
  double document_ms = 0;  // GetDocument
  double read_ms = 0;      // the links collection, its length, the markup
  double check_ms = 0;     // the page's address and the candidates (or, scanning, every link)
  double click_ms = 0;
  double total_ms = 0;

  double FindMs() const { return window_found_set ? MsBetween(start, window_found) : 0; }
  double MatchMs() const {
    return total_ms - FindMs() - browser_ms - document_ms - read_ms - check_ms - click_ms;
  }
};

// Runs `call`, adding its time to `into`.
template <class F>
auto Timed(double& into, F call) {
  const auto start = Clock::now();
  auto result = call();
  into += MsBetween(start, Clock::now());
  return result;
}

class TimedElement final : public engine::LinkElement {
 public:
  TimedElement(std::unique_ptr<engine::LinkElement> inner, TurnPhases& phases)
      : inner_(std::move(inner)), phases_(phases) {}
  std::optional<std::string> OuterText() override {
    return Timed(phases_.check_ms, [&] { return inner_->OuterText(); });
  }
  std::optional<std::string> Href() override {
    return Timed(phases_.check_ms, [&] { return inner_->Href(); });
  }
  std::optional<std::string> Rel() override {
    return Timed(phases_.check_ms, [&] { return inner_->Rel(); });
  }
  bool Click() override {
    return Timed(phases_.click_ms, [&] { return inner_->Click(); });
  }

 private:
  std::unique_ptr<engine::LinkElement> inner_;
  TurnPhases& phases_;
};

inline std::unique_ptr<engine::LinkElement> Wrap(std::unique_ptr<engine::LinkElement> element,
                                                 TurnPhases& phases) {
  if (!element) return nullptr;
  return std::make_unique<TimedElement>(std::move(element), phases);
}

class TimedLinks final : public engine::LinkCollection {
 public:
  TimedLinks(std::unique_ptr<engine::LinkCollection> inner, TurnPhases& phases)
      : inner_(std::move(inner)), phases_(phases) {}
  std::optional<int> Length() override {
    return Timed(phases_.read_ms, [&] { return inner_->Length(); });
  }
  std::unique_ptr<engine::LinkElement> Item(int position) override {
    return Wrap(Timed(phases_.check_ms, [&] { return inner_->Item(position); }), phases_);
  }
  LinkRead ReadLink(int position) override {
    LinkRead read = Timed(phases_.check_ms, [&] { return inner_->ReadLink(position); });
    read.element = Wrap(std::move(read.element), phases_);
    return read;
  }

 private:
  std::unique_ptr<engine::LinkCollection> inner_;
  TurnPhases& phases_;
};

class TimedDocument final : public engine::Document {
 public:
  TimedDocument(std::unique_ptr<engine::Document> inner, TurnPhases& phases, bool hide_markup)
      : inner_(std::move(inner)), phases_(phases), hide_markup_(hide_markup) {}
  std::unique_ptr<engine::LinkCollection> Links() override {
    auto links = Timed(phases_.read_ms, [&] { return inner_->Links(); });
    if (!links) return nullptr;
    return std::make_unique<TimedLinks>(std::move(links), phases_);
  }
  std::optional<std::string> Markup() override {
    if (hide_markup_) return std::nullopt;
    return Timed(phases_.read_ms, [&] { return inner_->Markup(); });
  }
  int CountEmbeddings(int limit) override { return inner_->CountEmbeddings(limit); }
  std::unique_ptr<engine::Browser> EmbeddedBrowser(int index) override {
    return inner_->EmbeddedBrowser(index);
  }

 private:
  std::unique_ptr<engine::Document> inner_;
  TurnPhases& phases_;
  bool hide_markup_;
};

class TimedBrowser final : public engine::Browser {
 public:
  TimedBrowser(std::unique_ptr<engine::Browser> inner, TurnPhases& phases, bool hide_markup)
      : inner_(std::move(inner)), phases_(phases), hide_markup_(hide_markup) {}
  std::unique_ptr<engine::Document> GetDocument() override {
    auto document = Timed(phases_.document_ms, [&] { return inner_->GetDocument(); });
    if (!document) return nullptr;
    return std::make_unique<TimedDocument>(std::move(document), phases_, hide_markup_);
  }
  std::optional<std::string> LocationUrl() override {
    return Timed(phases_.check_ms, [&] { return inner_->LocationUrl(); });
  }
  bool HasParent() override { return inner_->HasParent(); }
  std::optional<engine::WindowHandle> TopWindow() override { return inner_->TopWindow(); }
  bool SelectAll() override { return inner_->SelectAll(); }
  bool Navigate(const NavigateRequest& request) override { return inner_->Navigate(request); }

 private:
  std::unique_ptr<engine::Browser> inner_;
  TurnPhases& phases_;
  bool hide_markup_;
};

// The engine of a timed turn. With `hide_markup` the documents give no markup, so that the
// search scans as it did before it read markup.
class TimedEngine final : public engine::Engine {
 public:
  explicit TimedEngine(engine::Engine& inner) : inner_(inner) {}
  TurnPhases phases;
  bool hide_markup = false;

  void Begin() {
    phases = TurnPhases{};
    phases.start = Clock::now();
  }
  void End() { phases.total_ms = MsBetween(phases.start, Clock::now()); }

  ViewResult BrowserFromView(engine::WindowHandle view) override {
    if (!phases.window_found_set) {
      phases.window_found = Clock::now();
      phases.window_found_set = true;
    }
    ViewResult result = Timed(phases.browser_ms, [&] { return inner_.BrowserFromView(view); });
    if (result.browser)
      result.browser =
          std::make_unique<TimedBrowser>(std::move(result.browser), phases, hide_markup);
    return result;
  }
  std::unique_ptr<engine::ShellWindowList> OpenShellWindows() override {
    return inner_.OpenShellWindows();
  }

 private:
  engine::Engine& inner_;
};

}  // namespace tovanel::bench
