// A document's links collection and its elements, over remote references.
//
// A page turn's scan reads every link up to the match, and every read crosses into the
// browser's process, so the number of calls per link is what decides how long a turn takes. Two
// things keep it near one call per link: the member numbers of "outerText", "href" and "click"
// are looked up once per browser object (BrowserDispIds), and elements asked for in ascending
// order are fetched in batches through the collection's enumerator (_newEnum, IEnumVARIANT::Next
// of many at once) instead of one item() call each. Positions asked for out of order, or read on
// their own (ReadLink), are fetched with item(). The collection is used late-bound, through its
// IDispatch, so that no second interface of it has to be obtained and given back.
#include <mshtmdid.h>

#include <deque>
#include <vector>

#include "engine/dispatch_win.h"
#include "engine/engine_objects_win.h"

namespace tovanel::engine {

namespace {

constexpr ULONG kFirstBatch = 8;  // a match near the top should not fetch many elements
constexpr ULONG kLargestBatch = 64;

class WinLinkElement final : public LinkElement {
 public:
  WinLinkElement(CallsPtr calls, Remote<IDispatch> element, DispIdsPtr ids)
      : calls_(std::move(calls)), element_(std::move(element)), ids_(std::move(ids)) {}

  std::optional<std::string> OuterText() override { return ReadText(L"outerText"); }
  std::optional<std::string> Href() override { return ReadText(L"href"); }
  std::optional<std::string> Rel() override { return ReadText(L"rel"); }

  bool Click() override {
    return calls_
        ->Call([element = element_, ids = ids_] {
          Variant ignored;
          return SUCCEEDED(
              InvokeByName(element.get(), L"click", DISPATCH_METHOD, ignored, &ids->element));
        })
        .value_or(false);
  }

 private:
  std::optional<std::string> ReadText(const wchar_t* name) {
    auto text = calls_->Call([element = element_, ids = ids_, name] {
      return ReadTextProperty(element.get(), name, &ids->element);
    });
    return text ? std::move(*text) : std::nullopt;
  }

  CallsPtr calls_;
  Remote<IDispatch> element_;
  DispIdsPtr ids_;
};

// What one read of a single link brings back (ReadLink).
struct SingleRead {
  Remote<IDispatch> element;
  std::optional<std::string> text;
  std::optional<std::string> href;
};

// What one batch fetch brings back.
struct Batch {
  Remote<IEnumVARIANT> enumerator;  // created by the first fetch
  std::vector<Remote<IDispatch>> elements;
  bool ok = false;
};

class WinLinkCollection final : public LinkCollection {
 public:
  WinLinkCollection(CallsPtr calls, Remote<IDispatch> links, DispIdsPtr ids)
      : calls_(std::move(calls)), links_(std::move(links)), ids_(std::move(ids)) {}

  std::optional<int> Length() override {
    auto length = calls_->Call([links = links_, ids = ids_]() -> std::optional<int> {
      std::optional<long> length = ReadNumberProperty(links.get(), L"length", &ids->collection);
      if (!length || *length < 0) return std::nullopt;
      return int(*length);
    });
    return length ? *length : std::nullopt;
  }

  // item(), outerText and href in one trip to the worker; the element is given back after the
  // turn like every other.
  LinkRead ReadLink(int position) override {
    LinkRead read;
    if (position < 0) return read;
    auto answer = calls_->Call([calls = calls_, links = links_, ids = ids_, position] {
      SingleRead single;
      ComPtr<IDispatch> element = ItemAt(links.get(), position, *ids);
      if (!element) return single;
      single.text = ReadTextProperty(element.get(), L"outerText", &ids->element);
      single.href = ReadTextProperty(element.get(), L"href", &ids->element);
      single.element = calls->Adopt(std::move(element));
      return single;
    });
    if (!answer || !answer->element) return read;
    read.element = std::make_unique<WinLinkElement>(calls_, std::move(answer->element), ids_);
    read.text = std::move(answer->text);
    read.href = std::move(answer->href);
    return read;
  }

  std::unique_ptr<LinkElement> Item(int position) override {
    if (position < 0) return nullptr;
    Remote<IDispatch> element = batching_ ? FromBatch(position) : nullptr;
    if (!element) element = FetchOne(position);
    if (!element) return nullptr;
    return std::make_unique<WinLinkElement>(calls_, std::move(element), ids_);
  }

 private:
  // The element at `position` from the enumerator, fetching the next batch when the buffer is
  // used up; nullptr when batching cannot serve this position (it then stays off).
  Remote<IDispatch> FromBatch(int position) {
    if (position < buffer_start_) return nullptr;  // behind the enumerator: item() serves it
    while (!buffer_.empty() && buffer_start_ < position) {
      buffer_.pop_front();  // passed over; given back by the reaper
      ++buffer_start_;
    }
    if (buffer_.empty()) {
      ULONG skip = ULONG(position - buffer_start_);
      auto batch = calls_->Call([calls = calls_, links = links_, enumerator = enumerator_, skip,
                                 count = batch_size_] {
        return FetchBatch(*calls, links.get(), enumerator, skip, count);
      });
      if (!batch || !batch->ok || batch->elements.empty()) {
        batching_ = false;
        return nullptr;
      }
      if (batch->enumerator) enumerator_ = std::move(batch->enumerator);
      buffer_.assign(batch->elements.begin(), batch->elements.end());
      buffer_start_ = position;
      batch_size_ = std::min(batch_size_ * 2, kLargestBatch);
    }
    Remote<IDispatch> element = std::move(buffer_.front());
    buffer_.pop_front();
    ++buffer_start_;
    return element;
  }

  // Runs on the COM worker: item(position, 0), by name.
  static ComPtr<IDispatch> ItemAt(IDispatch* links, int position, BrowserDispIds& ids) {
    Variant arguments[] = {Variant::Int32(position), Variant::Int32(0)};
    static_assert(sizeof(Variant) == sizeof(VARIANT), "Variant must lay out as a VARIANT");
    Variant element;
    if (FAILED(InvokeByName(links, L"item", DISPATCH_METHOD, element, &ids.collection,
                            {reinterpret_cast<VARIANT*>(arguments), 2})))
      return nullptr;
    return element.Object<IDispatch>();
  }

  // Runs on the COM worker: the collection's enumerator (_newEnum by its fixed number, or
  // through the typed interface where late binding does not serve it).
  static ComPtr<IEnumVARIANT> NewEnumerator(IDispatch* links) {
    Variant answer;
    if (SUCCEEDED(InvokeById(links, DISPID_NEWENUM, DISPATCH_PROPERTYGET, answer)))
      if (auto enumerator = answer.Object<IEnumVARIANT>()) return enumerator;
    auto typed = Query<IHTMLElementCollection>(links);
    ComPtr<IUnknown> unknown;
    if (!typed || FAILED(typed->get__newEnum(unknown.Out())) || !unknown) return nullptr;
    return unknown.As<IEnumVARIANT>();
  }

  // Runs on the COM worker.
  static Batch FetchBatch(RemoteCalls& calls, IDispatch* links, Remote<IEnumVARIANT> enumerator,
                          ULONG skip, ULONG count) {
    Batch batch;
    IEnumVARIANT* walk = enumerator.get();
    if (!walk) {
      batch.enumerator = calls.Adopt(NewEnumerator(links));
      walk = batch.enumerator.get();
      if (!walk) return batch;
    }
    if (skip > 0 && walk->Skip(skip) != S_OK) return batch;
    std::vector<Variant> fetched(count);
    ULONG got = 0;
    HRESULT hr = walk->Next(count, reinterpret_cast<VARIANT*>(fetched.data()), &got);
    if (FAILED(hr)) return batch;
    got = std::min(got, count);
    for (ULONG i = 0; i < got; ++i) {
      ComPtr<IDispatch> element = fetched[i].Object<IDispatch>();
      if (!element) break;  // not an element: what follows is left to item()
      batch.elements.push_back(calls.Adopt(std::move(element)));
    }
    batch.ok = true;
    return batch;
  }

  Remote<IDispatch> FetchOne(int position) {
    auto element = calls_->Call([calls = calls_, links = links_, ids = ids_, position] {
      return calls->Adopt(ItemAt(links.get(), position, *ids));
    });
    return element ? std::move(*element) : nullptr;
  }

  CallsPtr calls_;
  Remote<IDispatch> links_;
  DispIdsPtr ids_;

  bool batching_ = true;
  Remote<IEnumVARIANT> enumerator_;
  std::deque<Remote<IDispatch>> buffer_;  // the elements at buffer_start_, buffer_start_ + 1, ...
  int buffer_start_ = 0;
  ULONG batch_size_ = kFirstBatch;
};

}  // namespace

std::unique_ptr<LinkCollection> MakeLinkCollection(CallsPtr calls, Remote<IDispatch> links,
                                                   DispIdsPtr ids) {
  return std::make_unique<WinLinkCollection>(std::move(calls), std::move(links), std::move(ids));
}

}  // namespace tovanel::engine
