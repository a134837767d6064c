#pragma once
#include <string>
#include <string_view>

namespace tovanel::testbrowser {

// The --log file: one line "VERB ADDRESS" per event (navigate, click, selectall, newwindow),
// UTF-8, appended and closed at once, so that another process may read it at any moment.
class EventLog {
 public:
  EventLog() = default;  // no file: writes nothing
  explicit EventLog(std::wstring path) : path_(std::move(path)) {}
  void Write(std::string_view verb, std::string_view address) const;

 private:
  std::wstring path_;
};

}  // namespace tovanel::testbrowser
