#pragma once
#include <string>
#include <string_view>
#include <vector>

// The layout of the label-list files ("cb1.txt", "cb2.txt"): one label per line, as bytes.
namespace tovanel {

// Lines end at CR LF, a lone CR or a lone LF; a last line without an end still counts, a line
// end at the very end adds no empty item, empty lines inside become empty items, and a NUL
// byte ends the reading.
std::vector<std::string> SplitLabelLines(std::string_view bytes);

// Every item followed by CR LF; an empty list gives an empty file.
std::string JoinLabelLines(const std::vector<std::string>& items);

}  // namespace tovanel
