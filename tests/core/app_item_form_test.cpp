#include "app/item_form.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace tovanel::app {
namespace {

using Lines = std::vector<std::string>;

TEST(MemoLines, SplitAtEveryKindOfLineEnd) {
  struct Case { std::string text; Lines lines; } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},             // a line end at the very end adds nothing
      {"a\n\n", {"a", ""}},         // ...but the one before it ends an empty line
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},   // LF then CR is two line ends
  };
  for (const auto& c : cases) EXPECT_EQ(SplitMemoLines(c.text), c.lines) << c.text;
  EXPECT_EQ(JoinMemoLines({"b", "", "a"}), "b\r\n\r\na\r\n");
  EXPECT_EQ(JoinMemoLines({}), "");
}

// Confirming the editor: the lines come back sorted ignoring case, with exact neighbours removed.
TEST(TfrmItem, OkSortsAndRemovesExactDuplicates) {
  AsciiCaseInsensitiveCollation collation;
  struct Case { std::string typed; std::string confirmed; } cases[] = {
      {"next\r\nb\r\nnext", "b\r\nnext\r\n"},               // first and third equal: two remain
      {"Next\r\nnext", "Next\r\nnext\r\n"},                 // differ only in case: both stay
      {"x\r\n\r\n\r\n\r\ny", "\r\nx\r\ny\r\n"},             // three empty lines: one, on top
      {"", ""},                                             // an empty text is accepted
      {"c\rB\na", "a\r\nB\r\nc\r\n"},
      {"下一页\r\n下一页\r\n后页", "下一页\r\n后页\r\n"},
  };
  for (const auto& c : cases) {
    TfrmItem form(collation);
    form.memo = c.typed;
    form.SpeedButton1Click();
    EXPECT_EQ(form.memo, c.confirmed) << c.typed;
    EXPECT_EQ(form.result(), ModalResult::kOk);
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

TEST(TfrmItem, ExactDuplicatesMeetEvenWhenThePlatformCallsCasesEqual) {
  CaseBlindCollation collation;
  TfrmItem form(collation);
  form.memo = "Next\r\nnext\r\nNext\r\nnext\r\nA";
  form.SpeedButton1Click();
  EXPECT_EQ(form.memo, "A\r\nNext\r\nnext\r\n");
}

TEST(TfrmItem, CancelAndFrameCloseGiveCancel) {
  AsciiCaseInsensitiveCollation collation;
  TfrmItem cancelled(collation);
  EXPECT_FALSE(cancelled.closed());
  cancelled.SpeedButton2Click();
  EXPECT_EQ(cancelled.result(), ModalResult::kCancel);

  TfrmItem framed(collation);
  framed.FormClose();
  EXPECT_EQ(framed.result(), ModalResult::kCancel);

  TfrmItem confirmed(collation);  // closing after OK keeps OK
  confirmed.SpeedButton1Click();
  confirmed.FormClose();
  EXPECT_EQ(confirmed.result(), ModalResult::kOk);
}

// A dialog host that stands in for the user: it shows what the editor received and types.
class ScriptedDialog final : public ItemDialogHost {
 public:
  std::string shown;
  std::string typed;
  bool press_ok = true;
  ModalResult ShowModal(TfrmItem& form) override {
    shown = form.memo;
    form.memo = typed;
    if (press_ok) form.SpeedButton1Click();
    else form.FormClose();
    return form.result();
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
  LabelBox cb1({"下一页", "Next"}, "下一页");
  ScriptedDialog dialog;
  dialog.typed = "more\r\nafter\r\n";  // the active label is removed from the list
  EditLabelList(cb1.box, dialog, cb1.collation);
  EXPECT_EQ(dialog.shown, "Next\r\n下一页\r\n");
  EXPECT_EQ(cb1.box.items(), (Lines{"after", "more"}));
  EXPECT_EQ(cb1.box.text(), "下一页");
  EXPECT_TRUE(cb1.box.sorted());
  cb1.box.AddItem("middle");  // later additions still take their sorted place
  EXPECT_EQ(cb1.box.items(), (Lines{"after", "middle", "more"}));
}

TEST(EditLabelList, EmptyTextEmptiesTheListOnly) {
  LabelBox cb2({"上一页"}, "上一页");
  ScriptedDialog dialog;
  EditLabelList(cb2.box, dialog, cb2.collation);
  EXPECT_TRUE(cb2.box.items().empty());
  EXPECT_EQ(cb2.box.text(), "上一页");
}

TEST(EditLabelList, CancelAfterEditingLeavesTheListUnchanged) {
  LabelBox cb1({"b", "a"}, "a");
  ScriptedDialog dialog;
  dialog.typed = "zzz";
  dialog.press_ok = false;
  EditLabelList(cb1.box, dialog, cb1.collation);
  EXPECT_EQ(cb1.box.items(), (Lines{"a", "b"}));
}

}  // namespace
}  // namespace tovanel::app
