#include "hotkeys/browser_in_front_watch.h"

namespace tovanel::hotkeys {

BrowserInFrontWatch::BrowserInFrontWatch(ForegroundPort& port, TurnPageHotKeys& hotkeys,
                                         Judge is_browser)
    : port_(port), hotkeys_(hotkeys), is_browser_(std::move(is_browser)) {}

BrowserInFrontWatch::~BrowserInFrontWatch() {
  if (enabled_) port_.Stop();
}

void BrowserInFrontWatch::SetEnabled(bool on) {
  if (on && !enabled_) {
    enabled_ = port_.Start([this](ForegroundWindow window) { OnForeground(window); });
  } else if (!on && enabled_) {
    port_.Stop();
    enabled_ = false;
  }
  // Judged before the option takes effect, so that a browser already in front keeps its keys
  // without a moment's gap.
  if (enabled_) OnForeground(port_.Current());
  // The hotkeys follow the watch, also when they were told of the option before it started.
  hotkeys_.SetOnlyWithBrowserInFront(enabled_);
}

void BrowserInFrontWatch::Rejudge() {
  if (enabled_) OnForeground(port_.Current());
}

void BrowserInFrontWatch::OnForeground(ForegroundWindow window) {
  hotkeys_.SetBrowserInFront(window != 0 && is_browser_(window));
}

}  // namespace tovanel::hotkeys
