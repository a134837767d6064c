#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "settings/file_port.h"

namespace tovanel {

inline constexpr std::string_view kDefaultNextLabel = "下一页";
inline constexpr std::string_view kDefaultPrevLabel = "上一页";

// The items of one label drop-down list (UTF-8).
struct LabelList {
  std::vector<std::string> items;
  // True when the items came from the list file; false when it was missing or unreadable and
  // the built-in items stand.
  bool from_file = false;
};

// Everything the settings store keeps: section "config" of "tovan.ini" (the key of each field
// is noted beside it; an absent key gives the value shown) and the two label lists.
struct StoredSettings {
  std::string next_label{kDefaultNextLabel};  // "cb1": edit text of the next-page label
  std::string prev_label{kDefaultPrevLabel};  // "cb2": edit text of the previous-page label
  // "hk1", "hk2", "hk3": the confirmed hotkeys in shortcut notation (see shortcut_text.h);
  // empty for none.
  std::string next_hotkey;
  std::string prev_hotkey;
  std::string pause_hotkey;
  int browser_index = 0;                 // "ie": the selected browser kind, -1 for none
  std::string address_must_contain;      // "s1"
  std::string address_must_not_contain;  // "s2"
  std::string text_must_contain;         // "s3"
  std::string text_must_not_contain;     // "s4"
  bool keep_expanded = false;            // "fixed"
  bool keep_history = false;             // "keephistory"
  bool find_similar = false;             // "find"
  std::string picture_path;              // "pic": written only by SavePicturePath
  // The page-turn options of the advanced page's lower part. Each is off when its key is
  // absent, so a settings file from before them keeps its meaning.
  bool hotkeys_only_with_browser_in_front = false;  // "fgonly": turn keys only while it is in front
  bool try_every_label = false;                     // "alllabels": every label of the list
  bool follow_page_relation = false;                // "relnext": the page's rel="next"/"prev"

  LabelList next_labels{{std::string(kDefaultNextLabel)}, false};  // "cb1.txt"
  LabelList prev_labels;                                           // "cb2.txt"
};

// Reads and writes the settings file and the label lists in the program folder. Keeps no state
// between calls; every failure is silent to the user (the results are for the caller's logic).
// Each file is written in the ANSI code page, or whole as UTF-8 when a text in it needs that
// (see file_encoding.h): what is saved always loads back as the same text.
class SettingsStore {
 public:
  // `program_folder` ends in "\" (see program_folder.h).
  SettingsStore(std::string program_folder, FilePort& files, const CodePage& code_page);

  StoredSettings Load() const;

  // Writes the sixteen keys of section "config" (all but "pic") in the order cb1, cb2, hk1,
  // hk2, hk3, ie, s1-s4, fixed, keephistory, find, fgonly, alllabels, relnext. The file is
  // replaced whole or not at all; other sections, keys and comments stay as they were. False when nothing was written.
  bool SaveSettingsFile(const StoredSettings& settings);

  // Writes "cb1.txt" and then "cb2.txt", each anew. A failure with "cb1.txt" skips "cb2.txt".
  // True when both were written.
  bool SaveLabelLists(const std::vector<std::string>& next_items,
                      const std::vector<std::string>& prev_items);

  // Writes key "pic" alone: the full path of the About page's picture, empty for the built-in.
  bool SavePicturePath(std::string_view path);

  std::string PathOf(std::string_view file_name) const { return folder_ + std::string(file_name); }

 private:
  LabelList ReadLabelList(std::string_view file_name, LabelList built_in) const;
  bool WriteLabelList(std::string_view file_name, const std::vector<std::string>& items);
  struct KeyText {
    std::string_view key;
    std::string utf8;
  };
  // Reads the settings file, sets these keys of section "config" and writes it back whole.
  bool WriteSettingsKeys(std::span<const KeyText> keys);

  std::string folder_;
  FilePort& files_;
  const CodePage& code_page_;
};

}  // namespace tovanel
