#include "app/browser_navigation.h"

#include <string>

namespace tovanel::app {

bool OpenInNewBrowserWindow(std::string_view address, Registry& registry, ShellOpenPort& shell) {
  std::string ie;
  for (Registry::Root root : {Registry::Root::kLocalMachine, Registry::Root::kCurrentUser}) {
    Registry::StringRead read = registry.ReadString(root, kIeAppPathKey, "");
    if (read.value && !read.value->empty()) {
      ie = *read.value;
      break;
    }
  }
  // The path may be written in quotes; the shell wants it bare.
  if (ie.size() >= 2 && ie.front() == '"' && ie.back() == '"') ie = ie.substr(1, ie.size() - 2);
  return shell.Open(ie, address);
}

}  // namespace tovanel::app
