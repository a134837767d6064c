#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Character references of markup ("&#19979;", "&nbsp;", "&amp"), read the ways engines read
// them, for the markup scan of the fast link search (link_sources.h).
namespace tovanel::pageturn {

// At the "&" at `at` of `text`: appends to `out`, as AppendMarkupChar gives them, the characters
// the reference may stand for under any engine's reading: a numeric one with or without ";"; a
// named one by every start of its name that HTML 4 (or IE) names, in its case or in lower case,
// as HTML 5 and older engines decode names without ";". The reference as written is left to
// the caller. True when it is a name ending in ";" that no table here knows: an engine may
// know it (HTML 5 names many more) and show any character for it.
bool AppendReferenceReadings(std::string_view text, size_t at, std::u32string& out);

// An attribute value with its references decoded as the page reader (libxml2) decodes them:
// numeric ones with or without ";", named ones of HTML 4 only with ";".
std::string DecodeAttributeValue(std::string_view value);

}  // namespace tovanel::pageturn
