#pragma once
#include <string_view>

namespace tovanel {

// Port: the platform's modal message box, owned by the program's window.
class MessageBoxPort {
 public:
  enum class Buttons { kOk, kYesNo, kOkCancel };
  enum class Icon { kNone, kInformation, kWarning, kQuestion };
  enum class Answer { kOk, kYes, kNo, kCancel, kClosed };

  virtual ~MessageBoxPort() = default;
  // Shows the box and waits for the user's answer. Texts are UTF-8.
  virtual Answer Show(std::string_view text, std::string_view caption, Buttons buttons,
                      Icon icon) = 0;
};

}  // namespace tovanel
