#include "settings/program_folder.h"

namespace tovanel {

std::string ProgramFolderOf(std::string_view executable_path) {
  // Everything up to and including the last separator (a drive-relative "C:name" keeps "C:").
  size_t cut = executable_path.find_last_of("\\:");
  std::string folder(cut == std::string_view::npos ? std::string_view()
                                                   : executable_path.substr(0, cut + 1));
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  return folder;
}

}  // namespace tovanel
