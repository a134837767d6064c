#pragma once
#include "base/collation.h"

namespace tovanel {

// CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE): the order of a CBS_SORT combo box.
class WinCollation final : public Collation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

}  // namespace tovanel
