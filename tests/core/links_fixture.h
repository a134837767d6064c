#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace tovanel::links {

// An "HTML Format" text as browsers write it: the header with ten-digit offsets, the source
// line when a source is given, then `before` + fragment + `after` as the document.
inline std::string HtmlFormat(std::string_view fragment, std::string_view source = "",
                              std::string_view before = "<html><body><!--StartFragment-->",
                              std::string_view after = "<!--EndFragment--></body></html>") {
  auto header = [&](size_t start_html, size_t end_html, size_t start_fragment,
                    size_t end_fragment) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\n",
                  start_html, end_html, start_fragment, end_fragment);
    std::string text = numbers;
    if (!source.empty()) text += "SourceURL:" + std::string(source) + "\r\n";
    return text;
  };
  size_t start_html = header(0, 0, 0, 0).size();
  size_t start_fragment = start_html + before.size();
  size_t end_fragment = start_fragment + fragment.size();
  size_t end_html = end_fragment + after.size();
  return header(start_html, end_html, start_fragment, end_fragment) + std::string(before) +
         std::string(fragment) + std::string(after);
}

}  // namespace tovanel::links
