#include "app/option_box.h"

#include <utility>

namespace tovanel::app {

namespace {
void SetQuietly(ui::CheckBox& box, bool checked) {
  box.on_click.Quietly([&] { box.SetChecked(checked); });
}
}  // namespace

void ConnectOptionBox(ui::CheckBox& box, bool shown_ticked, std::function<bool(bool)> click) {
  SetQuietly(box, shown_ticked);
  box.on_click.Attach([&box, click = std::move(click)] {
    // The answer is taken before the handler is detached: nothing of this lambda is touched
    // while it is moved out of its slot and back.
    bool shown = click(box.checked());
    SetQuietly(box, shown);
  });
}

}  // namespace tovanel::app
