/*
 * Implements the control models. The combo box keeps its item list, selection index and edit text
 * in step. The check box, edit and hotkey field raise their events when set. A sorted combo box
 * orders items with the injected collation, so SetItems, SetSorted and AddItem all use one
 * comparison. Replacing or re-sorting the list resets the selection to -1, but AddItem moves a
 * selection that sits at or after the new item.
 */
#include "app/controls.h"

#include <algorithm>

#include "base/text.h"

namespace tovanel::ui {

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  selected_ = -1;
  if (sorted_) SetSorted(true);
}

void ComboBox::ClearItems() {
  items_.clear();
  selected_ = -1;
}

int ComboBox::AddItem(std::string item) {
  if (!sorted_) {
    items_.push_back(std::move(item));
    return int(items_.size()) - 1;
  }
  // After the last item that does not sort after the new one, as the platform's sorted list
  // inserts.
  auto at = std::upper_bound(items_.begin(), items_.end(), item,
                             [this](const std::string& a, const std::string& b) {
                               return collation_->Compare(a, b) < 0;
                             });
  int position = int(at - items_.begin());
  items_.insert(at, std::move(item));
  // Inserting at position 2 while item 3 is selected moves the selection to 4; a selection at 1
  // stays.
  if (selected_ >= position) ++selected_;
  return position;
}

int ComboBox::FindExact(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (EqualsIgnoreAsciiCase(items_[i], text)) return int(i);
  return -1;
}

void ComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!sorted_) return;
  std::stable_sort(items_.begin(), items_.end(), [this](const std::string& a, const std::string& b) {
    return collation_->Compare(a, b) < 0;
  });
  selected_ = -1;
}

void ComboBox::SetText(std::string text) {
  text_ = std::move(text);
  on_change.Raise();
}

void ComboBox::Select(int index, bool notify) {
  // An out-of-range index clears the selection but keeps the edit text as it was.
  if (index < 0 || index >= int(items_.size())) {
    selected_ = -1;
  } else {
    selected_ = index;
    text_ = items_[size_t(index)];
  }
  if (notify) on_change.Raise();
}

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;  // like the platform's check box: no click without a change
  checked_ = checked;
  on_click.Raise();
}

void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  on_change.Raise();
}

void HotKeyField::SetValue(Shortcut value, bool notify) {
  value_ = value;
  if (notify) on_change.Raise();
}

}  // namespace tovanel::ui
