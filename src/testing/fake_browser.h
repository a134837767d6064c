#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/browser_engine.h"

namespace tovanel::testing {

// The engine calls a fake browser object has answered, by kind.
struct EngineCallCounts {
  int documents = 0;         // GetDocument
  int links_collections = 0; // Document::Links
  int markups = 0;           // Document::Markup
  int lengths = 0;           // LinkCollection::Length
  int items = 0;             // LinkCollection::Item
  int texts = 0;             // LinkElement::OuterText
  int hrefs = 0;             // LinkElement::Href
  int rels = 0;              // LinkElement::Rel
  int clicks = 0;            // LinkElement::Click
  int embedding_counts = 0;  // Document::CountEmbeddings
  int embedded_browsers = 0; // Document::EmbeddedBrowser
  int location_urls = 0;     // Browser::LocationUrl
  int select_alls = 0;       // Browser::SelectAll
  int total() const;
};

struct FakeLink {
  std::string text;  // what outerText gives
  std::string href;
  std::optional<std::string> rel = "";  // what Rel gives; nullopt: reading it fails
  bool item_fails = false;   // the collection cannot give this element
  bool text_fails = false;   // reading its text fails
  bool click_fails = false;  // the click reports failure (the link is still followed)
  int clicks = 0;
};

// A browser object of the fake engine with the page it shows. Tests keep it by shared pointer;
// the engine hands out references to it (NewReference), so a test can tell which object the
// program ended up with (Of).
//
//   auto page = FakeBrowser::Showing("http://forum/thread?page=1");
//   page->AddLink("上一页").AddLink("下一页", "http://forum/thread?page=2");
class FakeBrowser : public std::enable_shared_from_this<FakeBrowser> {
 public:
  static std::shared_ptr<FakeBrowser> Showing(std::string address);

  // Appends a link to the page, in document order.
  FakeBrowser& AddLink(std::string text, std::string href = {});
  // Appends an embedded object: a frame showing its own page, or an object that is no browser.
  FakeBrowser& AddFrame(std::shared_ptr<FakeBrowser> frame);
  FakeBrowser& AddPlugIn();

  // The position of the one link that was clicked, -1 for none; -2 when several were.
  int ClickedLink() const;

  std::unique_ptr<engine::Browser> NewReference();
  // The fake behind an engine browser object the program holds; nullptr for none.
  static FakeBrowser* Of(const engine::Browser* browser);

  // The page and the object, as the test sets them.
  std::optional<std::string> address;  // nullopt: reading the address fails
  bool has_document = true;            // false: nothing loaded yet
  bool links_fail = false;             // the links collection cannot be had
  std::optional<std::string> markup;   // what Document::Markup gives; nullopt: it cannot be read
  bool length_fails = false;
  bool embeddings_fail = false;        // the document is no container: no embedded objects
  std::vector<FakeLink> links;
  std::vector<std::shared_ptr<FakeBrowser>> embeddings;  // nullptr: an object that is no browser
  bool has_parent = true;                      // get_Parent gives an object
  std::optional<engine::WindowHandle> top_window;  // get_HWND; nullopt: the read fails

  bool navigate_fails = false;  // Navigate reports failure

  // What the program did with it.
  EngineCallCounts calls;
  std::vector<engine::Browser::NavigateRequest> navigations;  // every Navigate, in order
  int documents_alive = 0;  // documents handed out and not yet released

 private:
  explicit FakeBrowser(std::string address) : address(std::move(address)) {}
};

// The engine's entry points over fake browser objects: view windows that serve a page, and the
// shell windows list.
class FakeEngine final : public engine::Engine {
 public:
  // The view window `view` shows `browser`'s page; `status` other than 0 makes the lookup fail.
  void ServeView(engine::WindowHandle view, std::shared_ptr<FakeBrowser> browser, long status = 0);
  void StopServing(engine::WindowHandle view) { views_.erase(view); }

  ViewResult BrowserFromView(engine::WindowHandle view) override;
  std::unique_ptr<engine::ShellWindowList> OpenShellWindows() override;

  // The shell windows list, in its order; a nullptr entry is one whose Item call fails.
  std::vector<std::shared_ptr<FakeBrowser>> shell_windows;
  bool shell_windows_unavailable = false;
  bool shell_count_fails = false;

  std::vector<engine::WindowHandle> views_asked;  // every BrowserFromView, in order
  int shell_window_lists_opened = 0;

 private:
  struct Served {
    std::shared_ptr<FakeBrowser> browser;
    long status;
  };
  std::map<engine::WindowHandle, Served> views_;
};

}  // namespace tovanel::testing
