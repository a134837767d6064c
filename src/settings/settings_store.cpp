/*
 * Loads and saves section "config" of the settings file and the two label-list files, all in the
 * program folder. IniReader turns each raw value into UTF-8 text, an int or a bool, and falls back
 * to the default when the key is absent. Every save goes through WriteSettingsKeys or
 * WriteLabelList, which encode the texts for the file and hand the bytes to the FilePort in one
 * write. The store holds only the folder, the file port and the code page, all set at
 * construction.
 */
#include "settings/settings_store.h"

#include <optional>

#include "base/file_encoding.h"
#include "settings/ini_document.h"
#include "settings/ini_values.h"
#include "settings/label_list_file.h"
#include "settings/program_folder.h"

namespace tovanel {

namespace {

// Every key this store reads or writes is in this one section.
constexpr std::string_view kSection = "config";

// Reads the values of section "config" as the program's UTF-8 text.
class IniReader {
 public:
  // Keeps references only, so the document and code page must outlive the reader; Load creates it
  // after the document, in the same scope.
  IniReader(const IniDocument& document, const CodePage& code_page)
      : document_(document), code_page_(code_page) {}

  std::string Text(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> raw = document_.Read(kSection, key);
    if (!raw) return std::string(fallback);
    // Only text values are decoded from the file's encoding; integers and booleans are parsed from
    // the raw bytes as they are.
    return FileTextToUtf8(*raw, document_.encoding(), code_page_);
  }
  int Integer(std::string_view key, int fallback) const {
    std::optional<std::string> raw = document_.Read(kSection, key);
    return raw ? ReadIniInteger(*raw, fallback) : fallback;
  }
  bool Boolean(std::string_view key, bool fallback) const {
    std::optional<std::string> raw = document_.Read(kSection, key);
    return raw ? ReadIniBoolean(*raw, fallback) : fallback;
  }

 private:
  const IniDocument& document_;
  const CodePage& code_page_;
};

}  // namespace

SettingsStore::SettingsStore(std::string program_folder, FilePort& files, const CodePage& code_page)
    : folder_(std::move(program_folder)), files_(files), code_page_(code_page) {}

LabelList SettingsStore::ReadLabelList(std::string_view file_name, LabelList built_in) const {
  FilePort::ReadResult file = files_.ReadAll(PathOf(file_name));
  // When the file is missing or unreadable, the built-in list is returned whole, with its own
  // from_file flag.
  if (!file.ok()) return built_in;
  // From here on from_file is true, even when the file holds no lines and the list ends up empty.
  LabelList list{{}, true};
  // The encoding is judged once from the whole file and then applied to every line.
  const FileEncoding encoding = EncodingOfFile(file.bytes);
  for (const std::string& line : SplitLabelLines(TextOfFile(file.bytes)))
    list.items.push_back(FileTextToUtf8(line, encoding, code_page_));
  return list;
}

StoredSettings SettingsStore::Load() const {
  StoredSettings s;
  // The defaults of StoredSettings serve as the built-in lists: one default label for next, none
  // for previous.
  s.next_labels = ReadLabelList(kNextLabelsFileName, s.next_labels);
  s.prev_labels = ReadLabelList(kPrevLabelsFileName, s.prev_labels);

  // A missing or unreadable settings file reads as an empty one: every key takes its default.
  FilePort::ReadResult file = files_.ReadAll(PathOf(kSettingsFileName));
  IniDocument document(file.ok() ? std::string_view(file.bytes) : std::string_view());
  IniReader ini(document, code_page_);
  s.address_must_contain = ini.Text("s1", "");
  s.address_must_not_contain = ini.Text("s2", "");
  s.text_must_contain = ini.Text("s3", "");
  s.text_must_not_contain = ini.Text("s4", "");
  s.keep_expanded = ini.Boolean("fixed", false);
  s.keep_history = ini.Boolean("keephistory", false);
  s.find_similar = ini.Boolean("find", false);
  s.hotkeys_only_with_browser_in_front = ini.Boolean("fgonly", false);
  s.try_every_label = ini.Boolean("alllabels", false);
  s.follow_page_relation = ini.Boolean("relnext", false);
  s.picture_path = ini.Text("pic", "");
  s.next_hotkey = ini.Text("hk1", "");
  s.prev_hotkey = ini.Text("hk2", "");
  s.pause_hotkey = ini.Text("hk3", "");
  // A non-numeric "ie" value reads as 0, the same as an absent one.
  s.browser_index = ini.Integer("ie", 0);
  s.next_label = ini.Text("cb1", kDefaultNextLabel);
  s.prev_label = ini.Text("cb2", kDefaultPrevLabel);
  return s;
}

bool SettingsStore::WriteSettingsKeys(std::span<const KeyText> keys) {
  const std::string path = PathOf(kSettingsFileName);
  FilePort::ReadResult file = files_.ReadAll(path);
  // A file that exists but cannot be read is left alone rather than replaced by one that has
  // lost everything this program does not own.
  if (file.status == FilePort::ReadStatus::kUnreadable) return false;
  // Any status other than unreadable goes on, with the bytes the read gave as the starting
  // document.
  IniDocument document(file.bytes);
  std::vector<std::string> values;
  values.reserve(keys.size());
  // The texts are copied so that an ANSI file can swap them for their encoded form while keys
  // stays as it is.
  for (const KeyText& key : keys) values.push_back(key.utf8);
  // A UTF-8 file stays UTF-8: its other lines are the user's own text, kept byte for byte. An
  // ANSI file turns into UTF-8, all of it, once a value does not fit the code page.
  if (document.encoding() == FileEncoding::kAnsi) {
    // All values are encoded together; if any one does not fit the code page, encoded.encoding
    // comes back as UTF-8.
    EncodedTexts encoded = EncodeFileTexts(values, code_page_);
    // The existing lines are converted before the new values go in, so the whole file ends up in
    // one encoding.
    if (encoded.encoding == FileEncoding::kUtf8) document.ConvertToUtf8(code_page_);
    values = std::move(encoded.texts);
  }
  // Index i pairs each key with its text.
  for (size_t i = 0; i < keys.size(); ++i) document.Write(kSection, keys[i].key, values[i]);
  // The whole document is written in one call, and its result is the method's result.
  return files_.WriteAllAtomically(path, document.Bytes());
}

bool SettingsStore::SaveSettingsFile(const StoredSettings& s) {
  // The array order is the order the keys are written. "pic" is left out, so saving the settings
  // never clears the picture path.
  const KeyText keys[] = {
      {"cb1", s.next_label},
      {"cb2", s.prev_label},
      {"hk1", s.next_hotkey},
      {"hk2", s.prev_hotkey},
      {"hk3", s.pause_hotkey},
      {"ie", FormatIniInteger(s.browser_index)},
      {"s1", s.address_must_contain},
      {"s2", s.address_must_not_contain},
      {"s3", s.text_must_contain},
      {"s4", s.text_must_not_contain},
      {"fixed", FormatIniBoolean(s.keep_expanded)},
      {"keephistory", FormatIniBoolean(s.keep_history)},
      {"find", FormatIniBoolean(s.find_similar)},
      {"fgonly", FormatIniBoolean(s.hotkeys_only_with_browser_in_front)},
      {"alllabels", FormatIniBoolean(s.try_every_label)},
      {"relnext", FormatIniBoolean(s.follow_page_relation)},
  };
  return WriteSettingsKeys(keys);
}

bool SettingsStore::SavePicturePath(std::string_view path) {
  const KeyText keys[] = {{"pic", std::string(path)}};
  return WriteSettingsKeys(keys);
}

bool SettingsStore::WriteLabelList(std::string_view file_name,
                                   const std::vector<std::string>& items) {
  // The list file is written anew: its encoding follows its items alone.
  EncodedTexts encoded = EncodeFileTexts(items, code_page_);
  // The preamble for the chosen encoding comes first, then every item with CR LF; an empty list
  // writes only the preamble.
  std::string bytes(FilePreamble(encoded.encoding));
  bytes += JoinLabelLines(encoded.texts);
  return files_.WriteAllAtomically(PathOf(file_name), bytes);
}

bool SettingsStore::SaveLabelLists(const std::vector<std::string>& next_items,
                                   const std::vector<std::string>& prev_items) {
  // The && skips the second write when the first fails, so "cb2.txt" is then left as it was.
  return WriteLabelList(kNextLabelsFileName, next_items) &&
         WriteLabelList(kPrevLabelsFileName, prev_items);
}

}  // namespace tovanel
