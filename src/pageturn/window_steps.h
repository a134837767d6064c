#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pageturn/desktop.h"

// The steps that browser discovery takes through the window tree. Every step starts from the
// window the step before it reached; a handle of 0 means "not found", and every step from 0
// yields 0 again (never the top-level windows, which the desktop port would give for parent 0).
namespace tovanel::pageturn {

using AnyClass = std::optional<std::string_view>;

// → C: the first direct child of `parent` of class C (any class when nullopt), in Z-order.
WindowHandle FirstChild(Desktop& desktop, WindowHandle parent, AnyClass window_class);
// → C titled T.
WindowHandle FirstChildTitled(Desktop& desktop, WindowHandle parent, std::string_view window_class,
                              std::string_view title);
// → visible C [titled T]: children that are not visible are passed over.
WindowHandle FirstVisibleChild(Desktop& desktop, WindowHandle parent, AnyClass window_class,
                               std::optional<std::string_view> title = std::nullopt);
// A chain of → steps.
WindowHandle ChildChain(Desktop& desktop, WindowHandle from,
                        std::initializer_list<std::string_view> classes);

// Class names of the last windows above a page: the unprefixed ones, or those of a browser that
// runs its pages in a sandbox and prefixes every class.
struct ViewClasses {
  std::string shell_embedding = "Shell Embedding";
  std::string doc_object_view = "Shell DocObject View";
  std::string html_view = "Internet Explorer_Server";
  static ViewClasses WithPrefix(std::string_view prefix);
};

// parent → "Shell DocObject View" → "Internet Explorer_Server".
WindowHandle DocObjectViewTail(Desktop& desktop, WindowHandle parent,
                               const ViewClasses& classes = {});
// container → "Shell Embedding" → "Shell DocObject View" → "Internet Explorer_Server". Without a
// "Shell Embedding" child the walk fails, unless a fallback parent is given: then the
// "Shell DocObject View" is taken from the fallback parent's children.
WindowHandle ViewTail(Desktop& desktop, WindowHandle container,
                      std::optional<WindowHandle> fallback_parent = std::nullopt,
                      const ViewClasses& classes = {});

// The executable name of the process that owns the window: lower-cased in A to Z, reduced to
// what follows the last "\" or ":". Empty when the process is not in the process list.
std::string ProcessImageName(Desktop& desktop, WindowHandle window);

// WindowClassPath: "Class;Class##n;…". The first segment is a top-level window, each further one
// a direct child of the window before it. With "##n" the children of that class are numbered
// from 1 in Z-order (hidden ones counted) and the first visible one numbered n or more is taken;
// without, the first visible one. n must be a decimal integer of at least 2.
struct ClassPathSegment {
  std::string window_class;
  std::optional<int> min_number;
};
std::optional<std::vector<ClassPathSegment>> ParseWindowClassPath(std::string_view path);
// The window reached after the last segment, or 0.
WindowHandle WalkWindowClassPath(Desktop& desktop, std::string_view path);

}  // namespace tovanel::pageturn
