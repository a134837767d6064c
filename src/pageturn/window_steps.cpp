/*
 * These are small steps for walking the window tree, each of which returns 0 at once for parent 0,
 * so a chain stops at the first miss instead of reaching the top-level windows. ViewTail and
 * DocObjectViewTail chain them down to the page's view window, optionally under a sandbox class
 * prefix. ProcessImageName maps a window to the lower-cased executable name by looking up its
 * process id in a process snapshot. ParseWindowClassPath turns a "Class;Class##n" string into
 * segments, and WalkWindowClassPath follows them from a top-level window, child by child.
 */
#include "pageturn/window_steps.h"

#include <charconv>

#include "base/text.h"

namespace tovanel::pageturn {

WindowHandle FirstChild(Desktop& desktop, WindowHandle parent, AnyClass window_class) {
  if (parent == 0) return 0;
  return desktop.FindNext(parent, 0, window_class, std::nullopt);
}

WindowHandle FirstChildTitled(Desktop& desktop, WindowHandle parent, std::string_view window_class,
                              std::string_view title) {
  if (parent == 0) return 0;
  return desktop.FindNext(parent, 0, window_class, title);
}

WindowHandle FirstVisibleChild(Desktop& desktop, WindowHandle parent, AnyClass window_class,
                               std::optional<std::string_view> title) {
  if (parent == 0) return 0;
  // Passing the previous child to FindNext continues the Z-order enumeration after it, while 0
  // starts at the first child.
  for (WindowHandle child = desktop.FindNext(parent, 0, window_class, title); child != 0;
       child = desktop.FindNext(parent, child, window_class, title)) {
    if (desktop.IsVisible(child)) return child;
  }
  return 0;
}

WindowHandle ChildChain(Desktop& desktop, WindowHandle from,
                        std::initializer_list<std::string_view> classes) {
  // After a step yields 0, every later FirstChild returns 0, so the whole chain gives 0. An empty
  // list returns `from` unchanged.
  for (std::string_view window_class : classes) from = FirstChild(desktop, from, window_class);
  return from;
}

ViewClasses ViewClasses::WithPrefix(std::string_view prefix) {
  ViewClasses classes;
  // Inserting at position 0 prepends the prefix to each default class name.
  classes.shell_embedding.insert(0, prefix);
  classes.doc_object_view.insert(0, prefix);
  classes.html_view.insert(0, prefix);
  return classes;
}

WindowHandle DocObjectViewTail(Desktop& desktop, WindowHandle parent, const ViewClasses& classes) {
  WindowHandle doc_view = FirstChild(desktop, parent, classes.doc_object_view);
  return FirstChild(desktop, doc_view, classes.html_view);
}

WindowHandle ViewTail(Desktop& desktop, WindowHandle container,
                      std::optional<WindowHandle> fallback_parent, const ViewClasses& classes) {
  if (container == 0) return 0;
  WindowHandle embedding = FirstChild(desktop, container, classes.shell_embedding);
  if (embedding == 0) {
    if (!fallback_parent) return 0;
    // The fallback parent stands in for the missing embedding window, so the DocObject View is
    // looked for among its children.
    embedding = *fallback_parent;
  }
  return DocObjectViewTail(desktop, embedding, classes);
}

std::string ProcessImageName(Desktop& desktop, WindowHandle window) {
  std::optional<std::uint32_t> pid = desktop.ProcessId(window);
  // 0 is what the platform answers for a window that is gone; the snapshot lists the idle
  // process under it, which owns no window.
  if (!pid || *pid == 0) return {};
  for (const ProcessEntry& entry : desktop.ProcessSnapshot()) {
    if (entry.pid != *pid) continue;
    std::string_view name = entry.exe_file;
    // Cutting after the last backslash or colon turns C:\Dir\App.EXE into App.EXE, which is then
    // lower-cased to app.exe. A bare name has no cut and stays whole.
    if (size_t cut = name.find_last_of("\\:"); cut != name.npos) name.remove_prefix(cut + 1);
    return AsciiLower(name);
  }
  return {};
}

std::optional<std::vector<ClassPathSegment>> ParseWindowClassPath(std::string_view path) {
  std::vector<ClassPathSegment> segments;
  for (size_t begin = 0;;) {
    size_t end = path.find(';', begin);
    // The last segment runs to the end of the path. An empty path, or a ";" at either end or
    // doubled, yields a segment with an empty class name, which is kept.
    std::string_view segment = path.substr(begin, end == path.npos ? path.npos : end - begin);
    ClassPathSegment parsed;
    if (size_t mark = segment.find("##"); mark != segment.npos) {
      parsed.window_class = segment.substr(0, mark);
      std::string_view number = segment.substr(mark + 2);
      int n = 0;
      auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), n);
      // Overflow, a sign, trailing characters or n of 1 or less fail the whole path. "Frame##3"
      // gives class Frame with a minimum of 3, while "Frame##", "Frame##3x" and "Frame##1" all
      // fail. ##1 would act just like no number.
      if (number.empty() || error != std::errc() || stop != number.data() + number.size() || n <= 1)
        return std::nullopt;
      parsed.min_number = n;
    } else {
      parsed.window_class = segment;
    }
    segments.push_back(std::move(parsed));
    if (end == path.npos) break;
    begin = end + 1;
  }
  return segments;
}

WindowHandle WalkWindowClassPath(Desktop& desktop, std::string_view path) {
  auto segments = ParseWindowClassPath(path);
  if (!segments) return 0;
  // The first segment names the top-level window; a number on it has no effect.
  WindowHandle window = desktop.FindTopLevel((*segments)[0].window_class);
  // The walk ends as soon as a segment finds no matching child, leaving window at 0.
  for (size_t i = 1; i < segments->size() && window != 0; ++i) {
    const ClassPathSegment& segment = (*segments)[i];
    WindowHandle parent = window;
    window = 0;
    int number = 0;
    for (WindowHandle child = desktop.FindNext(parent, 0, segment.window_class, std::nullopt);
         child != 0; child = desktop.FindNext(parent, child, segment.window_class, std::nullopt)) {
      ++number;  // hidden children take a number too
      // For "C##3" with children numbered 1 (hidden), 2 (visible) and 3 (visible), child 3 is
      // taken. With only children 1 and 2, the result is 0 even though 2 is visible.
      if (segment.min_number && number < *segment.min_number) continue;
      if (desktop.IsVisible(child)) {
        window = child;
        break;
      }
    }
  }
  return window;
}

}  // namespace tovanel::pageturn
