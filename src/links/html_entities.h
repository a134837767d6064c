#pragma once
#include <optional>
#include <string>
#include <string_view>

// The named character references of HTML 4 ("&amp;", "&nbsp;", "&eacute;"), the set that the
// IE engine and the HTML reader (libxml2) both decode.
namespace tovanel::html {

// The character a reference name stands for, as UTF-8 ("nbsp" -> U+00A0); std::nullopt for a
// name HTML 4 does not define. Names are case-sensitive, as in HTML ("Eacute" is not "eacute").
std::optional<std::string> NamedCharacter(std::string_view name);

}  // namespace tovanel::html
