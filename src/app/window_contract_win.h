#pragma once

// What other programs know the tool window by. A second start of the program finds the running
// instance by its mutex and its tool window's class, and sends that window kSecondStartMessage
// (which gets the platform's default answer); the updater sends kUpdaterDoneMessage when it is
// done. These names and numbers must not change.
namespace tovanel::app {

inline constexpr const wchar_t* kInstanceMutexName = L"pfjcahapj";
// Class names compare without regard to case, so any spelling of it finds the window.
inline constexpr const wchar_t* kToolWindowClass = L"TfrmTurnPage";
inline constexpr unsigned kSecondStartMessage = 2024;
inline constexpr unsigned kUpdaterDoneMessage = 2025;
// A picture button's window property: the index of the picture it shows, plus one. Window
// probes read the lamp's state from it (0: active, 1: paused).
inline constexpr const wchar_t* kGlyphProperty = L"TovanelGlyph";

}  // namespace tovanel::app
