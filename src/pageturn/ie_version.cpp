/*
 * Reads the installed Internet Explorer version text from the registry, machine root first, and
 * turns it into a major number with fixed fallbacks.
 */
#include "pageturn/ie_version.h"

#include <charconv>
#include <string>

namespace tovanel::pageturn {

namespace {

constexpr std::string_view kIeKey = "SOFTWARE\\Microsoft\\Internet Explorer";
constexpr int kWhenAbsent = 6;
constexpr int kWhenUnreadable = 7;

}  // namespace

int ProbeIeMajorVersion(Registry& registry) {
  Registry::StringRead read = registry.ReadString(Registry::Root::kLocalMachine, kIeKey, "Version");
  // The current-user root is tried only when the machine key could not be opened. A key that opens
  // but lacks the value still counts as found.
  if (!read.key_opened)
    read = registry.ReadString(Registry::Root::kCurrentUser, kIeKey, "Version");
  if (!read.key_opened) return kWhenAbsent;

  std::string_view version = read.value ? std::string_view(*read.value) : std::string_view();
  version = version.substr(0, version.find('.'));
  // Only plain digits: no sign, no blanks, and it has to fit.
  if (version.empty() || version.find_first_not_of("0123456789") != version.npos)
    return kWhenUnreadable;
  int major = 0;
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
  // Digits too large for int fail here and give 7. For "11.0" the result is 11.
  if (error != std::errc() || end != version.data() + version.size()) return kWhenUnreadable;
  return major;
}

}  // namespace tovanel::pageturn
