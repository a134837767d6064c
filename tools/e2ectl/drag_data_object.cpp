/*
 * Builds the COM objects for a scripted drag and drop: a data object that offers fixed entries and
 * logs each request made of it, an enumerator over its formats, and a drop source that moves the
 * pointer to a target and drops there. All three share the reference count in Counted and delete
 * themselves when it reaches zero. The factories at the end hand out objects that already hold one
 * reference for the caller. GetData builds a fresh HGLOBAL or stream on each call, so every
 * receiver gets its own copy.
 */
#include "drag_data_object.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <utility>

namespace tovanel::e2ectl {
namespace {

// The reference count shared by the objects below; each deletes itself at zero.
template <class Interface>
class Counted : public Interface {
 public:
  // Virtual because Release deletes through Counted, and the derived members must still be
  // destroyed.
  virtual ~Counted() = default;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Reads the count from the decrement's result, because refs_ must not be touched after delete
    // this.
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Both IUnknown and the one interface return the same pointer, with a reference added for the
  // caller.
  HRESULT Answer(REFIID iid, REFIID own, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == own) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // Starts at 1 because the creator holds the first reference, so new objects are returned without
  // an AddRef.
  std::atomic<ULONG> refs_{1};
};

class FormatList final : public Counted<IEnumFORMATETC> {
 public:
  FormatList(std::vector<FORMATETC> formats, size_t next)
      : formats_(std::move(formats)), next_(next) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return Answer(iid, IID_IEnumFORMATETC, out);
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
    // A null fetched is accepted only when one item is asked for.
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && next_ < formats_.size(); ++n) out[n] = formats_[next_++];
    if (fetched) *fetched = n;
    // With 4 formats and next_ at 3, Next(2) copies one format, sets fetched to 1 and returns
    // S_FALSE.
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Clamps at the end, so later Next calls hand out nothing instead of reading past the list.
    next_ = std::min(formats_.size(), next_ + count);
    return next_ < formats_.size() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    // Copies the list and the position, so the clone moves on its own from where this one stands.
    if (!out) return E_POINTER;
    *out = new FormatList(formats_, next_);
    return S_OK;
  }

 private:
  std::vector<FORMATETC> formats_;
  size_t next_;
};

HGLOBAL GlobalCopy(const std::string& bytes) {
  // The caller owns the returned block; null means allocation or locking failed.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (void* data = GlobalLock(block)) {
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
  }
  GlobalFree(block);
  return nullptr;
}

class OfferedDataObject final : public Counted<IDataObject> {
 public:
  OfferedDataObject(std::vector<OfferedEntry> entries, std::vector<std::string>* requests)
      : entries_(std::move(entries)), requests_(requests) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return Answer(iid, IID_IDataObject, out);
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
    if (!wanted || !medium) return E_POINTER;
    *medium = {};
    // Logged before the lookup, so unmatched requests show too, for example "get CF_TEXT -1
    // hglobal".
    Note("get " + FormatName(wanted->cfFormat) + " " + std::to_string(wanted->lindex) + " " +
         MediaName(wanted->tymed));
    const OfferedEntry* entry = Find(*wanted);
    if (!entry) return DV_E_FORMATETC;
    // A stream entry is answered whatever medium was asked for; with TRUE the stream frees the
    // block, but if creation fails the block is still ours to free.
    if (entry->answer_as_stream) {
      HGLOBAL block = GlobalCopy(entry->bytes);
      if (!block) return E_OUTOFMEMORY;
      if (FAILED(CreateStreamOnHGlobal(block, TRUE, &medium->pstm))) {
        GlobalFree(block);
        return E_OUTOFMEMORY;
      }
      medium->tymed = TYMED_ISTREAM;
      return S_OK;
    }
    // An HGLOBAL is only handed out if the caller accepts that medium.
    if (!(wanted->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    medium->hGlobal = GlobalCopy(entry->bytes);
    if (!medium->hGlobal) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
    return wanted && Find(*wanted) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only reading formats is offered, so a set-direction list is refused.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    Note("list");
    std::vector<FORMATETC> formats;
    for (const OfferedEntry& e : entries_)
      formats.push_back({e.format, nullptr, DVASPECT_CONTENT, e.index, e.media});
    *out = new FormatList(std::move(formats), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  static std::string MediaName(DWORD media) {
    std::string name;
    if (media & TYMED_HGLOBAL) name += "hglobal";
    if (media & TYMED_ISTREAM) name += name.empty() ? "stream" : "|stream";
    // HGLOBAL|ISTREAM|FILE gives "hglobal|stream|other"; no bits at all gives "none".
    if (media & ~DWORD(TYMED_HGLOBAL | TYMED_ISTREAM)) name += name.empty() ? "other" : "|other";
    return name.empty() ? "none" : name;
  }
  // Matches on format and content aspect only, ignoring lindex and tymed, and the first entry
  // wins, so a later entry with the same format is listed but never served.
  const OfferedEntry* Find(const FORMATETC& wanted) const {
    for (const OfferedEntry& e : entries_)
      if (e.format == wanted.cfFormat && wanted.dwAspect == DVASPECT_CONTENT) return &e;
    return nullptr;
  }
  void Note(std::string line) {
    if (requests_) requests_->push_back(std::move(line));
  }

  std::vector<OfferedEntry> entries_;
  // Not owned and may be null; when set, it must outlive the object.
  std::vector<std::string>* requests_;
};

// Wine's DoDragDrop asks QueryContinueDrag at every tick of its 50 ms timer and at every
// mouse message, each time with the pointer position of that message, and on a position over
// a new window enters it (DragEnter) and then moves over it (DragOver). The source moves the
// pointer at the first question; once three questions have come with the pointer at the
// target, the target has been entered and moved over at least once with that position, and
// the next answer drops.
class ScriptedDropSource final : public Counted<IDropSource> {
 public:
  ScriptedDropSource(DropPlan plan, DropOutcome* outcome) : plan_(plan), outcome_(outcome) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return Answer(iid, IID_IDropSource, out);
  }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
    if (escape) return DRAGDROP_S_CANCEL;
    // The deadline is an absolute GetTickCount64 value, and passing it cancels the drag and marks
    // it as timed out.
    if (GetTickCount64() > plan_.deadline) {
      outcome_->timed_out = true;
      return DRAGDROP_S_CANCEL;
    }
    if (!moved_) {
      SetCursorPos(plan_.target.x, plan_.target.y);
      moved_ = true;
      return S_OK;
    }
    POINT now{};
    GetCursorPos(&now);
    // If the pointer is off the target, the count starts again and the pointer is put back.
    if (now.x != plan_.target.x || now.y != plan_.target.y) {
      questions_at_target_ = 0;
      SetCursorPos(plan_.target.x, plan_.target.y);
      return S_OK;
    }
    // Counting up, the third question in a row with the pointer on the target returns DROP.
    if (++questions_at_target_ < 3) return S_OK;
    outcome_->reached_target = true;
    return DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  DropPlan plan_;
  DropOutcome* outcome_;
  bool moved_ = false;
  int questions_at_target_ = 0;
};

}  // namespace

std::string FormatName(CLIPFORMAT format) {
  if (format == CF_HDROP) return "CF_HDROP";
  if (format == CF_TEXT) return "CF_TEXT";
  if (format == CF_UNICODETEXT) return "CF_UNICODETEXT";
  char name[256];
  // n counts the copied characters, not the terminator; zero means the format has no registered
  // name.
  int n = GetClipboardFormatNameA(format, name, sizeof name);
  if (n > 0) return std::string(name, size_t(n));
  return "#" + std::to_string(format);
}

// The caller owns the one reference; requests is kept as a pointer and filled with one line per
// list or get call.
IDataObject* CreateOfferedDataObject(std::vector<OfferedEntry> entries,
                                     std::vector<std::string>* requests) {
  return new OfferedDataObject(std::move(entries), requests);
}

// outcome is written during the drag, so it must outlive it.
IDropSource* CreateScriptedDropSource(DropPlan plan, DropOutcome* outcome) {
  return new ScriptedDropSource(plan, outcome);
}

}  // namespace tovanel::e2ectl
