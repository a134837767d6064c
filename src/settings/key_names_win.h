#pragma once
#include "settings/key_names.h"

namespace tovanel {

// The current keyboard layout's key names: the key's scan code through GetKeyNameText.
class WinKeyNames final : public KeyNamePort {
 public:
  std::string NameOfKey(std::uint8_t virtual_key) const override;
};

}  // namespace tovanel
