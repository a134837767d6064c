#include "app/label_list_editor.h"

#include <algorithm>

namespace tovanel::app {

std::vector<std::string> SplitMemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinMemoLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void LabelListEditor::OnOkClicked() {
  std::vector<std::string> lines = SplitMemoLines(memo);
  // The platform's comparison calls "Next" and "next" equal. Lines it calls equal are further
  // ordered by their bytes so that exact duplicates always end up side by side: otherwise
  // "Next, next, Next" would keep both copies of "Next", depending on where the sort left them.
  std::sort(lines.begin(), lines.end(), [this](const std::string& a, const std::string& b) {
    int c = collation_->Compare(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  memo = JoinMemoLines(lines);
  result_ = ModalResult::kOk;
}

void EditLabelList(ui::ComboBox& box, LabelListDialogHost& host, const Collation& collation) {
  LabelListEditor editor(collation);
  editor.memo = JoinMemoLines(box.items());
  if (host.ShowModal(editor) != ModalResult::kOk) return;
  // Emptying and refilling the list leaves the edit text (the active label) as it is.
  box.ClearItems();
  for (auto& line : SplitMemoLines(editor.memo)) box.AddItem(std::move(line));
}

}  // namespace tovanel::app
