#pragma once
#include <string>
#include <string_view>

namespace tovanel {

// The folder of the running executable, always ending in "\": every file the program keeps is
// this folder followed by a bare file name, and no other place is searched.
// `executable_path` is the executable's full path, e.g. "C:\Tools\Tovanel\tovanel.exe".
std::string ProgramFolderOf(std::string_view executable_path);

// The files of the settings store, each directly in the program folder.
inline constexpr std::string_view kSettingsFileName = "tovan.ini";
inline constexpr std::string_view kNextLabelsFileName = "cb1.txt";
inline constexpr std::string_view kPrevLabelsFileName = "cb2.txt";

}  // namespace tovanel
