#pragma once
#include "base/unique_handle_win.h"

namespace tovanel::app {

inline constexpr const wchar_t* kInstanceMutexName = L"pfjcahapj";
// The running instance's tool window class, as a second start looks for it. Class names are
// compared without regard to case, so this finds "TfrmTurnPage".
inline constexpr const wchar_t* kRunningWindowClass = L"TfrmTurnpage";
inline constexpr unsigned kSecondStartMessage = 2024;

// Creates the named mutex that marks the first instance. Empty when another instance holds it
// already (or it could not be created).
UniqueHandle ClaimFirstInstance();

// A second start: brings the running instance's window forward, shown normally. Silent when
// there is no such window.
void HandOverToRunningInstance();

}  // namespace tovanel::app
