#include "app/label_list_editor.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace tovanel::app {
namespace {

using Lines = std::vector<std::string>;

TEST(MemoLines, SplitAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},      // a line end at the very end adds nothing
      {"a\n\n", {"a", ""}},  // ...but the one before it ends an empty line
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two line ends
  };
  for (const auto& c : cases) EXPECT_EQ(SplitMemoLines(c.text), c.lines) << c.text;
  EXPECT_EQ(JoinMemoLines({"b", "", "a"}), "b\r\n\r\na\r\n");
  EXPECT_EQ(JoinMemoLines({}), "");
}

// Confirming the editor: the lines come back sorted ignoring case, with exact neighbours removed.
TEST(LabelListEditor, OkSortsAndRemovesExactDuplicates) {
  AsciiCaseInsensitiveCollation collation;
  struct Case {
    std::string typed;
    std::string confirmed;
  } cases[] = {
      {"next\r\nb\r\nnext", "b\r\nnext\r\n"},    // first and third equal: two remain
      {"Next\r\nnext", "Next\r\nnext\r\n"},      // differ only in case: both stay
      {"x\r\n\r\n\r\n\r\ny", "\r\nx\r\ny\r\n"},  // three empty lines: one, on top
      {"", ""},                                  // an empty text is accepted
      {"c\rB\na", "a\r\nB\r\nc\r\n"},
      {"下一页\r\n下一页\r\n后页", "下一页\r\n后页\r\n"},
  };
  for (const auto& c : cases) {
    LabelListEditor editor(collation);
    editor.memo = c.typed;
    editor.OnOkClicked();
    EXPECT_EQ(editor.memo, c.confirmed) << c.typed;
    EXPECT_EQ(editor.result(), ModalResult::kOk);
  }
}

// A platform order that calls letters of either case equal, as CompareString with
// NORM_IGNORECASE does: exact duplicates must still meet, wherever the sort leaves them.
class CaseBlindCollation final : public Collation {
 public:
  int Compare(std::string_view a, std::string_view b) const override {
    return AsciiLower(a).compare(AsciiLower(b));
  }
};

TEST(LabelListEditor, ExactDuplicatesMeetEvenWhenThePlatformCallsCasesEqual) {
  CaseBlindCollation collation;
  LabelListEditor editor(collation);
  editor.memo = "Next\r\nnext\r\nNext\r\nnext\r\nA";
  editor.OnOkClicked();
  EXPECT_EQ(editor.memo, "A\r\nNext\r\nnext\r\n");
}

TEST(LabelListEditor, CancelAndFrameCloseGiveCancel) {
  AsciiCaseInsensitiveCollation collation;
  LabelListEditor cancelled(collation);
  EXPECT_FALSE(cancelled.closed());
  cancelled.OnCancelClicked();
  EXPECT_EQ(cancelled.result(), ModalResult::kCancel);

  LabelListEditor framed(collation);
  framed.OnClosing();
  EXPECT_EQ(framed.result(), ModalResult::kCancel);

  LabelListEditor confirmed(collation);  // closing after OK keeps OK
  confirmed.OnOkClicked();
  confirmed.OnClosing();
  EXPECT_EQ(confirmed.result(), ModalResult::kOk);
}

// A dialog host that stands in for the user: it shows what the editor received and types.
class ScriptedDialog final : public LabelListDialogHost {
 public:
  std::string shown;
  std::string typed;
  bool press_ok = true;
  ModalResult ShowModal(LabelListEditor& editor) override {
    shown = editor.memo;
    editor.memo = typed;
    if (press_ok)
      editor.OnOkClicked();
    else
      editor.OnClosing();
    return editor.result();
  }
};

struct LabelBox {
  AsciiCaseInsensitiveCollation collation;
  ui::ComboBox box{collation};
  LabelBox(Lines items, std::string text) {
    box.SetItems(std::move(items));
    box.SetSorted(true);
    box.SetText(std::move(text));
  }
};

TEST(EditLabelList, OkReplacesTheListAndKeepsTheActiveLabel) {
  LabelBox next_labels({"下一页", "Next"}, "下一页");
  ScriptedDialog dialog;
  dialog.typed = "more\r\nafter\r\n";  // the active label is removed from the list
  EditLabelList(next_labels.box, dialog, next_labels.collation);
  EXPECT_EQ(dialog.shown, "Next\r\n下一页\r\n");
  EXPECT_EQ(next_labels.box.items(), (Lines{"after", "more"}));
  EXPECT_EQ(next_labels.box.text(), "下一页");
  EXPECT_TRUE(next_labels.box.sorted());
  next_labels.box.AddItem("middle");  // later additions still take their sorted place
  EXPECT_EQ(next_labels.box.items(), (Lines{"after", "middle", "more"}));
}

TEST(EditLabelList, EmptyTextEmptiesTheListOnly) {
  LabelBox previous_labels({"上一页"}, "上一页");
  ScriptedDialog dialog;
  EditLabelList(previous_labels.box, dialog, previous_labels.collation);
  EXPECT_TRUE(previous_labels.box.items().empty());
  EXPECT_EQ(previous_labels.box.text(), "上一页");
}

TEST(EditLabelList, CancelAfterEditingLeavesTheListUnchanged) {
  LabelBox next_labels({"b", "a"}, "a");
  ScriptedDialog dialog;
  dialog.typed = "zzz";
  dialog.press_ok = false;
  EditLabelList(next_labels.box, dialog, next_labels.collation);
  EXPECT_EQ(next_labels.box.items(), (Lines{"a", "b"}));
}

}  // namespace
}  // namespace tovanel::app
