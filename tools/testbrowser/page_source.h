#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "links/html_page.h"

namespace tovanel::testbrowser {

// A page as loaded: its address and what it holds. Shared, never changed once loaded.
struct LoadedPage {
  std::string address;
  html::Page page;
  std::string markup;  // the source the page was read from, as UTF-8 (its root's outerHTML)
  // The title a window shows: the page's own, or its address when it has none.
  std::string DisplayTitle() const { return page.title.empty() ? address : page.title; }
};

// Turns addresses into pages. Local files are read (UTF-8, or the code page the page declares
// when it is not UTF-8); every other address gives a blank page that carries that address.
// Optionally one folder is published under a web address (--base-url), so that local pages
// show "http://..." addresses as pages of a web site do.
class PageSource {
 public:
  void Publish(std::wstring folder, std::string base_url);
  // The address of a page named on the command line: a path or an address.
  std::string AddressOfArgument(std::wstring_view argument) const;
  std::shared_ptr<const LoadedPage> Load(const std::string& address) const;

 private:
  std::optional<std::wstring> LocalFileOf(const std::string& address) const;
  std::wstring folder_;  // with a trailing backslash
  std::string base_url_;  // with a trailing slash
};

}  // namespace tovanel::testbrowser
