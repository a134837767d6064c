#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/browser_engine.h"

// Frames of a page: the embedded objects of its document that are browser objects themselves.
// Positions are those of a fresh enumeration of the document as it is at the moment of the call.
namespace tovanel::pageturn {

inline constexpr int kMaxFrames = 100;

// The number of embedded objects of the browser's current document, 0 to 100.
int FrameCount(engine::Browser& browser);
// The browser object of the embedded object at `index` (0-based); nullptr when there is no
// document, no object at that position, or the object is no browser (a plug-in, say).
std::unique_ptr<engine::Browser> FrameBrowser(engine::Browser& browser, int index);
// The frame list's entry for the frame at position `index`: its number from 1, four spaces and
// its address. An object that is no browser is listed as kNotAFrameEntry.
std::string FrameListEntry(int index, std::string_view frame_address);
inline constexpr std::string_view kNotAFrameEntry = "?";

}  // namespace tovanel::pageturn
