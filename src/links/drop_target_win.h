#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "base/codepage.h"
#include "engine/com_ptr_win.h"
#include "links/drop_target.h"

// The drop target on a window: the OLE side (RegisterDragDrop, IDropTarget, the data object,
// the system drag image) over the decisions of DropTarget.
namespace tovanel::links {

// The answer to Register and Unregister. The system's refusal is reported, not thrown, so the
// program can show it: "Failed to Register " or "Failed to Unregister " and the window's name.
struct DropRegistration {
  bool ok = true;
  std::string error;
};

class DropTargetObject;

// Owns one COM drop target and its registration. The thread that registers must have called
// OleInitialize; the system then calls the target on that thread while it reads messages.
// The code page and the file reader must outlive this object.
class WinDropTarget {
 public:
  // `show_image`: show the system's drag image over the window while dragging, where the
  // system supplies one.
  WinDropTarget(const CodePage& ansi, const FileReader& files, DropTargetOptions options,
                DropTargetEvents events, bool show_image = true);
  // Unregisters; the COM object, should the system still hold it, raises no event any more.
  ~WinDropTarget();
  WinDropTarget(const WinDropTarget&) = delete;
  WinDropTarget& operator=(const WinDropTarget&) = delete;

  // Makes `window` (called `name` in error texts) the one window that takes drops: the window
  // registered so far is unregistered first; registering it again changes nothing.
  DropRegistration Register(HWND window, std::string_view name);
  // Revokes the registration when the window still exists.
  DropRegistration Unregister();

  HWND window() const { return window_; }

 private:
  engine::ComPtr<DropTargetObject> object_;  // the one reference of this owner
  HWND window_ = nullptr;
  std::string name_;
};

// Registers the clipboard formats of dragged links once per process (also done on first use);
// the program calls it at start-up after OleInitialize.
void RegisterDragClipboardFormats();

}  // namespace tovanel::links
