/*
 * Builds the help page path by plain joining; the folder must already end in a backslash.
 */
#include "integration/addresses.h"

namespace tovanel::integration {

std::string DemonstrationPage(std::string_view program_folder) {
  std::string path(program_folder);
  path += kHelpFolderName;
  path += '\\';
  path += kHelpPageName;
  return path;
}

}  // namespace tovanel::integration
