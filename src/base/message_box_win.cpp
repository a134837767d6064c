/*
 * Maps the port's buttons and icon to MessageBoxW flags, and maps its return code back to an
 * Answer.
 */
#include "base/message_box_win.h"

#include "base/codepage_win.h"

namespace tovanel {

MessageBoxPort::Answer WinMessageBox::Show(std::string_view text, std::string_view caption,
                                           Buttons buttons, Icon icon) {
  // kOk keeps MB_OK; the icon flags are then ORed onto the button flags.
  UINT style = MB_OK;
  switch (buttons) {
    case Buttons::kOk: break;
    case Buttons::kYesNo: style = MB_YESNO; break;
    case Buttons::kOkCancel: style = MB_OKCANCEL; break;
  }
  switch (icon) {
    case Icon::kNone: break;
    case Icon::kInformation: style |= MB_ICONINFORMATION; break;
    case Icon::kWarning: style |= MB_ICONWARNING; break;
    case Icon::kQuestion: style |= MB_ICONQUESTION; break;
  }
  switch (MessageBoxW(owner_, Widen(text).c_str(), Widen(caption).c_str(), style)) {
    case IDOK: return Answer::kOk;
    case IDYES: return Answer::kYes;
    case IDNO: return Answer::kNo;
    case IDCANCEL: return Answer::kCancel;
    // Any other code, such as 0 when the box could not be shown, reads as kClosed.
    default: return Answer::kClosed;
  }
}

}  // namespace tovanel
