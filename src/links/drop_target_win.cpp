/*
 * Adapts the system's drag-and-drop callbacks to the decisions of DropTarget. WinDropTarget
 * creates one reference-counted DropTargetObject and registers it for a single window. On
 * destruction it revokes the registration and detaches the object, so a reference the system still
 * holds raises nothing. The system calls DragEnter, DragOver, DragLeave and Drop on the object.
 * Each converts the key state and screen point, forwards to the core and, once the drag-drop
 * helper exists, mirrors the step on the system drag image. Register and Unregister share the
 * window handle with the object, which uses it for client coordinates and the image.
 */
#include "links/drop_target_win.h"

#include <ole2.h>
#include <shlobj.h>

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "engine/com_ptr_win.h"
#include "links/data_object_win.h"

namespace tovanel::links {
namespace {

// CLSID_DragDropHelper, spelled out: the MinGW uuid library does not carry it everywhere.
constexpr CLSID kDragDropHelper = {
    0x4657278a, 0x411b, 0x11d2, {0x83, 0x9a, 0x00, 0xc0, 0x4f, 0xd9, 0x18, 0xd0}};

// Only Ctrl and Shift are taken; mouse-button and other MK_ bits are ignored.
DragKeys KeysOf(DWORD key_state) {
  return {(key_state & MK_CONTROL) != 0, (key_state & MK_SHIFT) != 0};
}

}  // namespace

// The COM object the system calls. Every method answers S_OK with the effect (a refusal is
// the effect none: a failed DragEnter would drop the target for the whole drag) and keeps
// every exception inside: it becomes the effect none and the on_error event.
class DropTargetObject final : public IDropTarget {
 public:
  // The object starts with one reference, which WinDropTarget adopts. files_ is a pointer so that
  // Detach can clear it.
  DropTargetObject(const CodePage& ansi, const FileReader& files, DropTargetOptions options,
                   DropTargetEvents events, bool show_image)
      : files_(&files), show_image_(show_image), core_(ansi, options, std::move(events)) {}

  void set_window(HWND window) { window_ = window; }
  // The owner goes: no event, no read, no image any more.
  void Detach() {
    // The core stops raising events first; clearing files_ then makes any later DragEnter build no
    // reader and show no image.
    core_.Detach();
    files_ = nullptr;
    HideImage();
    image_.Reset();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // The destructor is private, so reaching zero here is the only way the object ends.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // IDropTarget
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD key_state, POINTL point,
                                      DWORD* effect) override {
    return Guarded(effect, [&](DropEffects allowed) {
      std::unique_ptr<DraggedObject> object;
      // Without data, or after Detach, the core receives a null object.
      if (data && files_) object = std::make_unique<DataObjectReader>(data, *files_);
      DropEffects chosen =
          core_.Enter(std::move(object), KeysOf(key_state), ClientPoint(point), allowed);
      // The image is given the effect Enter chose, so the drag image matches the reported effect.
      ShowImage(data, point, chosen);
      return chosen;
    });
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD key_state, POINTL point, DWORD* effect) override {
    return Guarded(effect, [&](DropEffects allowed) {
      DropEffects chosen = core_.Over(KeysOf(key_state), ClientPoint(point), allowed);
      if (image_shown_) {
        POINT at{point.x, point.y};
        DWORD shown = chosen;
        image_->DragOver(&at, shown);
      }
      return chosen;
    });
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    // DragLeave has no effect out-parameter; this local lets it share Guarded's exception
    // handling, and its value is discarded.
    DWORD unused = 0;
    return Guarded(&unused, [&](DropEffects) {
      HideImage();
      core_.Leave();
      return kDropNone;
    });
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD key_state, POINTL point,
                                 DWORD* effect) override {
    return Guarded(effect, [&](DropEffects allowed) {
      if (image_shown_) {
        POINT at{point.x, point.y};
        // Cleared before the helper's Drop so that a later HideImage does not also send the helper
        // DragLeave.
        image_shown_ = false;
        // The helper is told the allowed effects, not the one the core chooses just after.
        image_->Drop(data, &at, allowed);
      }
      return core_.Drop(KeysOf(key_state), ClientPoint(point), allowed);
    });
  }

 private:
  ~DropTargetObject() = default;

  // Runs one protocol step with the allowed effects *effect names, stores the effect it
  // chooses, and keeps any exception from the system.
  template <class Step>
  HRESULT Guarded(DWORD* effect, Step step) noexcept {
    // Only a null pointer gives an error result; every other path answers S_OK.
    if (!effect) return E_INVALIDARG;
    const DropEffects allowed = *effect;
    *effect = DROPEFFECT_NONE;
    try {
      *effect = step(allowed);
      return S_OK;
    } catch (const std::exception& error) {
      Report(error.what());
    } catch (...) {
      Report("unknown error");
    }
    return S_OK;
  }

  void Report(const char* text) noexcept {
    try {
      // A throwing on_error is swallowed because Report is called from the noexcept Guarded.
      if (core_.events().on_error) core_.events().on_error(text);
    } catch (...) {
    }
  }

  DragPoint ClientPoint(POINTL point) const {
    POINT p{point.x, point.y};
    // Before registration or after Unregister, screen coordinates pass through unchanged.
    if (window_) ScreenToClient(window_, &p);
    return {p.x, p.y};
  }

  void ShowImage(IDataObject* data, POINTL point, DropEffects effect) {
    if (!show_image_ || !window_ || !data || !files_) return;
    // Creation is tried once; a failure is remembered so later drags do not retry
    // CoCreateInstance.
    if (!image_ && !image_unavailable_) {
      image_unavailable_ = FAILED(CoCreateInstance(kDragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                                   __uuidof(IDropTargetHelper), image_.OutVoid()));
    }
    if (!image_) return;
    POINT at{point.x, point.y};
    image_shown_ = SUCCEEDED(image_->DragEnter(window_, data, &at, effect));
  }

  void HideImage() noexcept {
    if (image_shown_ && image_) image_->DragLeave();
    image_shown_ = false;
  }

  std::atomic<ULONG> refs_{1};
  const FileReader* files_;
  bool show_image_;
  DropTarget core_;
  HWND window_ = nullptr;
  engine::ComPtr<IDropTargetHelper> image_;
  bool image_unavailable_ = false;
  bool image_shown_ = false;
};

// Adopt takes over the object's initial reference without adding one.
WinDropTarget::WinDropTarget(const CodePage& ansi, const FileReader& files,
                             DropTargetOptions options, DropTargetEvents events, bool show_image)
    : object_(engine::ComPtr<DropTargetObject>::Adopt(
          new DropTargetObject(ansi, files, options, std::move(events), show_image))) {
  RegisterDragClipboardFormats();
}

WinDropTarget::~WinDropTarget() {
  Unregister();
  object_->Detach();
}

DropRegistration WinDropTarget::Register(HWND window, std::string_view name) {
  // Registering the same window again returns success without touching the system.
  if (window_ && window == window_) return {};
  if (window_) {
    // Unregister has already cleared window_ even when revoking fails, so on failure no window is
    // registered and the old error is returned.
    DropRegistration previous = Unregister();
    if (!previous.ok) return previous;
  }
  if (FAILED(RegisterDragDrop(window, object_.get())))
    return {false, "Failed to Register " + std::string(name)};
  window_ = window;
  name_ = name;
  object_->set_window(window);
  return {};
}

DropRegistration WinDropTarget::Unregister() {
  if (!window_) return {};
  // window_ is cleared before revoking, so this owner counts as unregistered whatever
  // RevokeDragDrop answers.
  const HWND window = std::exchange(window_, nullptr);
  object_->set_window(nullptr);
  // A window that no longer exists counts as unregistered without RevokeDragDrop being called.
  if (IsWindow(window) && FAILED(RevokeDragDrop(window)))
    return {false, "Failed to Unregister " + name_};
  return {};
}

void RegisterDragClipboardFormats() {
  RegisteredDragFormats();
}

}  // namespace tovanel::links
