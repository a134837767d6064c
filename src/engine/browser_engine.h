#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The browser engine interface: the operations of an IE-engine page and its browser object that
// the program relies on. Every call may cross into another process and may fail; a failure is
// reported as an empty result (nullptr, std::nullopt, false), never as an exception. Strings are
// UTF-8.
namespace tovanel::engine {

// A window handle as a plain number, so that the core need not know the platform's type.
using WindowHandle = std::uintptr_t;

class Browser;

// One link of a document (an anchor or image-map area that carries an address), late-bound.
class LinkElement {
 public:
  virtual ~LinkElement() = default;
  virtual std::optional<std::string> OuterText() = 0;  // the rendered text
  virtual std::optional<std::string> Href() = 0;
  // The rel attribute ("" when it has none); nullopt when it cannot be read, as with an
  // engine whose image-map areas know no rel.
  virtual std::optional<std::string> Rel() = 0;
  virtual bool Click() = 0;  // follows the link as a user click would
};

// The document's links collection, in document order.
class LinkCollection {
 public:
  virtual ~LinkCollection() = default;
  virtual std::optional<int> Length() = 0;
  // The element at a position from 0 to Length() - 1; nullptr on error. Callers walk the
  // positions in ascending order, which lets an adapter fetch elements in batches.
  virtual std::unique_ptr<LinkElement> Item(int position) = 0;

  // One link read on its own, for a caller that knows which position it wants: the element
  // (item() alone, no reading ahead), its rendered text and its address. A part that could not
  // be read is empty.
  struct LinkRead {
    std::unique_ptr<LinkElement> element;
    std::optional<std::string> text;  // outerText
    std::optional<std::string> href;
  };
  virtual LinkRead ReadLink(int position);
};

class Document {
 public:
  virtual ~Document() = default;
  virtual std::unique_ptr<LinkCollection> Links() = 0;  // nullptr on error
  // The page's markup as the engine holds it now (its root element's outerHTML), read at once
  // however large the page; nullopt when it cannot be read (the default).
  virtual std::optional<std::string> Markup() { return std::nullopt; }
  // The number of embedded objects (a fresh enumeration, fetching at most `limit`); 0 when the
  // document is no container or the enumeration fails.
  virtual int CountEmbeddings(int limit) = 0;
  // The embedded object at `index` of a fresh enumeration, as a browser object; nullptr when
  // there is none at that position or it is no browser object (a plug-in, say).
  virtual std::unique_ptr<Browser> EmbeddedBrowser(int index) = 0;
};

// A browser object (IWebBrowser2): a top-level browser or a frame.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual std::unique_ptr<Document> GetDocument() = 0;  // nullptr while nothing is loaded
  virtual std::optional<std::string> LocationUrl() = 0;
  virtual bool HasParent() = 0;                      // get_Parent gives an object
  virtual std::optional<WindowHandle> TopWindow() = 0;  // get_HWND
  virtual bool SelectAll() = 0;  // ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT)

  // Navigation requested by the link panel: IWebBrowser2::Navigate with the request's own
  // flags, target frame ("_blank": a new window of this browser), post data and headers (empty:
  // none). True when the browser accepted the request.
  struct NavigateRequest {
    std::string url;
    long flags = 0;
    std::string target_frame;
    std::string post_data;
    std::string headers;
  };
  virtual bool Navigate(const NavigateRequest& request) = 0;
};

// The shell windows list: every open Internet Explorer window as a browser object.
class ShellWindowList {
 public:
  virtual ~ShellWindowList() = default;
  virtual std::optional<int> Count() = 0;
  virtual std::unique_ptr<Browser> Item(int position) = 0;  // nullptr when none or on error
};

// Entry points into the engine that start from outside any engine object.
class Engine {
 public:
  virtual ~Engine() = default;
  // The browser object hosting the document shown by an "Internet Explorer_Server" window.
  // Status 0 with a browser object on success; any other status is a failure.
  struct ViewResult {
    long status = 1;
    std::unique_ptr<Browser> browser;
  };
  virtual ViewResult BrowserFromView(WindowHandle view) = 0;
  virtual std::unique_ptr<ShellWindowList> OpenShellWindows() = 0;  // nullptr on failure
};

}  // namespace tovanel::engine
