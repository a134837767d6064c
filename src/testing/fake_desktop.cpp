/*
 * Keeps an in-memory window tree for tests and answers the Desktop queries from it. Windows live
 * in a map from handle to node; each node lists its children, and top-level windows are listed
 * separately, in both cases top of the Z-order first. WindowRef is a thin handle into that map.
 * Its building calls go through Add, while its setters change the node in place and return the
 * same reference so calls can be chained. Processes are a plain list served by ProcessSnapshot,
 * which counts how often it is asked.
 */
#include "testing/fake_desktop.h"

#include <algorithm>

#include "base/text.h"

namespace tovanel::testing {

FakeDesktop::WindowRef FakeDesktop::WindowRef::Child(std::string window_class,
                                                     std::string title) const {
  // The child takes the parent's process identifier as it stands now; a later OwnedBy on the
  // parent does not reach children already added.
  Node* self = desktop_->Find(handle_);
  return {*desktop_, desktop_->Add(handle_, std::move(window_class), std::move(title),
                                   self ? self->pid : std::nullopt)};
}

FakeDesktop::WindowRef FakeDesktop::WindowRef::Chain(
    std::initializer_list<const char*> classes) const {
  WindowRef window = *this;
  // Each step builds below the previous result, so Chain({"A", "B"}) makes A a child of this
  // window and B the only child of A; an empty list returns this window.
  for (const char* window_class : classes) window = window.Child(window_class);
  return window;
}

FakeDesktop::WindowRef FakeDesktop::WindowRef::AddViewTail() const {
  return Chain({"Shell Embedding", "Shell DocObject View", "Internet Explorer_Server"});
}

FakeDesktop::WindowRef FakeDesktop::WindowRef::AddDocObjectView() const {
  return Chain({"Shell DocObject View", "Internet Explorer_Server"});
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::Hidden() const {
  desktop_->Find(handle_)->shown = false;
  return *this;
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::Shown() const {
  desktop_->Find(handle_)->shown = true;
  return *this;
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::Titled(std::string title) const {
  desktop_->Find(handle_)->title = std::move(title);
  return *this;
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::NormalLeft(int left) const {
  // Always a 640 by 480 rectangle at the given left edge: NormalLeft(-2000) stores {-2000, 0,
  // -1360, 480}.
  desktop_->Find(handle_)->placement = WindowRect{left, 0, left + 640, 480};
  return *this;
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::NoPlacement() const {
  // NormalPosition then returns nullopt for this window.
  desktop_->Find(handle_)->placement.reset();
  return *this;
}

const FakeDesktop::WindowRef& FakeDesktop::WindowRef::OwnedBy(std::uint32_t pid) const {
  desktop_->Find(handle_)->pid = pid;
  return *this;
}

FakeDesktop::WindowRef FakeDesktop::TopLevel(std::string window_class, std::string title) {
  return {*this, Add(0, std::move(window_class), std::move(title), std::nullopt)};
}

std::uint32_t FakeDesktop::StartProcess(std::string exe_file) {
  // Identifiers start at 1200 and grow by 4, giving 1200, 1204, 1208; AddProcessEntry does not
  // advance this counter.
  std::uint32_t pid = next_pid_;
  next_pid_ += 4;
  processes_.push_back({pid, std::move(exe_file)});
  return pid;
}

WindowHandle FakeDesktop::Add(WindowHandle parent, std::string window_class, std::string title,
                              std::optional<std::uint32_t> pid) {
  // Handles start at 0x10010 and step by 0x10, so none is 0, which stands for no window and for
  // the desktop as a parent.
  WindowHandle handle = next_handle_;
  next_handle_ += 0x10;
  Node node;
  node.parent = parent;
  node.window_class = std::move(window_class);
  node.title = std::move(title);
  node.pid = pid;
  windows_.emplace(handle, std::move(node));
  // Appending puts the new window below its existing siblings.
  SiblingsOf(parent).push_back(handle);
  return handle;
}

FakeDesktop::Node* FakeDesktop::Find(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowHandle>& FakeDesktop::SiblingsOf(WindowHandle parent) {
  // Parent 0 means the desktop; any other parent must exist, since at throws std::out_of_range
  // otherwise.
  return parent == 0 ? top_level_ : windows_.at(parent).children;
}

void FakeDesktop::RaiseToTop(WindowHandle window) {
  std::vector<WindowHandle>& siblings = SiblingsOf(windows_.at(window).parent);
  // Removing and then inserting at the front keeps the window listed once, and first.
  std::erase(siblings, window);
  siblings.insert(siblings.begin(), window);
}

void FakeDesktop::Destroy(WindowHandle window) {
  Node* node = Find(window);
  if (!node) return;
  // Iterates over a copy because each recursive call erases that child from this node's list.
  for (WindowHandle child : std::vector<WindowHandle>(node->children)) Destroy(child);
  std::erase(SiblingsOf(node->parent), window);
  windows_.erase(window);
}

WindowHandle FakeDesktop::FindTopLevel(std::string_view window_class) {
  return FindNext(0, 0, window_class, std::nullopt);
}

WindowHandle FakeDesktop::FindNext(WindowHandle parent, WindowHandle after,
                                   std::optional<std::string_view> window_class,
                                   std::optional<std::string_view> title) {
  // Checked before SiblingsOf, so an unknown parent yields 0 instead of an exception.
  if (parent != 0 && !Find(parent)) return 0;
  const std::vector<WindowHandle>& siblings = SiblingsOf(parent);
  auto it = siblings.begin();
  // An after of 0 starts at the first sibling; otherwise the search resumes just past that window.
  if (after != 0) {
    it = std::find(siblings.begin(), siblings.end(), after);
    if (it == siblings.end()) return 0;  // not a child of `parent`
    ++it;
  }
  for (; it != siblings.end(); ++it) {
    const Node& node = windows_.at(*it);
    // An absent class or title matches any window.
    if (window_class && !EqualsIgnoreAsciiCase(node.window_class, *window_class)) continue;
    if (title && !EqualsIgnoreAsciiCase(node.title, *title)) continue;
    return *it;
  }
  return 0;
}

bool FakeDesktop::IsVisible(WindowHandle window) {
  // Walks up through the parents until the top-level window, whose parent 0 ends the loop.
  for (Node* node = Find(window); node; node = node->parent ? Find(node->parent) : nullptr)
    if (!node->shown) return false;
  // Reached when every ancestor is shown or when there is no window at all; this check makes an
  // unknown handle not visible.
  return Find(window) != nullptr;
}

std::string FakeDesktop::Title(WindowHandle window) {
  Node* node = Find(window);
  return node ? node->title : std::string();
}

std::optional<WindowRect> FakeDesktop::NormalPosition(WindowHandle window) {
  Node* node = Find(window);
  return node ? node->placement : std::nullopt;
}

std::optional<std::uint32_t> FakeDesktop::ProcessId(WindowHandle window) {
  Node* node = Find(window);
  return node ? node->pid : std::nullopt;
}

std::vector<ProcessEntry> FakeDesktop::ProcessSnapshot() {
  ++snapshots_taken_;
  // Returns a copy of the list, so later StartProcess calls do not change a snapshot already
  // taken.
  return processes_;
}

}  // namespace tovanel::testing
