#pragma once
#include <string>
#include <string_view>

// Where the program sends the user: the maker's and the author's web pages, and the illustrated
// help page that ships with the program. The only place these addresses are written.
namespace tovanel::integration {

// The maker has no public site yet: the addresses sit under the domain reserved for examples,
// which never belongs to anyone else. Change them here when the site exists.
inline constexpr std::string_view kMakerHomePage = "http://www.norvane.example/";
inline constexpr std::string_view kAuthorHomePage = "http://www.norvane.example/yuanfan/";

// The illustrated help page: a folder beside the executable (the installer and the portable
// zip ship it), opened in place of an online demonstration page.
inline constexpr std::string_view kHelpFolderName = "help";
inline constexpr std::string_view kHelpPageName = "index.html";

// The help page's path for the program folder (ending in "\"): a plain file path, which both the
// browser's navigation and the shell open as it is.
std::string DemonstrationPage(std::string_view program_folder);

}  // namespace tovanel::integration
