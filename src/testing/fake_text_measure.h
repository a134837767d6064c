#pragma once
#include "links/link_layout.h"

namespace tovanel::testing {

// A fixed-width font: Chinese and Japanese characters and the full-width forms are two units
// wide, every other character one; lines are `line_height` apart. Counts the questions asked.
class FakeTextMeasure final : public links::TextMeasure {
 public:
  explicit FakeTextMeasure(int line_height = 10) : line_height_(line_height) {}

  int CharWidth(char32_t c) override {
    ++questions;
    return c >= 0x2E80 ? 2 : 1;
  }
  int LineHeight() override { return line_height_; }

  int questions = 0;

 private:
  int line_height_;
};

}  // namespace tovanel::testing
