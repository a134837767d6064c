// A document's links collection and its elements, over remote references.
//
// A page turn reads every link up to the match, and every read crosses into the browser's
// process, so the number of calls per link is what decides how long a turn takes. Two things keep
// it near one call per link: the member numbers of "outerText", "href" and "click" are looked up
// once per collection (DispIdCache), and elements asked for in ascending order are fetched in
// batches through the collection's enumerator (_newEnum, IEnumVARIANT::Next of many at once)
// instead of one item() call each. Positions asked for out of order are fetched with item().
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
  WinLinkElement(CallsPtr calls, Remote<IDispatch> element, std::shared_ptr<DispIdCache> ids)
      : calls_(std::move(calls)), element_(std::move(element)), ids_(std::move(ids)) {}

  std::optional<std::string> OuterText() override { return ReadText(L"outerText"); }
  std::optional<std::string> Href() override { return ReadText(L"href"); }

  bool Click() override {
    return calls_
        ->Call([element = element_, ids = ids_] {
          Variant ignored;
          return SUCCEEDED(InvokeByName(element.get(), L"click", DISPATCH_METHOD, ignored,
                                        ids.get()));
        })
        .value_or(false);
  }

 private:
  std::optional<std::string> ReadText(const wchar_t* name) {
    auto text = calls_->Call([element = element_, ids = ids_, name] {
      return ReadTextProperty(element.get(), name, ids.get());
    });
    return text ? std::move(*text) : std::nullopt;
  }

  CallsPtr calls_;
  Remote<IDispatch> element_;
  std::shared_ptr<DispIdCache> ids_;
};

// What one batch fetch brings back.
struct Batch {
  Remote<IEnumVARIANT> enumerator;  // created by the first fetch
  std::vector<Remote<IDispatch>> elements;
  bool ok = false;
};

class WinLinkCollection final : public LinkCollection {
 public:
  WinLinkCollection(CallsPtr calls, Remote<IHTMLElementCollection> links)
      : calls_(std::move(calls)), links_(std::move(links)) {}

  std::optional<int> Length() override {
    auto length = calls_->Call([links = links_]() -> std::optional<int> {
      long length = 0;
      if (FAILED(links->get_length(&length)) || length < 0) return std::nullopt;
      return int(length);
    });
    return length ? *length : std::nullopt;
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

  // Runs on the COM worker.
  static Batch FetchBatch(RemoteCalls& calls, IHTMLElementCollection* links,
                          Remote<IEnumVARIANT> enumerator, ULONG skip, ULONG count) {
    Batch batch;
    IEnumVARIANT* walk = enumerator.get();
    if (!walk) {
      ComPtr<IUnknown> unknown;
      if (FAILED(links->get__newEnum(unknown.Out())) || !unknown) return batch;
      batch.enumerator = calls.Adopt(unknown.As<IEnumVARIANT>());
      walk = batch.enumerator.get();
      if (!walk) return batch;
    }
    if (skip > 0 && walk->Skip(skip) != S_OK) return batch;
    std::vector<Variant> fetched(count);
    static_assert(sizeof(Variant) == sizeof(VARIANT), "Variant must lay out as a VARIANT");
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
    auto element = calls_->Call([calls = calls_, links = links_, position]() -> Remote<IDispatch> {
      Variant name = Variant::Int32(position);
      Variant index = Variant::Int32(0);
      ComPtr<IDispatch> element;
      if (FAILED(links->item(*name.get(), *index.get(), element.Out()))) return nullptr;
      return calls->Adopt(std::move(element));
    });
    return element ? std::move(*element) : nullptr;
  }

  CallsPtr calls_;
  Remote<IHTMLElementCollection> links_;
  std::shared_ptr<DispIdCache> ids_ = std::make_shared<DispIdCache>();

  bool batching_ = true;
  Remote<IEnumVARIANT> enumerator_;
  std::deque<Remote<IDispatch>> buffer_;  // the elements at buffer_start_, buffer_start_ + 1, ...
  int buffer_start_ = 0;
  ULONG batch_size_ = kFirstBatch;
};

}  // namespace

std::unique_ptr<LinkCollection> MakeLinkCollection(CallsPtr calls,
                                                   Remote<IHTMLElementCollection> links) {
  return std::make_unique<WinLinkCollection>(std::move(calls), std::move(links));
}

}  // namespace tovanel::engine
