#include "settings/ini_document.h"

#include "base/text.h"

namespace tovanel {

namespace {

// The characters the profile functions skip around lines, names and values: the ASCII blanks
// and line-end controls and Ctrl+Z (an old end-of-file mark). None of them is ever the second
// byte of a double-byte ANSI character.
bool IsIniBlank(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0x1A;
}

std::string_view TrimIniBlanks(std::string_view text) {
  while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// One line as the profile functions see it.
struct LineView {
  enum class Kind { kBlank, kSection, kKey } kind = Kind::kBlank;
  std::string_view name;
  bool has_value = false;
  size_t value_begin = 0;  // offsets into the line's content
  size_t value_end = 0;
  size_t text_end = 0;  // end of the line without its trailing blanks
};

LineView ViewLine(std::string_view content) {
  LineView view;
  size_t begin = 0, end = content.size();
  while (begin < end && IsIniBlank(content[begin])) ++begin;
  while (end > begin && IsIniBlank(content[end - 1])) --end;
  view.text_end = end;
  if (begin == end) return view;
  if (content[begin] == '[') {
    size_t close = content.find(']', begin + 1);
    if (close < end) {
      view.kind = LineView::Kind::kSection;
      view.name = TrimIniBlanks(CutAtNul(content.substr(begin + 1, close - begin - 1)));
      return view;
    }
    // Without "]" the line is an ordinary key line.
  }
  view.kind = LineView::Kind::kKey;
  size_t equals = content.find('=', begin);
  size_t name_end = end;
  if (equals < end) {
    view.has_value = true;
    name_end = equals;
    while (name_end > begin && IsIniBlank(content[name_end - 1])) --name_end;
    size_t value_begin = equals + 1;
    while (value_begin < end && IsIniBlank(content[value_begin])) ++value_begin;
    view.value_begin = value_begin;
    view.value_end = end;
  }
  view.name = CutAtNul(content.substr(begin, name_end - begin));
  return view;
}

std::string ValueOf(std::string_view content, const LineView& view) {
  std::string_view value =
      CutAtNul(content.substr(view.value_begin, view.value_end - view.value_begin));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, IniDocument::kMaxValueBytes));
}

// The text to put after "=" so that reading gives `value` back.
std::string StoredForm(std::string_view value) {
  value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
  if (value.empty()) return {};
  bool blank_at_end = IsIniBlank(value.front()) || IsIniBlank(value.back());
  bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front();
  if (blank_at_end || quoted) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
  if (EncodingOfFile(bytes) == FileEncoding::kUtf8) {
    bom_ = kUtf8ByteOrderMark;
    bytes = TextOfFile(bytes);
  }
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines_.push_back({std::string(bytes.substr(pos)), ""});
      break;
    }
    size_t next = end + 1;
    if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    lines_.push_back(
        {std::string(bytes.substr(pos, end - pos)), std::string(bytes.substr(end, next - end))});
    pos = next;
  }
}

size_t IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    LineView view = ViewLine(lines_[i].content);
    if (view.kind == LineView::Kind::kSection && EqualsIgnoreAsciiCase(view.name, section))
      return i;
  }
  return std::string::npos;
}

size_t IniDocument::FindKey(size_t header, std::string_view key) const {
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    LineView view = ViewLine(lines_[i].content);
    if (view.kind == LineView::Kind::kSection) break;
    if (view.kind == LineView::Kind::kKey && EqualsIgnoreAsciiCase(view.name, key)) return i;
  }
  return std::string::npos;
}

size_t IniDocument::LastLineOfSection(size_t header) const {
  size_t last = header;
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    LineView view = ViewLine(lines_[i].content);
    if (view.kind == LineView::Kind::kSection) break;
    if (view.kind == LineView::Kind::kKey) last = i;
  }
  return last;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  size_t at = FindKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  LineView view = ViewLine(lines_[at].content);
  if (!view.has_value) return std::nullopt;
  return ValueOf(lines_[at].content, view);
}

void IniDocument::InsertLine(size_t after, std::string content) {
  if (lines_[after].end.empty()) lines_[after].end = "\r\n";
  lines_.insert(lines_.begin() + std::ptrdiff_t(after + 1), Line{std::move(content), "\r\n"});
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  std::string stored = StoredForm(value);
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    lines_.push_back(Line{"[" + std::string(section) + "]", "\r\n"});
    header = lines_.size() - 1;
  }
  size_t at = FindKey(header, key);
  if (at == std::string::npos) {
    InsertLine(LastLineOfSection(header), std::string(key) + "=" + stored);
    return;
  }
  // Keep the line's own spelling and spacing of the name; replace what follows "=".
  std::string& content = lines_[at].content;
  LineView view = ViewLine(content);
  if (view.has_value)
    content = content.substr(0, view.value_begin) + stored;
  else
    content = content.substr(0, view.text_end) + "=" + stored;
}

void IniDocument::ConvertToUtf8(const CodePage& code_page) {
  if (IsUtf8()) return;
  // Line ends are never part of a double-byte ANSI character, so each line converts alone.
  for (Line& line : lines_) line.content = code_page.AnsiToUtf8(line.content);
  bom_ = kUtf8ByteOrderMark;
  // Windows' own profile functions do not know the byte order mark: on the line of a section
  // header it hides that section from them. On a line of its own it hides nothing, and older
  // copies of the program and other programs still find every key (their values in UTF-8).
  if (lines_.empty() || ViewLine(lines_.front().content).kind == LineView::Kind::kSection)
    lines_.insert(lines_.begin(), Line{"", "\r\n"});
}

std::string IniDocument::Bytes() const {
  std::string out = bom_;
  for (const Line& line : lines_) out += line.content + line.end;
  return out;
}

}  // namespace tovanel
