#pragma once
#include <string>
#include <vector>

#include "base/message_box.h"

namespace tovanel::testing {

// Records every message box instead of showing it and answers with `answer`.
class FakeMessageBox final : public MessageBoxPort {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
  };

  Answer Show(std::string_view text, std::string_view caption, Buttons buttons,
              Icon icon) override {
    shown.push_back({std::string(text), std::string(caption), buttons, icon});
    return answer;
  }

  // The texts shown, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Shown& s : shown) result.push_back(s.text);
    return result;
  }

  std::vector<Shown> shown;
  Answer answer = Answer::kOk;
};

}  // namespace tovanel::testing
