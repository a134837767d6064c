/*
 * Checks ConnectOptionBox, which ties a check box to an outside option through a callback that
 * takes the state a click asks for and returns the state to show. Connecting only shows the given
 * state and attaches the click handler, without calling the callback. Each click calls the
 * callback once with the opposite of the shown state, and the box then shows the returned answer.
 * The fixture keeps one box and one FakeOption, so a single connection can serve several clicks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/option_box.h"

namespace tovanel::app {
namespace {

// The option outside the program: the state each click asked for, and what it answers.
struct FakeOption {
  std::vector<bool> asked;
  bool answer = false;
};

class OptionBoxTest : public ::testing::Test {
 protected:
  void Connect(bool shown_ticked) {
    ConnectOptionBox(box, shown_ticked, [this](bool ticked) {
      option.asked.push_back(ticked);
      return option.answer;
    });
  }
  ui::CheckBox box;
  FakeOption option;
};

TEST_F(OptionBoxTest, StartUpShowsTheOptionWithoutAskingIt) {
  for (bool ticked : {true, false}) {
    ui::CheckBox fresh;
    bool asked = false;
    // The lambda sets the flag and returns true, so any call made while connecting is caught.
    ConnectOptionBox(fresh, ticked, [&](bool) { return asked = true; });
    EXPECT_EQ(fresh.checked(), ticked);
    EXPECT_FALSE(asked) << "setting the box at start-up ran its click";
    EXPECT_TRUE(fresh.on_click.attached());
  }
}

TEST_F(OptionBoxTest, ClickAsksForTheNewStateAndShowsTheAnswer) {
  struct Case {
    bool shown, answer;
  };
  // Ticking that succeeds, ticking refused (no rights), clearing that succeeds, clearing the
  // user cancelled.
  for (Case c : {Case{false, true}, Case{false, false}, Case{true, false}, Case{true, true}}) {
    ui::CheckBox fresh;
    std::vector<bool> asked;
    ConnectOptionBox(fresh, c.shown, [&](bool ticked) {
      asked.push_back(ticked);
      return c.answer;
    });
    fresh.Click();
    ASSERT_EQ(asked.size(), 1u) << "the answer set the box with its handler attached";
    EXPECT_EQ(asked[0], !c.shown);
    EXPECT_EQ(fresh.checked(), c.answer);
  }
}

TEST_F(OptionBoxTest, HandlerStaysForTheNextClicks) {
  Connect(false);
  option.answer = true;
  box.Click();
  option.answer = false;
  box.Click();
  EXPECT_EQ(option.asked, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box.checked());
}

}  // namespace
}  // namespace tovanel::app
