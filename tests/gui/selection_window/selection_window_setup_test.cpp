// The selection window's life: binding to a screen's show, opening an
// editor, the title and the list area beneath it, and the edit box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection_window_fixture.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

namespace mode = selection_mode;

using SelectionSetupTest = SelectionWindowTest;

TEST_F(SelectionSetupTest, AWindowNeverBoundToAScreenDoesNotOpen) {
  SelectionWindow unbound;
  unbound.open(3, mode::kGrid, "Crop", -1, -1);
  unbound.add_item("Corn");
  EXPECT_FALSE(unbound.is_open());
  EXPECT_EQ(unbound.row_count(), 0);
  EXPECT_EQ(unbound.window_id(), -1);
}

TEST_F(SelectionSetupTest, BindingToAShowClosesTheWindowAndForgetsItsRows) {
  open_with_rows(mode::kList, 4, "Field");
  window_.set_title_colours(kRed, kBlue);
  window_.init(43, probe_->widget(), {1, 51, 538, 400});
  EXPECT_EQ(window_.window_id(), 43);
  EXPECT_FALSE(window_.is_open());
  EXPECT_EQ(window_.mode(), mode::kClosed);
  EXPECT_EQ(window_.active_item(), 0);
  EXPECT_EQ(window_.row_count(), 0);
  EXPECT_EQ(window_.list_rect(), (Rect{1, 51, 538, 400}));
  EXPECT_FALSE(window_.title_box().has_text());
  EXPECT_EQ(window_.title_box().style(), 0);
  EXPECT_EQ(window_.title_box().rect(), (Rect{1, 51, 528, 40}));
  EXPECT_EQ(window_.value_box().rect(), (Rect{11, 93, 508, 40}));
}

TEST_F(SelectionSetupTest, OpeningLogsTheItemWithWindowDebugging) {
  window_.open(5, mode::kGrid, nullptr, -1, -1);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Active Setting"), 0);
  ScopedOption trace(opt::d_window, 1);
  window_.open(12, mode::kGrid, nullptr, -1, -1);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Active Setting 12"}));
}

TEST_F(SelectionSetupTest, TheTitleTakesABandFromTheListAndGivesItBack) {
  window_.open(5, mode::kGrid, "Select Hybrid", -1, -1);
  EXPECT_EQ(window_.list_rect(), (Rect{1, 93, 538, 386}));
  EXPECT_EQ(window_.message_lines(), 1);
  window_.set_message("Another title");
  EXPECT_EQ(window_.list_rect(), (Rect{1, 93, 538, 386}));
  window_.set_message("");
  EXPECT_EQ(window_.list_rect(), (Rect{1, 51, 538, 428}));
  window_.set_title_text("Shown over the list");
  EXPECT_EQ(window_.list_rect(), (Rect{1, 51, 538, 428}));
  EXPECT_STREQ(window_.title_box().text(), "Shown over the list");
  window_.open(5, mode::kGrid, "Two\nlines", -1, -1);
  EXPECT_EQ(window_.message_lines(), 2);
  window_.open(5, mode::kGrid, nullptr, -1, -1);
  EXPECT_EQ(window_.message_lines(), 0);
  EXPECT_EQ(window_.list_rect(), (Rect{1, 51, 538, 428}));
}

TEST_F(SelectionSetupTest, OpeningRestoresTheTitlesLookAndTheDefaults) {
  window_.open(5, mode::kGrid, "Crop", -1, -1);
  window_.set_title_colours(kRed, kBlue);
  EXPECT_EQ(window_.title_box().style(), 1);
  EXPECT_EQ(window_.title_box().border(), 1);
  EXPECT_EQ(window_.title_box().bg(), kRed);
  EXPECT_EQ(window_.title_box().fg(), kBlue);
  window_.set_highlight_colour(kGreen);
  window_.set_edit_text(10, "abc");
  window_.select_row(0);
  TextBox own_box;
  window_.set_edit_box(&own_box);
  window_.open(6, mode::kList, "Field", -1, -1);
  EXPECT_EQ(window_.title_box().style(), 0);
  EXPECT_EQ(window_.title_box().fg(), (RgbColor{1, 1, 1}));
  EXPECT_EQ(window_.highlight_colour(), (RgbColor{1, 1, 0}));
  EXPECT_EQ(window_.max_length(), -1);
  EXPECT_EQ(window_.edit_text(), "");
  EXPECT_EQ(window_.selected_row(), -1);
  EXPECT_EQ(window_.first_visible(), 0);
  EXPECT_EQ(window_.edit_box(), &window_.value_box());
  EXPECT_EQ(window_.active_item(), 6);
  EXPECT_EQ(window_.mode(), mode::kList);
}

TEST_F(SelectionSetupTest, TheEditBoxGrowsForTheTallKeyboardAndIsLeftAlignedOnceLaidOutAgain) {
  struct Step {
    int32_t mode;
    const char* message;
    Rect box;
    int halign;
  };
  const Step steps[] = {
      {mode::kKeyboard, "Name", {11, 93, 508, 40}, kAlignCentre},
      {mode::kKeyboardTall, "Notes", {11, 93, 508, 120}, kAlignLeft},
      {mode::kKeyboardTall, nullptr, {11, 58, 508, 154}, kAlignLeft},
      {mode::kNumberPad, "Rate", {11, 93, 508, 40}, kAlignLeft},
      {mode::kNumberPad, nullptr, {11, 93, 508, 40}, kAlignLeft},
  };
  for (const Step& s : steps) {
    window_.open(5, s.mode, s.message, -1, -1);
    EXPECT_EQ(window_.value_box().rect(), s.box) << s.mode;
    EXPECT_EQ(window_.value_box().halign(), s.halign) << s.mode;
  }
  window_.init(42, probe_->widget(), kConfigContent);
  EXPECT_EQ(window_.value_box().halign(), kAlignCentre);
}

TEST_F(SelectionSetupTest, TheTypedTextShowsInTheEditBoxTheScreenChose) {
  window_.open(5, mode::kKeyboard, "Name", -1, -1);
  TextBox own_box;
  window_.set_edit_box(&own_box);
  window_.set_edit_text(20, "Home Farm");
  EXPECT_STREQ(own_box.text(), "Home Farm");
  EXPECT_FALSE(window_.value_box().has_text());
  window_.set_edit_box(nullptr);
  EXPECT_EQ(window_.edit_box(), &window_.value_box());
}

}  // namespace
}  // namespace Gui::test
