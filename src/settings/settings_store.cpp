#include "settings/settings_store.h"

#include <optional>

#include "settings/ini_document.h"
#include "settings/ini_values.h"
#include "settings/label_list_file.h"
#include "settings/program_folder.h"

namespace tovanel {

namespace {

constexpr std::string_view kSection = "config";

// Converts between the program's UTF-8 and a settings file's own text: the ANSI code page, or
// UTF-8 for a file that carries the UTF-8 byte order mark.
class IniText {
 public:
  IniText(IniDocument& document, const CodePage& code_page)
      : document_(document), code_page_(code_page) {}

  std::optional<std::string> Raw(std::string_view key) const {
    return document_.Read(kSection, key);
  }
  std::string Text(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> raw = Raw(key);
    if (!raw) return std::string(fallback);
    return document_.IsUtf8() ? *raw : code_page_.AnsiToUtf8(*raw);
  }
  int Integer(std::string_view key, int fallback) const {
    std::optional<std::string> raw = Raw(key);
    return raw ? ReadIniInteger(*raw, fallback) : fallback;
  }
  bool Boolean(std::string_view key, bool fallback) const {
    std::optional<std::string> raw = Raw(key);
    return raw ? ReadIniBoolean(*raw, fallback) : fallback;
  }

  void SetText(std::string_view key, std::string_view utf8) {
    document_.Write(kSection, key,
                    document_.IsUtf8() ? std::string(utf8) : code_page_.Utf8ToAnsi(utf8));
  }
  void SetInteger(std::string_view key, int value) {
    document_.Write(kSection, key, FormatIniInteger(value));
  }
  void SetBoolean(std::string_view key, bool value) {
    document_.Write(kSection, key, FormatIniBoolean(value));
  }

 private:
  IniDocument& document_;
  const CodePage& code_page_;
};

}  // namespace

SettingsStore::SettingsStore(std::string program_folder, FilePort& files, const CodePage& code_page)
    : folder_(std::move(program_folder)), files_(files), code_page_(code_page) {}

LabelList SettingsStore::ReadLabelList(std::string_view file_name, LabelList built_in) const {
  FilePort::ReadResult file = files_.ReadAll(PathOf(file_name));
  if (!file.ok()) return built_in;
  LabelList list{{}, true};
  for (const std::string& line : SplitLabelLines(file.bytes))
    list.items.push_back(code_page_.AnsiToUtf8(line));
  return list;
}

StoredSettings SettingsStore::Load() const {
  StoredSettings s;
  s.next_labels = ReadLabelList(kNextLabelsFileName, s.next_labels);
  s.prev_labels = ReadLabelList(kPrevLabelsFileName, s.prev_labels);

  // A missing or unreadable settings file reads as an empty one: every key takes its default.
  FilePort::ReadResult file = files_.ReadAll(PathOf(kSettingsFileName));
  IniDocument document(file.ok() ? std::string_view(file.bytes) : std::string_view());
  IniText ini(document, code_page_);
  s.address_must_contain = ini.Text("s1", "");
  s.address_must_not_contain = ini.Text("s2", "");
  s.text_must_contain = ini.Text("s3", "");
  s.text_must_not_contain = ini.Text("s4", "");
  s.keep_expanded = ini.Boolean("fixed", false);
  s.keep_history = ini.Boolean("keephistory", false);
  s.find_similar = ini.Boolean("find", false);
  s.picture_path = ini.Text("pic", "");
  s.next_hotkey = ini.Text("hk1", "");
  s.prev_hotkey = ini.Text("hk2", "");
  s.pause_hotkey = ini.Text("hk3", "");
  s.browser_index = ini.Integer("ie", 0);
  s.next_label = ini.Text("cb1", kDefaultNextLabel);
  s.prev_label = ini.Text("cb2", kDefaultPrevLabel);
  return s;
}

template <typename Edit>
bool SettingsStore::RewriteSettingsFile(Edit edit) {
  const std::string path = PathOf(kSettingsFileName);
  FilePort::ReadResult file = files_.ReadAll(path);
  // A file that exists but cannot be read is left alone rather than replaced by one that has
  // lost everything this program does not own.
  if (file.status == FilePort::ReadStatus::kUnreadable) return false;
  IniDocument document(file.bytes);
  IniText ini(document, code_page_);
  edit(ini);
  return files_.WriteAllAtomically(path, document.Bytes());
}

bool SettingsStore::SaveSettingsFile(const StoredSettings& s) {
  return RewriteSettingsFile([&s](IniText& ini) {
    ini.SetText("cb1", s.next_label);
    ini.SetText("cb2", s.prev_label);
    ini.SetText("hk1", s.next_hotkey);
    ini.SetText("hk2", s.prev_hotkey);
    ini.SetText("hk3", s.pause_hotkey);
    ini.SetInteger("ie", s.browser_index);
    ini.SetText("s1", s.address_must_contain);
    ini.SetText("s2", s.address_must_not_contain);
    ini.SetText("s3", s.text_must_contain);
    ini.SetText("s4", s.text_must_not_contain);
    ini.SetBoolean("fixed", s.keep_expanded);
    ini.SetBoolean("keephistory", s.keep_history);
    ini.SetBoolean("find", s.find_similar);
  });
}

bool SettingsStore::SavePicturePath(std::string_view path) {
  return RewriteSettingsFile([path](IniText& ini) { ini.SetText("pic", path); });
}

bool SettingsStore::WriteLabelList(std::string_view file_name,
                                   const std::vector<std::string>& items) {
  std::vector<std::string> ansi;
  ansi.reserve(items.size());
  for (const std::string& item : items) ansi.push_back(code_page_.Utf8ToAnsi(item));
  return files_.WriteAllAtomically(PathOf(file_name), JoinLabelLines(ansi));
}

bool SettingsStore::SaveLabelLists(const std::vector<std::string>& next_items,
                                   const std::vector<std::string>& prev_items) {
  return WriteLabelList(kNextLabelsFileName, next_items) &&
         WriteLabelList(kPrevLabelsFileName, prev_items);
}

}  // namespace tovanel
