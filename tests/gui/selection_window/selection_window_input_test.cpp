// Touches, arrows and keys on the selection window, and what the screen's
// navigation cells show for them.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "options/options.h"
#include "selection_window_fixture.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

namespace mode = selection_mode;

using SelectionInputTest = SelectionWindowTest;

// The fixture's grid buttons are touched at the rectangles place_of gives, so the test checks that
// hit testing and layout agree, not that the layout has particular coordinates.
TEST_F(SelectionInputTest, ATouchOnAButtonReportsItsRow) {
  open_with_rows(mode::kGrid, 5, "Choose");
  draw();
  for (int32_t row = 0; row < 5; ++row) {
    const GdkEventButton touch = release_at(window_.place_of(row));
    EXPECT_EQ(window_.row_at(&touch), row);
  }
  // Edges count; the gap between two buttons does not.
  const Rect first = window_.place_of(0);
  // A point at x + w, y + h lies one step past the last pixel of the button, and still belongs to
  // it because both far edges are inclusive. Three pixels further right is already no row.
  GdkEventButton edge = button_event(GDK_BUTTON_RELEASE, first.x + first.w, first.y + first.h);
  EXPECT_EQ(window_.row_at(&edge), 0);
  GdkEventButton gap = button_event(GDK_BUTTON_RELEASE, first.x + first.w + 3, first.y + 10);
  EXPECT_EQ(window_.row_at(&gap), -1);
  // A grid touch is only reported through the return value. It leaves the selection at -1, unlike
  // a touch in a table.
  EXPECT_EQ(window_.selected_row(), -1);
}

TEST_F(SelectionInputTest, MultipleChoiceTouchesToggleTheCheckMarkAndReportNoRow) {
  for (const int32_t m : {mode::kGridMultiple, mode::kGridTinyMultiple}) {
    SCOPED_TRACE(testing::Message() << "mode " << m);
    open_with_rows(m, 6);
    draw();
    const GdkEventButton touch = release_at(window_.place_of(4));
    // Opening and drawing may have asked for redraws already. Taking the area here discards them,
    // so the later check sees only what the touch caused.
    probe_->take_area();
    EXPECT_EQ(window_.row_at(&touch), -1);
    EXPECT_TRUE(window_.has_check_mark(4));
    const Rect hit = window_.place_of(4);
    // The redraw covers the button grown by one pixel on each side, hence 1 less for the corner
    // and 2 more for the size.
    EXPECT_EQ(probe_->take_area(), (Rect{hit.x - 1, hit.y - 1, hit.w + 2, hit.h + 2}));
    // The same event is sent a second time to show that the mark toggles: the first touch sets it,
    // the second clears it, and both answer -1.
    EXPECT_EQ(window_.row_at(&touch), -1);
    EXPECT_FALSE(window_.has_check_mark(4));
  }
}

TEST_F(SelectionInputTest, ATouchOnATableRowSelectsItAndRedrawsBothRows) {
  open_with_rows(mode::kList, 20);
  window_.select_row(2);
  draw();
  const Rect old_band = window_.place_of(2);
  const Rect new_band = window_.place_of(5);
  probe_->take_area();
  const GdkEventButton touch = release_at(new_band);
  EXPECT_EQ(window_.row_at(&touch), 5);
  EXPECT_EQ(window_.selected_row(), 5);
  // One area must cover both the band losing the highlight and the band gaining it, plus a pixel
  // all round. Rows 2 to 5 are four bands of 32 pixels, so it is 4 * 32 + 2 = 130 high.
  EXPECT_EQ(probe_->take_area(),
            (Rect{old_band.x - 1, old_band.y - 1, old_band.w + 2, new_band.y + new_band.h - old_band.y + 2}));
}

// Fills the open window with rows "Row 0" ... valued 100 + i, as a screen
// refills a list.
void refill(SelectionWindow& window, int rows) {
  // Only the rows are replaced. The window is not opened again, so its mode and active item stay
  // as they were, which is what makes this differ from open_with_rows.
  window.clear_rows();
  for (int i = 0; i < rows; ++i) window.add_item(100 + i, ("Row " + std::to_string(i)).c_str(), nullptr, 0,
                                                 kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

TEST_F(SelectionInputTest, ATouchAfterTheListChangesFindsTheRowBeforeTheNextDrawing) {
  // Twelve buttons fill the 538 x 428 list in 3 x 4 cells of 174 x 88; the
  // tenth place is the first of the fourth line. Thirteen bands of 32
  // pixels fill it in the table modes.
  constexpr Rect kTenthButton{14, 357, 164, 78};
  constexpr Rect kTenthBand{1, 51 + 9 * 32, 538, 32};
  struct Case {
    const char* change;
    // This field may share its name with the namespace alias: a name before :: is looked up only
    // among namespaces and types, so mode::kList still finds the alias.
    int32_t mode;
    int shown_rows;
    std::function<void(SelectionWindow&)> apply;
    Rect touched;
    int32_t row;
  };
  // Each expected row is the first visible row plus 9, as the touch is on the tenth place. A page
  // down gives 12 + 9 = 21 in the grid and 13 + 9 = 22 in the table. With 40 buttons the last page
  // starts on a whole line, at 30, so row 39 is in the tenth place.
  const Case cases[] = {
      {"refill 3 to 12", mode::kGrid, 3, [](SelectionWindow& w) { refill(w, 12); }, kTenthButton, 9},
      {"next page", mode::kGrid, 30, [](SelectionWindow& w) { w.scroll(true, true); }, kTenthButton, 21},
      {"refill to 40, last page", mode::kGrid, 3,
       [](SelectionWindow& w) {
         refill(w, 40);
         w.select_row(39);
       },
       kTenthButton, 39},
      {"table refill 3 to 12", mode::kList, 3, [](SelectionWindow& w) { refill(w, 12); }, kTenthBand, 9},
      {"table next page", mode::kList, 40, [](SelectionWindow& w) { w.scroll(true, true); }, kTenthBand, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    open_with_rows(c.mode, c.shown_rows);
    draw();
    // The change comes after a drawing and no drawing follows it before the touch, so row_at has
    // to work from the new rows or page and not from the places last painted. The touch uses a
    // fixed rectangle so that place_of is not called first.
    c.apply(window_);
    const GdkEventButton touch = release_at(c.touched);
    EXPECT_EQ(window_.row_at(&touch), c.row);
    // The next drawing paints that row where it was touched.
    draw();
    EXPECT_EQ(window_.place_of(c.row), c.touched);
    // A touched table row is selected.
    EXPECT_EQ(at(c.touched.x + 3, c.touched.y + 5), c.mode == mode::kList ? kSelectedBandPixel : kButtonFace);
    EXPECT_EQ(window_.text_at(c.row, 0), "Row " + std::to_string(c.row));
  }
}

TEST_F(SelectionInputTest, ATableTouchedBeforeItsFirstDrawingKeepsThePageTouched) {
  open_with_rows(mode::kList, 40);
  window_.select_row(30);
  // Row 30 is placed mid-page: rows 24 to 36.
  const GdkEventButton touch = release_at(window_.place_of(25));
  // Selecting row 25 by touch must not centre the page again. Row 30 was centred as 30 - 6 = 24,
  // and doing the same for row 25 would start the page at 19 and move the row away from the point
  // touched.
  EXPECT_EQ(window_.row_at(&touch), 25);
  draw();
  EXPECT_EQ(window_.first_visible(), 24);
  EXPECT_EQ(window_.selected_row(), 25);
}

TEST_F(SelectionInputTest, KeyboardModesAnswerNoRow) {
  open_with_rows(mode::kGrid, 5);
  draw();
  // The point is worked out while the grid is still open, because place_of gives an empty
  // rectangle once a keyboard mode is open.
  const GdkEventButton touch = release_at(window_.place_of(1));
  window_.open(7, mode::kKeyboard, nullptr, -1, -1);
  EXPECT_EQ(window_.row_at(&touch), -1);
  EXPECT_TRUE(window_.place_of(1).empty());
}

TEST_F(SelectionInputTest, ThePointIsInsideTheOpenWindowEdgesIncluded) {
  struct Case {
    double x;
    double y;
    bool inside;
  };
  // The window spans x 1 to 539 and y 51 to 479. The half-pixel points show that coordinates are
  // compared as fractions: 539.5 cut down to 539 would wrongly count as inside.
  const Case cases[] = {{1, 51, true},       {539, 479, true}, {0.5, 100, false},
                        {539.5, 100, false}, {100, 50, false}, {100, 479.5, false}};
  open_with_rows(mode::kGrid, 2);
  for (const Case& c : cases) {
    const GdkEventButton event = button_event(GDK_BUTTON_RELEASE, c.x, c.y);
    EXPECT_EQ(window_.contains(&event), c.inside) << c.x << "," << c.y;
  }
  // The point tested next is well within the area used above, so only the closed mode can make the
  // answer false.
  window_.open(7, mode::kClosed, nullptr, -1, -1);
  const GdkEventButton middle = button_event(GDK_BUTTON_RELEASE, 200, 200);
  EXPECT_FALSE(window_.contains(&middle));
}

TEST_F(SelectionInputTest, GridArrowsMoveByARowOfButtonsOrAPageAndStopAtTheLastPage) {
  open_with_rows(mode::kGrid, 30, "Choose");
  draw();
  ASSERT_EQ(window_.page_size(), 12);
  struct Step {
    bool down;
    bool by_page;
    int32_t first_visible;
    bool can_up;
    bool can_down;
  };
  // An arrow moves 3 buttons and a page moves 12, held between 0 and 30 - 12 = 18. So the first
  // visible row goes 0, 3, 15, then 18 instead of 27, stays at 18, and comes back by 6 and 3 to 0
  // instead of -9.
  const Step steps[] = {
      {true, false, 3, true, true},   {true, true, 15, true, true}, {true, true, 18, true, false},
      {true, false, 18, true, false}, {false, true, 6, true, true}, {false, false, 3, true, true},
      {false, true, 0, false, true},
  };
  EXPECT_FALSE(window_.can_scroll_up());
  EXPECT_TRUE(window_.can_scroll_down());
  for (const Step& s : steps) {
    // The answer is 1 even when the list is already at its end and nothing moves: it says that the
    // window took the arrow, not that it scrolled.
    EXPECT_EQ(window_.scroll(s.down, s.by_page), 1);
    EXPECT_EQ(window_.first_visible(), s.first_visible);
    EXPECT_EQ(window_.can_scroll_up(), s.can_up) << s.first_visible;
    EXPECT_EQ(window_.can_scroll_down(), s.can_down) << s.first_visible;
    EXPECT_EQ(window_.up_style(), s.can_up ? 8 : 0);
    EXPECT_EQ(window_.down_style(), s.can_down ? 8 : 0);
  }
}

TEST_F(SelectionInputTest, TableArrowsMoveTheSelectionWithinTheList) {
  open_with_rows(mode::kList, 30);
  window_.select_row(0);
  draw();
  ASSERT_EQ(window_.page_size(), 13);
  struct Step {
    bool down;
    bool by_page;
    int32_t selected;
    int32_t first_visible;
  };
  // Paging down selects the top row of the new page, and paging up selects the bottom one. From 0
  // the page starts at 13, then at 17 (30 - 13) instead of 26. Going up from 17 it starts at 4,
  // selecting 4 + 12 = 16, then at 0, selecting 12. Single arrows move only the selection while it
  // stays on the page.
  const Step steps[] = {
      {true, false, 1, 0},   {true, true, 13, 13}, {true, true, 17, 17}, {true, true, 17, 17},
      {true, false, 18, 17}, {false, true, 16, 4}, {false, true, 12, 0}, {false, false, 11, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "to " << s.selected);
    EXPECT_EQ(window_.scroll(s.down, s.by_page), 1);
    EXPECT_EQ(window_.selected_row(), s.selected);
    EXPECT_EQ(window_.first_visible(), s.first_visible);
  }
  window_.select_last();
  draw();
  EXPECT_EQ(window_.first_visible(), 17);
  // Down on the last row is still taken, but selection and page stay put; the selection does not
  // wrap round to row 0.
  EXPECT_EQ(window_.scroll(true, false), 1);
  EXPECT_EQ(window_.selected_row(), 29);
  EXPECT_EQ(window_.first_visible(), 17);
  EXPECT_FALSE(window_.can_scroll_down());
  EXPECT_TRUE(window_.can_scroll_up());
}

TEST_F(SelectionInputTest, TinyGridsAndKeyboardsLeaveTheArrowsToTheScreen) {
  for (const int32_t m : {mode::kGridTiny, mode::kGridTinyMultiple, mode::kKeyboard, mode::kKeyboardTall,
                          mode::kNumberPad, mode::kDigitPad, mode::kClosed}) {
    open_with_rows(m, 60);
    draw();
    // An answer of 0 tells the caller that the arrow was not used here, in contrast to the 1 that
    // grids and tables give even at their ends.
    EXPECT_EQ(window_.scroll(true, false), 0) << m;
    EXPECT_EQ(window_.scroll(true, true), 0) << m;
    EXPECT_EQ(window_.first_visible(), 0) << m;
    EXPECT_FALSE(window_.can_scroll_down()) << m;
    EXPECT_FALSE(window_.can_scroll_up()) << m;
  }
}

TEST_F(SelectionInputTest, TilePickersScrollByTheirFixedPages) {
  struct Case {
    int32_t mode;
    int rows;
    bool can_down;
  };
  // Each mode is tried with exactly one full page and with one row more, which pins the page sizes
  // at 20, 15, 4, 6 and 9. Nothing is drawn, so can_scroll_down must not depend on a drawing.
  const Case cases[] = {{mode::kGridSmall, 20, false}, {mode::kGridSmall, 21, true},  {mode::kTilesSmall, 15, false},
                        {mode::kTilesSmall, 16, true}, {mode::kTilesLarge, 4, false}, {mode::kTilesLarge, 5, true},
                        {mode::kTilesWide, 6, false},  {mode::kTilesWide, 7, true},   {mode::kTilesMedium, 9, false},
                        {mode::kTilesMedium, 10, true}};
  for (const Case& c : cases) {
    open_with_rows(c.mode, c.rows);
    EXPECT_EQ(window_.can_scroll_down(), c.can_down) << c.mode << " with " << c.rows;
  }
}

TEST_F(SelectionInputTest, NothingScrollsWithoutAnActiveItem) {
  window_.open(-1, mode::kGrid, nullptr, -1, -1);
  // Thirty rows are more than the twelve a grid page holds, so the arrows would be available if
  // the window had been opened with an item other than -1.
  for (int i = 0; i < 30; ++i) window_.add_item("Item");
  draw();
  window_.scroll(true, true);
  EXPECT_FALSE(window_.can_scroll_up());
  EXPECT_FALSE(window_.can_scroll_down());
  EXPECT_EQ(window_.enter_style(), 0);
}

TEST_F(SelectionInputTest, EnterIsLitInTheModesThatTakeEnter) {
  for (int32_t m = 1; m <= 17; ++m) {
    window_.open(2, m, nullptr, -1, -1);
    // No rows are added and nothing is drawn: the style follows from the mode alone once an item
    // is active.
    const bool lit = m == 5 || (m >= 11 && m <= 15) || m == 17;
    EXPECT_EQ(window_.enter_style(), lit ? 8 : 0) << m;
  }
}

TEST_F(SelectionInputTest, RoutingFlagsAreSetAndClearedForTheScreen) {
  window_.set_enter_to_screen(1);
  window_.set_up_to_screen(1);
  window_.set_down_to_screen(1);
  window_.set_arrows_scroll_screen();
  EXPECT_EQ(window_.enter_to_screen() + window_.up_to_screen() + window_.down_to_screen(), 3);
  window_.clear_routing_flags();
  EXPECT_EQ(window_.enter_to_screen() + window_.up_to_screen() + window_.down_to_screen(), 0);
  // Clearing the routing flags resets the three flags above but not this one, which lasts until
  // the window is initialised again.
  EXPECT_EQ(window_.arrows_scroll_screen(), 1);
  window_.init(42, probe_->widget(), kConfigContent);
  EXPECT_EQ(window_.arrows_scroll_screen(), 0);
}

// A press in the middle of the drawn number-pad key that types `typed`.
GdkEventButton number_key(std::string_view typed) {
  for (const KeyboardKey& key : number_pad_keys()) {
    if (typed == key.typed) return button_event(GDK_BUTTON_PRESS, key.hit_x + key.hit_w / 2, key.hit_y + key.hit_h / 2);
  }
  // ADD_FAILURE records the failure and carries on, which a function returning a value needs,
  // since the fatal assertions only work in void functions. The zeroed event returned after it is
  // not a button press.
  ADD_FAILURE() << "no key " << typed;
  return {};
}

TEST_F(SelectionInputTest, TheFirstKeyReplacesTheStartingTextAndLaterKeysExtendIt) {
  window_.open(7, mode::kNumberPad, "Population", -1, -1);
  window_.set_edit_text(-1, "34000");
  draw();
  GdkEventButton seven = number_key("7");
  GdkEventButton eight = number_key("8");
  // A press on a key answers -1 like a touch on no row, so the typed text has to be read from the
  // window. The first key gives "7", not "340007", and the second extends it to "78".
  EXPECT_EQ(window_.press(probe_->widget(), &seven), -1);
  EXPECT_EQ(window_.edit_text(), "7");
  EXPECT_EQ(window_.press(probe_->widget(), &eight), -1);
  EXPECT_EQ(window_.selected_text(), "78");
  ASSERT_NE(window_.edit_box()->text(), nullptr);
  EXPECT_STREQ(window_.edit_box()->text(), "78");
  // Double clicks are not key presses.
  GdkEventButton twice = seven;
  // GDK sends this event in addition to the ordinary presses of a double click, so typing on it
  // would add an extra character.
  twice.type = GDK_2BUTTON_PRESS;
  window_.press(probe_->widget(), &twice);
  EXPECT_EQ(window_.edit_text(), "78");
  // The pad lies below the edit box.
  EXPECT_GE(seven.y, 131);
}

TEST_F(SelectionInputTest, PressesOutsideTheKeyboardModesTypeNothing) {
  window_.open(7, mode::kNumberPad, nullptr, -1, -1);
  draw();
  // The key's position is taken while the pad is open and then pressed with a grid in its place.
  // Had the press typed anything, the text would no longer be "5".
  GdkEventButton press = number_key("7");
  open_with_rows(mode::kGrid, 3);
  window_.set_edit_text(-1, "5");
  draw();
  EXPECT_EQ(window_.press(probe_->widget(), &press), -1);
  EXPECT_EQ(window_.edit_text(), "5");
}

// The event only borrows the text, so the string must outlive it, as the literals passed here do.
// The cast is needed because GDK's field is not const, and the length leaves out the terminating
// null.
GdkEventKey typed_key_event(guint keyval, const char* text) {
  GdkEventKey event{};
  event.type = GDK_KEY_PRESS;
  event.keyval = keyval;
  event.string = const_cast<gchar*>(text);
  event.length = static_cast<gint>(std::char_traits<char>::length(text));
  return event;
}

TEST_F(SelectionInputTest, TypingStopsAtTheLongestTextAllowed) {
  window_.open(7, mode::kKeyboard, "Field name", -1, -1);
  window_.set_edit_text(32, "");
  GdkEventKey x = typed_key_event(GDK_x, "x");
  // The limit is 32, so the last 8 of the 40 keys add nothing. They still answer 1, which keeps
  // them from being handled as keys the window did not want.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(window_.key_press(probe_->widget(), &x), 1);
  EXPECT_EQ(window_.edit_text(), std::string(32, 'x'));
  GdkEventKey back = typed_key_event(GDK_BackSpace, "\b");
  EXPECT_EQ(window_.key_press(probe_->widget(), &back), 1);
  EXPECT_EQ(window_.edit_text().size(), 31U);
  GdkEventKey enter = typed_key_event(GDK_Return, "\r");
  // Return answers 0 in a keyboard mode, leaving it to the caller, whereas BackSpace is taken and
  // edits the text.
  EXPECT_EQ(window_.key_press(probe_->widget(), &enter), 0);
}

TEST_F(SelectionInputTest, AKeyTheKeyboardLeavesDoesNotEndTheReplacingOfTheText) {
  window_.open(7, mode::kDigitPad, nullptr, -1, -1);
  window_.set_edit_text(-1, "12");
  GdkEventKey enter = typed_key_event(GDK_Return, "\r");
  // Enter is not taken, so the next key must still replace "12". If it had ended the replacing,
  // the two nines would give "1299" instead of "99".
  EXPECT_EQ(window_.key_press(probe_->widget(), &enter), 0);
  GdkEventKey nine = typed_key_event(GDK_9, "9");
  EXPECT_EQ(window_.key_press(probe_->widget(), &nine), 1);
  EXPECT_EQ(window_.key_press(probe_->widget(), &nine), 1);
  EXPECT_EQ(window_.edit_text(), "99");
}

TEST_F(SelectionInputTest, KeysOutsideTheKeyboardModesAreNotTaken) {
  open_with_rows(mode::kList, 3);
  GdkEventKey nine = typed_key_event(GDK_9, "9");
  EXPECT_EQ(window_.key_press(probe_->widget(), &nine), 0);
  EXPECT_EQ(window_.edit_text(), "");
}

// The edit text lines logged since the last call.
std::vector<std::string> edit_text_lines() {
  std::vector<std::string> lines;
  for (const std::string& line : take_log_line_texts()) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test that does not scan the whole line.
    if (line.rfind("Edit text: ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

TEST_F(SelectionInputTest, WithTheWindowOptionEachChangeOfAKeyboardsTextIsLogged) {
  const ScopedOption logged(opt::d_window, 1);
  // The result is dropped on purpose: it clears out lines logged earlier, so the list compared
  // below starts with the opening of the window.
  edit_text_lines();
  window_.open(7, mode::kNumberPad, "Population", -1, -1);
  window_.set_edit_text(-1, "34000");
  GdkEventButton seven = number_key("7");
  window_.press(probe_->widget(), &seven);
  GdkEventKey eight = typed_key_event(GDK_8, "8");
  window_.key_press(probe_->widget(), &eight);
  GdkEventKey back = typed_key_event(GDK_BackSpace, "\b");
  window_.key_press(probe_->widget(), &back);
  // Opening logs the empty text and setting logs the starting one. Then the pressed 7 replaces it,
  // the typed 8 extends it and BackSpace shortens it, so screen and hardware keys share one text
  // and one log.
  EXPECT_EQ(edit_text_lines(), (std::vector<std::string>{"Edit text: \"\"", "Edit text: \"34000\"",
                                                         "Edit text: \"7\"", "Edit text: \"78\"",
                                                         "Edit text: \"7\""}));
  // A list edits no text.
  open_with_rows(mode::kList, 3);
  window_.set_edit_text(-1, "5");
  EXPECT_TRUE(edit_text_lines().empty());
}

}  // namespace
}  // namespace Gui::test
