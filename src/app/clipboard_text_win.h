#pragma once
#include <windows.h>

#include <string_view>

namespace tovanel::app {

// Replaces the clipboard's contents with Unicode text (the system offers it as ANSI text too).
// False when the clipboard could not be had or the text not placed.
bool PutTextOnClipboard(HWND owner, std::wstring_view text);

}  // namespace tovanel::app
