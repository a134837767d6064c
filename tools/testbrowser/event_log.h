#pragma once
#include <string>
#include <string_view>

namespace tovanel::testbrowser {

// The exit code of a test browser that could not log an event. Tests read the log to decide
// what happened, so a lost line would turn into a wrong verdict: the program ends at once
// instead, after saying so on stderr.
constexpr unsigned kExitEventNotLogged = 5;

// The --log file: one line "VERB ADDRESS" per event (navigate, click, selectall, newwindow),
// UTF-8, appended and closed at once, so that another process may read it at any moment.
class EventLog {
 public:
  EventLog() = default;  // no file: writes nothing
  explicit EventLog(std::wstring path) : path_(std::move(path)) {}
  // Appends the line or ends the program with kExitEventNotLogged; it never drops a line.
  void Write(std::string_view verb, std::string_view address) const;

 private:
  std::wstring path_;
};

}  // namespace tovanel::testbrowser
