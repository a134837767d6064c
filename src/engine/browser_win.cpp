// Browser objects (IWebBrowser2) and their documents, over remote references.
#include <oleidl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/codepage_win.h"
#include "engine/dispatch_win.h"
#include "engine/engine_objects_win.h"

namespace tovanel::engine {

namespace {

// Each method runs its engine call as a lambda through calls_->Call and treats an empty result
// from Call as failure; the lambdas take copies of the pointers they need rather than this.
class WinBrowser final : public Browser {
 public:
  WinBrowser(CallsPtr calls, Remote<IWebBrowser2> browser, DispIdsPtr ids)
      : calls_(std::move(calls)), browser_(std::move(browser)), ids_(std::move(ids)) {
    // ids_ is never null afterwards; the same id set passes to every document and frame made from
    // this browser.
    if (!ids_) ids_ = std::make_shared<BrowserDispIds>();
  }

  std::unique_ptr<Document> GetDocument() override {
    auto document = calls_->Call([calls = calls_, browser = browser_]() -> Remote<IDispatch> {
      ComPtr<IDispatch> document;
      if (FAILED(browser->get_Document(document.Out()))) return nullptr;
      return calls->Adopt(std::move(document));
    });
    // The outer optional is empty when Call gave no result, the inner Remote when get_Document
    // failed or held no document.
    if (!document || !*document) return nullptr;
    return MakeDocument(calls_, std::move(*document), ids_);
  }

  std::optional<std::string> LocationUrl() override {
    // Flatten folds the two levels of optional, Call's and the lambda's, into one.
    return Flatten(calls_->Call([browser = browser_]() -> std::optional<std::string> {
      Bstr url;
      if (FAILED(browser->get_LocationURL(url.Out()))) return std::nullopt;
      return TextOf(url);
    }));
  }

  bool HasParent() override {
    return calls_
        ->Call([browser = browser_] {
          ComPtr<IDispatch> parent;
          // A top-level browser gives no parent object, so success alone is not enough; the
          // pointer must be non-null too.
          return SUCCEEDED(browser->get_Parent(parent.Out())) && parent;
        })
        .value_or(false);
  }

  std::optional<WindowHandle> TopWindow() override {
    return Flatten(calls_->Call([browser = browser_]() -> std::optional<WindowHandle> {
      SHANDLE_PTR window = 0;
      if (FAILED(browser->get_HWND(&window))) return std::nullopt;
      return WindowHandle(window);
    }));
  }

  bool SelectAll() override {
    return calls_
        ->Call([browser = browser_] {
          Variant in = Variant::Int32(0);
          Variant out = Variant::Int32(0);
          return SUCCEEDED(browser->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT,
                                           in.get(), out.get()));
        })
        .value_or(false);
  }

  bool Navigate(const NavigateRequest& request) override {
    return calls_
        ->Call([browser = browser_, request] {
          Bstr url(Widen(request.url).c_str());
          Variant flags = Variant::Int32(request.flags);
          Variant target = TextVariant(request.target_frame);
          Variant headers = TextVariant(request.headers);
          // The post data travels as a byte SAFEARRAY held by the Variant, which frees it with
          // VariantClear when the lambda ends; "a=1" becomes a three-element VT_UI1 array.
          Variant post_data;  // empty: a plain GET
          if (!request.post_data.empty()) {
            SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, ULONG(request.post_data.size()));
            // When the array cannot be made, the navigation is not attempted and the call reports
            // false.
            if (!bytes) return false;
            void* data = nullptr;
            if (SUCCEEDED(SafeArrayAccessData(bytes, &data))) {
              memcpy(data, request.post_data.data(), request.post_data.size());
              SafeArrayUnaccessData(bytes);
            }
            V_VT(post_data.get()) = VT_ARRAY | VT_UI1;
            V_ARRAY(post_data.get()) = bytes;
          }
          return SUCCEEDED(browser->Navigate(url.get(), flags.get(), target.get(), post_data.get(),
                                             headers.get()));
        })
        .value_or(false);
  }

 private:
  // A string argument; an empty text is no argument at all (VT_EMPTY), as a caller that omits
  // it would pass.
  static Variant TextVariant(const std::string& text) {
    // A default Variant is VT_EMPTY, so an empty text needs no further step.
    Variant v;
    if (!text.empty()) {
      V_VT(v.get()) = VT_BSTR;
      V_BSTR(v.get()) = SysAllocString(Widen(text).c_str());
    }
    return v;
  }

  template <class T>
  static std::optional<T> Flatten(std::optional<std::optional<T>> value) {
    // An outer nullopt and an inner nullopt both end as nullopt.
    return value ? std::move(*value) : std::nullopt;
  }

  CallsPtr calls_;
  Remote<IWebBrowser2> browser_;
  DispIdsPtr ids_;
};

// What one read of the markup brings back: the text, and the root element to be given back
// after the turn rather than during it.
struct MarkupRead {
  std::optional<std::string> markup;
  Remote<IDispatch> root;
};

class WinDocument final : public Document {
 public:
  WinDocument(CallsPtr calls, Remote<IDispatch> document, DispIdsPtr ids)
      : calls_(std::move(calls)), document_(std::move(document)), ids_(std::move(ids)) {}

  // Late-bound on the document's IDispatch, as scripts reach it: asking for IHTMLDocument2
  // first would cost one call to obtain it and one more to give it back.
  std::unique_ptr<LinkCollection> Links() override {
    auto links = calls_->Call([calls = calls_, document = document_, ids = ids_] {
      // The document cache belongs to the browser's id set, so after the first lookup the number
      // for "links" is reused by later documents.
      return calls->Adopt(ReadObjectProperty(document.get(), L"links", &ids->document));
    });
    if (!links || !*links) return nullptr;
    return MakeLinkCollection(calls_, std::move(*links), ids_);
  }

  std::optional<std::string> Markup() override {
    auto read = calls_->Call([calls = calls_, document = document_, ids = ids_] {
      MarkupRead read;
      ComPtr<IDispatch> root =
          ReadObjectProperty(document.get(), L"documentElement", &ids->document);
      // Without a root element, markup stays nullopt, which the caller returns unchanged.
      if (!root) return read;
      read.markup = ReadTextProperty(root.get(), L"outerHTML", &ids->element);
      read.root = calls->Adopt(std::move(root));
      return read;
    });
    // A nullopt from Call and a failed read both end as nullopt here.
    if (!read) return std::nullopt;
    return std::move(read->markup);
  }

  int CountEmbeddings(int limit) override {
    // A limit of zero or less returns 0 without crossing into the engine.
    if (limit <= 0) return 0;
    return calls_
        ->Call([document = document_, limit] {
          ComPtr<IEnumUnknown> objects = Embeddings(document.get());
          if (!objects) return 0;
          // Next fills at most limit slots; only the count is wanted, so each object fetched is
          // released at once.
          std::vector<IUnknown*> fetched(size_t(limit), nullptr);
          ULONG count = 0;
          if (FAILED(objects->Next(ULONG(limit), fetched.data(), &count))) return 0;
          // The clamp keeps the release loop inside the buffer whatever count the enumerator
          // reports.
          count = std::min<ULONG>(count, ULONG(limit));
          for (ULONG i = 0; i < count; ++i)
            if (fetched[i]) fetched[i]->Release();
          return int(count);
        })
        .value_or(0);
  }

  std::unique_ptr<Browser> EmbeddedBrowser(int index) override {
    if (index < 0) return nullptr;
    auto frame = calls_->Call(
        [calls = calls_, document = document_, index]() -> Remote<IWebBrowser2> {
          ComPtr<IEnumUnknown> objects = Embeddings(document.get());
          if (!objects) return nullptr;
          // Skip(index) then Next(1) picks the object at that position: index 2 skips two and
          // fetches the third; any result short of S_OK, or a count other than 1, means there is
          // none.
          if (index > 0 && objects->Skip(ULONG(index)) != S_OK) return nullptr;
          ComPtr<IUnknown> object;
          ULONG count = 0;
          if (objects->Next(1, object.Out(), &count) != S_OK || count != 1) return nullptr;
          // As gives an empty pointer for an object without IWebBrowser2, such as a plug-in, and
          // that empty Remote becomes nullptr below.
          return calls->Adopt(object.As<IWebBrowser2>());
        });
    if (!frame || !*frame) return nullptr;
    return MakeBrowser(calls_, std::move(*frame), ids_);
  }

 private:
  // A fresh enumeration of the document's embedded objects; empty when it is no container.
  static ComPtr<IEnumUnknown> Embeddings(IDispatch* document) {
    // objects stays empty when the document is no IOleContainer.
    auto container = Query<IOleContainer>(document);
    ComPtr<IEnumUnknown> objects;
    if (container) container->EnumObjects(OLECONTF_EMBEDDINGS, objects.Out());
    return objects;
  }

  CallsPtr calls_;
  Remote<IDispatch> document_;
  DispIdsPtr ids_;
};

}  // namespace

// The id set given here may be null; the constructor then makes a fresh one.
std::unique_ptr<Browser> MakeBrowser(CallsPtr calls, Remote<IWebBrowser2> browser, DispIdsPtr ids) {
  return std::make_unique<WinBrowser>(std::move(calls), std::move(browser), std::move(ids));
}

std::unique_ptr<Document> MakeDocument(CallsPtr calls, Remote<IDispatch> document, DispIdsPtr ids) {
  return std::make_unique<WinDocument>(std::move(calls), std::move(document), std::move(ids));
}

}  // namespace tovanel::engine
