#pragma once
#include <optional>
#include <string>
#include <string_view>

// Addresses of pages: resolving a link against the page it is on, and local files as "file:"
// addresses (the form the IE engine gives them: file:///C:/dir/page.html).
namespace tovanel::html {

// The absolute address that `reference` (a link's href, a frame's src) names on the page at
// `base`. An absolute reference stands as it is; a Windows path ("C:\dir\x.html") becomes its
// file address; backslashes count as slashes; "." and ".." segments are resolved.
std::string ResolveAddress(std::string_view base, std::string_view reference);

// "C:\dir\my page.html" -> "file:///C:/dir/my%20page.html"; "\\server\share\x" ->
// "file://server/share/x". Blanks, "%", "#" and "?" are escaped; other characters stay.
std::string FileAddressFromPath(std::string_view windows_path);

// The Windows path of a "file:" address (escapes decoded, query and fragment dropped);
// std::nullopt for any other address.
std::optional<std::string> PathFromFileAddress(std::string_view address);

// Decodes %XX escapes; a "%" without two hex digits stays.
std::string PercentDecode(std::string_view text);

}  // namespace tovanel::html
