#pragma once
#include <string_view>

namespace tovanel {

// Port: the platform's locale-aware comparison that ignores letter case. Sorted drop-down lists
// and the label list editor order their items with it. Windows: CompareStringW with
// NORM_IGNORECASE; elsewhere AsciiCaseInsensitiveCollation below.
class Collation {
 public:
  virtual ~Collation() = default;
  // <0, 0 or >0 like strcmp. Both texts are UTF-8.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Whether the comparison finds the two texts equal: the same text without regard to letter
  // case, in every script the system knows (Ä and ä, Ж and ж), not only A to Z.
  virtual bool SameIgnoringCase(std::string_view a, std::string_view b) const {
    return Compare(a, b) == 0;
  }
};

// Letters compared without regard to case, everything else by character code; equal-ignoring-
// case texts are then ordered by their bytes so the order is total.
class AsciiCaseInsensitiveCollation final : public Collation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
  bool SameIgnoringCase(std::string_view a, std::string_view b) const override;
};

}  // namespace tovanel
