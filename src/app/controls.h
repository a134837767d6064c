#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/collation.h"
#include "base/event.h"
#include "base/shortcut.h"

// Models of the tool window's controls. They hold the state (the controls hold the settings
// while the program runs); the Win32 window mirrors them and forwards user input to them, so a
// test drives a model exactly as a click would.
namespace tovanel::ui {

// Editable combo box with a drop-down list; optionally sorted (then new items take their place
// by the platform's collation, as a CBS_SORT box does).
class ComboBox {
 public:
  explicit ComboBox(const Collation& collation) : collation_(&collation) {}

  const std::vector<std::string>& items() const { return items_; }
  void SetItems(std::vector<std::string> items);  // sorts them when the box is sorted
  void ClearItems();
  int AddItem(std::string item);  // returns the position it took
  // The exact-entry search of the platform: the first item equal to `text` ignoring case, or -1.
  int FindExact(std::string_view text) const;

  bool sorted() const { return sorted_; }
  void SetSorted(bool sorted);  // switching on sorts the present items

  const std::string& text() const { return text_; }
  void SetText(std::string text);  // raises OnChange

  int selected() const { return selected_; }
  // Selects an item (its text becomes the edit text); an index outside the list selects nothing.
  // Raises OnChange when `notify`.
  void Select(int index, bool notify = true);

  bool enabled = true;
  std::string hint;
  Event<> on_change;

 private:
  const Collation* collation_;
  std::vector<std::string> items_;
  bool sorted_ = false;
  std::string text_;
  int selected_ = -1;
};

class CheckBox {
 public:
  bool checked() const { return checked_; }
  // Sets the state; the click handler runs only when attached (detach it to set silently).
  void SetChecked(bool checked);
  void Click() { SetChecked(!checked_); }  // what a user's click does
  bool enabled = true;
  std::string caption;
  std::string hint;
  Event<> on_click;

 private:
  bool checked_ = false;
};

class Edit {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);  // raises OnChange when the text changes
  bool enabled = true;
  std::string hint;
  Event<> on_change;

 private:
  std::string text_;
};

// A key-capture field: yields a Shortcut (0 when empty) and reports each change.
class HotKeyField {
 public:
  Shortcut value() const { return value_; }
  void SetValue(Shortcut value, bool notify = true);
  std::string hint;
  Event<> on_change;

 private:
  Shortcut value_ = 0;
};

struct Button {
  bool visible = true;
  bool enabled = true;
  std::string hint;
  int glyph = 0;  // image index
  Event<> on_click;
  void Click() const { on_click.Raise(); }
};

struct MenuItem {
  std::string caption;
  bool checked = false;
  Event<> on_click;
  void Click() const { on_click.Raise(); }
};

}  // namespace tovanel::ui
