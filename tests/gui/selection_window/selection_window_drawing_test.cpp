// Every mode of the selection window drawn on a 640 x 480 image surface:
// where its buttons, tiles, table bands, keyboards and title land, and the
// places of the rows it paints.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <span>
#include <string>
#include <vector>

#include "selection_window_fixture.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

namespace mode = selection_mode;

using SelectionDrawingTest = SelectionWindowTest;

// Pixels of the colour inside rect.
int count_pixels(const ImageSurface& surface, const Rect& rect, const Pixel& colour) {
  // The right and bottom edges are excluded, so an empty rectangle counts 0. The match is exact:
  // antialiased edge pixels of a text are left out, which is why the tests ask for some 10 or 20
  // pixels and not for an exact number.
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) count += surface.at(x, y) == colour ? 1 : 0;
  }
  return count;
}

// Across, 3 cells of 174 make 522 of the 538 pixels, leaving 8 on each side; with the list at 1
// and the button 5 into its cell, the first button starts at 1 + 8 + 5 = 14 and the next ones 174
// further on.
TEST_F(SelectionDrawingTest, FiveRowsInTheTitledListAreThreeByTwoCentredButtons) {
  open_with_rows(mode::kGrid, 5, "Select Crop");
  EXPECT_EQ(window_.list_rect(), (Rect{1, 93, 538, 386}));
  draw();
  EXPECT_EQ(window_.columns(), 3);
  EXPECT_EQ(window_.rows(), 2);
  EXPECT_EQ(window_.page_size(), 12);
  EXPECT_FALSE(window_.can_scroll_down());
  // Cells of 174 x 88 centred in the list, buttons of 164 x 78 centred in them.
  EXPECT_EQ(window_.place_of(0), (Rect{14, 202, 164, 78}));
  EXPECT_EQ(window_.place_of(2), (Rect{362, 202, 164, 78}));
  EXPECT_EQ(window_.place_of(4), (Rect{188, 290, 164, 78}));
  // The top of the first line of buttons, the same y as in the place of row 0.
  EXPECT_EQ(window_.top_y(), 202);
  // Halfway down the first button, 4 pixels inside its left edge; the next probe is 3 pixels
  // outside it. The third is the centre of the place a sixth button would have, 362 + 82 and 290 +
  // 39.
  EXPECT_EQ(at(18, 241), kButtonFace);
  EXPECT_EQ(at(11, 241), kWindowGreen);
  EXPECT_EQ(at(444, 329), kWindowGreen);  // no sixth button
}

// Rows off the page have an empty place. Row 11 is the last on the page, in the third column of
// the fourth line, and row 12 is the first without a place.
TEST_F(SelectionDrawingTest, ThirtyRowsShowAPageOfTwelveThatScrollsDown) {
  open_with_rows(mode::kGrid, 30, "Select Field");
  draw();
  EXPECT_EQ(window_.columns(), 3);
  EXPECT_EQ(window_.rows(), 4);
  EXPECT_EQ(window_.page_size(), 12);
  EXPECT_TRUE(window_.can_scroll_down());
  EXPECT_EQ(window_.place_of(11), (Rect{362, 378, 164, 78}));
  EXPECT_EQ(window_.place_of(12), Rect{});
}

// The highlight replaces the text colour. The counts of 0 go both ways, so neither button mixes
// the two colours.
TEST_F(SelectionDrawingTest, TheSelectedButtonHasTheHighlightColourAndOthersTheirTextColour) {
  open_with_rows(mode::kGrid, 5);
  window_.select_row(2);
  draw();
  EXPECT_EQ(window_.first_visible(), 0);
  const Rect selected = window_.place_of(2);
  const Rect other = window_.place_of(0);
  EXPECT_GT(count_pixels(surface_, selected, Pixel{255, 255, 0}), 20);
  // Every white pixel has to be gone, which proves that the text itself changed colour and was not
  // just drawn over.
  EXPECT_EQ(count_pixels(surface_, selected, kWhitePixel), 0);
  EXPECT_GT(count_pixels(surface_, other, kWhitePixel), 20);
  EXPECT_EQ(count_pixels(surface_, other, Pixel{255, 255, 0}), 0);
}

// Row 1 gets the check mark and row 0 stays without. Grey text is expected in all three modes, but
// the cross in the two multiple-choice modes alone, so kGridTiny separates the two effects.
TEST_F(SelectionDrawingTest, RowsWithoutTheirCheckMarkAreGreyAndCrossedOutInMultipleChoice) {
  struct Case {
    int32_t mode;
    bool crossed;
  };
  for (const Case& c :
       {Case{mode::kGridMultiple, true}, Case{mode::kGridTinyMultiple, true}, Case{mode::kGridTiny, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    open_with_rows(c.mode, 4);
    window_.set_check_mark(1, 1);
    draw();
    const Rect unchecked = window_.place_of(0);
    const Rect checked = window_.place_of(1);
    // The cross runs through the corners, where no text reaches; the text's
    // antialiased edges may hold a grey pixel, so the checked text is proved
    // white rather than free of grey.
    const auto corner_of = [](const Rect& cell) { return Rect{cell.x + 7, cell.y + 7, 6, 6}; };
    // In kGridTiny this expects no grey in the corner although the text, checked next, is grey.
    EXPECT_EQ(count_pixels(surface_, corner_of(unchecked), kUncheckedPixel) > 0, c.crossed);
    EXPECT_GT(count_pixels(surface_, unchecked, kUncheckedPixel), 20);
    EXPECT_EQ(count_pixels(surface_, unchecked, kWhitePixel), 0);
    EXPECT_EQ(count_pixels(surface_, corner_of(checked), kUncheckedPixel), 0);
    EXPECT_GT(count_pixels(surface_, checked, kWhitePixel), 10);
  }
}

// The first button's x follows from centring the columns: 40 tiny rows take 10 columns of 53, 530
// pixels, so 4 are left on each side and the button sits 1 into its cell, 1 + 4 + 1 = 6. With 33
// rows it is 9 columns of 58, and 1 + 8 + 4 = 13.
TEST_F(SelectionDrawingTest, GridModesDrawTheirButtonSizesAndPages) {
  struct Case {
    int32_t mode;
    int rows;
    int32_t page;
    int32_t columns;
    Rect first;
  };
  const Case cases[] = {
      {mode::kGridSmall, 25, 20, 4, {13, 90, 120, 60}},
      {mode::kGridTiny, 33, 33, 9, {13, 172, 50, 40}},
      {mode::kGridTinyMultiple, 40, 40, 10, {6, 172, 50, 40}},
      {mode::kGridSized, 9, 28, 3, {110, 179, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    open_with_rows(c.mode, c.rows);
    draw();
    EXPECT_EQ(window_.page_size(), c.page);
    EXPECT_EQ(window_.columns(), c.columns);
    const Rect first = window_.place_of(0);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(at(first.x + 3, first.y + 5), kButtonFace);
    EXPECT_EQ(at(first.x - 2, first.y + first.h / 2), kWindowGreen);
    // The last row on the first page: 19 for 25 rows with a page of 20, but 8 for 9 rows with a
    // page of 28. In the first case alone is there a further row, which must have no place.
    const int32_t last_shown = std::min(c.page, c.rows) - 1;
    EXPECT_FALSE(window_.place_of(last_shown).empty());
    if (last_shown + 1 < c.rows) {
      EXPECT_TRUE(window_.place_of(last_shown + 1).empty());
    }
  }
}

// The tile has to share its centre with the touch area. That area is 2 pixels larger each way, so
// an 81 x 94 button at x has its 79 x 92 tile starting at x + 40 - 39, one pixel in.
TEST_F(SelectionDrawingTest, TilePickersDrawEachRowsTileOfTheirSizeClassAtTheButtonsCentre) {
  constexpr Pixel kEmptyTile{0, 255, 0};
  struct Case {
    int32_t mode;
    int32_t tile_w;
    int32_t tile_h;
  };
  const Case cases[] = {{mode::kTilesSmall, 79, 92},
                        {mode::kTilesLarge, 192, 188},
                        {mode::kTilesWide, 192, 124},
                        {mode::kTilesMedium, 162, 124}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    open_with_rows(c.mode, 3);
    draw();
    // -1 where the button grids give the top of their first line.
    EXPECT_EQ(window_.top_y(), -1);
    for (int32_t row = 0; row < 3; ++row) {
      const Rect hit = window_.place_of(row);
      const int cx = hit.x + hit.w / 2;
      const int cy = hit.y + hit.h / 2;
      const int left = cx - c.tile_w / 2;
      const int top = cy - c.tile_h / 2;
      // Without a tile table each row's tile is the green empty tile.
      EXPECT_EQ(at(left + 3, cy), kEmptyTile) << row;
      EXPECT_EQ(at(left + c.tile_w - 4, cy), kEmptyTile) << row;
      EXPECT_EQ(at(cx, top + 3), kEmptyTile) << row;
      EXPECT_EQ(at(cx, cy), kEmptyTile) << row;
      // The probes lie just outside the tile but close enough that a tile of the next size up, or
      // one off its centre, would cover them.
      EXPECT_EQ(at(left - 1, cy), kWindowGreen) << row;
      EXPECT_EQ(at(left + c.tile_w + 1, cy), kWindowGreen) << row;
      EXPECT_EQ(at(cx, top - 2), kWindowGreen) << row;
    }
  }
}

// With 300 pixels of height two lines of 150 fit, but the page stays 9, so the last tiles lie
// beyond the bottom at 351. Their places are kept whole while the painting is clipped.
TEST_F(SelectionDrawingTest, AFullTilePageBeyondTwoRowsIsCutAtTheWindow) {
  // Must come before the rows are opened and drawn, since the layout uses the area given here.
  window_.init(42, probe_->widget(), {1, 51, 538, 300});
  open_with_rows(mode::kTilesMedium, 9);
  draw();
  EXPECT_EQ(window_.page_size(), 9);
  EXPECT_EQ(window_.rows(), 2);
  EXPECT_GT(window_.place_of(8).y + window_.place_of(8).h, 351);
  // A pixel right of the window, which ends at x 539, gives the untouched background. No pixel
  // outside the window may differ from it.
  const uint32_t blue = surface_.raw(600, 10);
  EXPECT_EQ(surface_.count_changed(window_.rect(), blue, false), 0);
}

// 428 / 32 gives 13 whole bands, so row 13 of the 20 has no place. Band 3 starts at 51 + 96 = 147.
TEST_F(SelectionDrawingTest, ATableDrawsThirtyTwoPixelBandsWithTheSelectedBandInRed) {
  open_with_rows(mode::kList, 20);
  window_.select_row(3);
  draw();
  EXPECT_EQ(window_.page_size(), 13);
  EXPECT_EQ(window_.first_visible(), 0);
  const Rect band = window_.place_of(3);
  EXPECT_EQ(band, (Rect{1, 51 + 3 * 32, 538, 32}));
  // Probed 10 pixels from the right edge, clear of the text at the left. The probes at the band's
  // first line and one above it fix the edge to the pixel.
  EXPECT_EQ(at(band.x + band.w - 10, band.y + 16), kSelectedBandPixel);
  EXPECT_EQ(at(band.x + band.w - 10, band.y + 16 + 32), kWindowGreen);
  EXPECT_EQ(at(band.x + band.w - 10, band.y), kSelectedBandPixel);
  EXPECT_EQ(at(band.x + band.w - 10, band.y - 1), kWindowGreen);
  EXPECT_GT(count_pixels(surface_, {band.x + 5, band.y, 200, 32}, kWhitePixel), 20);  // its text
  EXPECT_EQ(at(1, 300), kWhitePixel);                                                 // the frame
  EXPECT_EQ(window_.place_of(12), (Rect{1, 51 + 12 * 32, 538, 32}));
  EXPECT_TRUE(window_.place_of(13).empty());
}

// The header takes one band of 32, so 396 pixels are left and 396 / 32 gives 12 rows. Selecting
// row 29 of 30 scrolls it into view as the last one, which makes 30 - 12 = 18 the first row shown,
// at 51 + 32 = 83.
TEST_F(SelectionDrawingTest, ATableWithAHeaderIn428PixelsShowsTwelveRows) {
  window_.open(4, mode::kTable, nullptr, -1, -1);
  // The two widths, 300 and 238, add up to the window's 538.
  window_.add_column(300, TextArg("Field"));
  window_.add_column(238, kAlignRight, 14, 20, TextArg());
  for (int i = 0; i < 30; ++i) {
    window_.add_item(("Field " + std::to_string(i)).c_str());
    // Fills the second column, index 1, of the row add_item has just added, so the two calls have
    // to stay in this order.
    window_.set_item_in_last_row(1, "80.0", " ac", kSelectionTextColour, kSelectionButtonColour);
  }
  window_.select_row(29);
  draw();
  EXPECT_EQ(window_.list_rect().h, 428);
  EXPECT_EQ(window_.page_size(), 12);
  EXPECT_EQ(window_.first_visible(), 18);
  EXPECT_EQ(window_.place_of(18), (Rect{1, 83, 538, 32}));
  EXPECT_EQ(window_.place_of(29), (Rect{1, 83 + 11 * 32, 538, 32}));
  EXPECT_TRUE(window_.place_of(17).empty());
  // x 320 lies in the second column, which starts at 301, so the red band runs on across the
  // columns.
  EXPECT_EQ(at(320, 83 + 11 * 32 + 2), kSelectedBandPixel);
  // The header's text above the frame, the frame below it.
  EXPECT_GT(count_pixels(surface_, {1, 51, 300, 30}, kWhitePixel), 20);
  EXPECT_EQ(at(400, 83), kWhitePixel);
  EXPECT_EQ(at(400, 70), kWindowGreen);
  EXPECT_FALSE(window_.can_scroll_down());
  EXPECT_TRUE(window_.can_scroll_up());
}

// The date is the text too wide for 120 pixels. A plain column may pick a smaller font and logs
// nothing; with 24 given for both font sizes it cannot shrink, and one cut is logged.
TEST_F(SelectionDrawingTest, APlainColumnShrinksATextTooWideForItsWidth) {
  // The option makes text cuts appear in the debug log, so it has to stay on for as long as the
  // cases draw.
  const ScopedOption on(opt::d_gui_text_cut, 1);
  struct Case {
    const char* what;
    bool fixed_font;
    int cut_lines;
  };
  const Case cases[] = {{"plain columns", false, 0}, {"one kept at font 24", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.open(4, mode::kTable, nullptr, -1, -1);
    window_.add_column(178, TextArg("Name"));
    window_.add_column(120, TextArg("Fields"));
    if (c.fixed_font) {
      window_.add_column(120, kAlignLeft, 24, 24, TextArg("Modified"));
    } else {
      window_.add_column(120, TextArg("Modified"));
    }
    window_.add_column(120, TextArg("Size (KB)"));
    window_.add_item("Spring backup");
    window_.set_item_in_last_row(1, "12", nullptr, kSelectionTextColour, kSelectionButtonColour);
    window_.set_item_in_last_row(2, "12/31/2026", nullptr, kSelectionTextColour, kSelectionButtonColour);
    window_.set_item_in_last_row(3, "1235", nullptr, kSelectionTextColour, kSelectionButtonColour);
    draw();
    // Taking the lines also empties the log, so the second case does not count lines of the first.
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "TEXTBOX TEXT CUT"), c.cut_lines) << testing::PrintToString(lines);
    // The one cut logged has to name the date, so a cut in some other column does not pass for it.
    EXPECT_EQ(count_lines_containing(lines, "12/31/2026"), c.cut_lines);
  }
}

// The rows of keys are centred in what the edit box leaves. For the digit pad that is 479 - 133 =
// 346 pixels; four rows of 76 make 304, half of the remaining 42 is 21, and 133 + 21 = 154.
// Without a title the tall edit box grows upwards, from y 93 to 58, and the keys stay where they
// are.
TEST_F(SelectionDrawingTest, KeyboardsLieBelowTheEditBox) {
  struct Case {
    int32_t mode;
    const char* message;
    Rect edit_box;
    int32_t area_top;
    int32_t first_key_top;  // the rows centred in the area below area_top
  };
  const Case cases[] = {
      {mode::kKeyboard, "Name", {11, 93, 508, 40}, 131, 185},
      {mode::kKeyboardTall, "Notes", {11, 93, 508, 120}, 211, 225},
      {mode::kKeyboardTall, nullptr, {11, 58, 508, 154}, 211, 225},
      {mode::kNumberPad, "Rate", {11, 93, 508, 40}, 131, 145},
      {mode::kDigitPad, "Row", {11, 93, 508, 40}, 133, 154},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.message != nullptr ? " titled" : ""));
    window_.open(5, c.mode, c.message, -1, -1);
    // An empty text leaves the box plain white at the point probed below.
    window_.set_edit_text(-1, "");
    draw();
    EXPECT_EQ(window_.edit_box()->rect(), c.edit_box);
    EXPECT_EQ(at(c.edit_box.x + 4, c.edit_box.y + c.edit_box.h / 2), kWhitePixel);
    // The key tables are read after drawing, because drawing places the keys: the same digit pad
    // starts at other heights when the screen has its own edit box.
    const std::span<const KeyboardKey> keys = c.mode == mode::kNumberPad  ? number_pad_keys()
                                              : c.mode == mode::kDigitPad ? digit_pad_keys()
                                                                          : full_keyboard_keys();
    EXPECT_EQ(keys.front().hit_y, c.first_key_top);
    const Rect below{1, c.area_top, 538, 479 - c.area_top};
    // The bottom left pixel serves as the background; more than 200 pixels that differ from it
    // mean keys were painted.
    EXPECT_GT(surface_.count_changed(below, surface_.raw(1, 478), true), 200);
  }
}

// The phrase carries the length reached so far, so no two are alike and a line lost, repeated or
// out of order would change the text put together again below.
TEST_F(SelectionDrawingTest, TheTallEditBoxWrapsALongTextAtItsWordsAndShowsItWhole) {
  std::string text;
  while (text.size() < 255) text += "Check the closing wheels on row " + std::to_string(text.size()) + " ";
  // Cuts the last phrase to make exactly 255 characters, which may end inside a word.
  text.resize(255);
  struct Case {
    int32_t mode;
    const char* message;
    bool whole;
  };
  const Case cases[] = {
      {mode::kKeyboardTall, "Notes", true}, {mode::kKeyboardTall, nullptr, true}, {mode::kKeyboard, "Name", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.message != nullptr ? " titled" : ""));
    window_.open(5, c.mode, c.message, -1, -1);
    window_.set_edit_text(-1, text.c_str());
    draw();
    const TextBox& box = *window_.edit_box();
    EXPECT_EQ(box.cut(), !c.whole);
    // The one-line box of kKeyboard, 40 pixels high, cannot hold the text, so there is nothing
    // whole to compare.
    if (!c.whole) continue;
    std::string shown;
    // Wrapping drops the space at which it breaks, so one is put back between lines but not after
    // the last.
    for (int i = 0; i < box.line_count(); ++i) shown += box.line(i) + (i + 1 < box.line_count() ? " " : "");
    EXPECT_EQ(shown.substr(0, text.size()), text);
    EXPECT_GT(box.line_count(), 1);
  }
}

// The window's own edit box is not needed, so the pad's area starts at 91 under a title and at 51
// without one, in place of 133. The first key then lies at 91 + (388 - 304) / 2 = 133, or at 51 +
// (428 - 304) / 2 = 113.
TEST_F(SelectionDrawingTest, TheDigitPadRisesWhenTheScreenShowsTheTextInItsOwnBox) {
  TextBox own_box;
  struct Case {
    const char* message;
    int32_t top;
  };
  for (const Case& c : {Case{"Depth", 91}, Case{nullptr, 51}}) {
    window_.open(5, mode::kDigitPad, c.message, -1, -1);
    window_.set_edit_box(&own_box);
    draw();
    const KeyboardKey& seven = digit_pad_keys().front();
    // Four rows of 76 pixels centred in the area left.
    EXPECT_EQ(seven.hit_y, c.top + (428 - (c.top - 51) - 304) / 2) << (c.message != nullptr);
  }
}

// In kGrid and kGridSmall the title is centred between the window's top at 51 and the first
// button. Five kGrid rows start at 202, which leaves 151: a title of 40 goes to 51 + 55 = 106, one
// of two lines and 80 to 51 + 35 = 86. In the other modes of the table it stays at the top.
TEST_F(SelectionDrawingTest, TheTitleMovesIntoTheSpaceAboveTheButtonsInSomeModes) {
  struct Case {
    int32_t mode;
    int rows;
    const char* message;
    Rect title;
  };
  const Case cases[] = {
      {mode::kGrid, 5, "Select Crop", {1, 106, 528, 40}}, {mode::kGrid, 5, "Select\nCrop", {1, 86, 528, 80}},
      {mode::kGridSmall, 4, "Hybrid", {1, 133, 528, 40}}, {mode::kGridMultiple, 5, "Rows", {1, 51, 528, 40}},
      {mode::kGridTiny, 5, "Rows", {1, 51, 528, 40}},     {mode::kList, 5, "Field", {1, 51, 528, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    open_with_rows(c.mode, c.rows, c.message);
    draw();
    EXPECT_EQ(window_.title_box().rect(), c.title);
    EXPECT_GT(count_pixels(surface_, c.title, kWhitePixel), 20);
  }
}

// 538 * 428 is every pixel of the window, so no frame, title or button may remain. The pixel at x
// 600 lies outside and must keep the colour of the image.
TEST_F(SelectionDrawingTest, ClosedOrEmptyTheWindowIsItsBackgroundOnly) {
  for (const int32_t m : {mode::kClosed, mode::kGrid, mode::kTilesLarge, mode::kGridTiny}) {
    window_.open(5, m, nullptr, -1, -1);
    draw();
    EXPECT_EQ(count_pixels(surface_, window_.rect(), kWindowGreen), 538 * 428) << m;
    EXPECT_EQ(at(600, 200), kBluePixel);
  }
}

// A repeated draw with nothing changed returns false, so the result speaks of the change since the
// draw before, not of the window's state. Scrolling changes the first row shown, and adding an
// item changes the number of rows.
TEST_F(SelectionDrawingTest, DrawingReportsWhetherTheRowsOrTheFirstRowShownChanged) {
  open_with_rows(mode::kGrid, 30);
  EXPECT_TRUE(draw());
  EXPECT_FALSE(draw());
  window_.scroll(true, false);
  EXPECT_TRUE(draw());
  EXPECT_FALSE(draw());
  window_.add_item("More");
  EXPECT_TRUE(draw());
}

// The button is 164 x 78 and the picture 20 x 10, so its left edge is (164 - 20) / 2 = 72. At the
// top it lies 8 down, at the bottom 78 - 10 - 8 = 60, and centred (78 - 10) / 2 = 34.
TEST_F(SelectionDrawingTest, PicturesSitAtTheTopBottomOrCentreAndTheTextTakesTheRest) {
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 10);
  cairo_t* cr = cairo_create(picture);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  struct Case {
    int32_t position;
    int32_t picture_y;  // from the button top
    int text_shift;     // where the text's middle lies against the button's: -1 above, 1 below
  };
  for (const Case& c : {Case{-1, 8, 1}, Case{1, 60, -1}, Case{0, 34, 0}}) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    window_.open(5, mode::kGrid, nullptr, -1, -1);
    window_.add_item(1, "Corn", nullptr, 0, kSelectionTextColour, kSelectionButtonColour, picture, c.position);
    draw();
    const Rect button = window_.place_of(0);
    EXPECT_EQ(at(button.x + 72, button.y + c.picture_y), (Pixel{255, 0, 0}));
    EXPECT_EQ(at(button.x + 91, button.y + c.picture_y + 9), (Pixel{255, 0, 0}));
    // Button face directly above the picture fixes its top edge to the pixel.
    EXPECT_EQ(at(button.x + 72, button.y + c.picture_y - 1), kButtonFace);
    // Beside the picture the text stays clear of it; over a centred one it is written across.
    const int red = count_pixels(surface_, button, Pixel{255, 0, 0});
    // 200 is the whole picture, 20 * 10. Over a centred one some red pixels are covered by the
    // text, so the count falls short.
    EXPECT_EQ(red == 200, c.position != 0) << red;
    long sum = 0;
    int count = 0;
    for (int y = button.y; y < button.y + button.h; ++y) {
      for (int x = button.x; x < button.x + button.w; ++x) {
        if (at(x, y) == kWhitePixel) {
          sum += y;
          ++count;
        }
      }
    }
    ASSERT_GT(count, 20);
    // The mean height of the white pixels against the button's middle. Within 4 pixels it counts
    // as centred, since the shapes of the letters alone shift the mean a little.
    const double middle = static_cast<double>(sum) / count - (button.y + button.h / 2.0);
    EXPECT_EQ(middle > 4 ? 1 : middle < -4 ? -1 : 0, c.text_shift) << middle;
  }
  // One surface serves all three cases, so it is released after the last of them has drawn it.
  cairo_surface_destroy(picture);
}

// The face is the colour times 255: 0.4, 0.2 and 0.8 give 102, 51 and 204. The light edge is 0.6,
// 0.3 and 1.2 capped at 1, which gives 153, 77 and 255.
TEST_F(SelectionDrawingTest, AButtonOfItsOwnColourIsBevelledInShadesOfIt) {
  window_.open(5, mode::kGrid, nullptr, -1, -1);
  window_.add_item(1, "Soy", nullptr, 0, kSelectionTextColour, RgbColor{0.4, 0.2, 0.8}, nullptr, 0);
  draw();
  const Rect button = window_.place_of(0);
  EXPECT_TRUE(near(at(button.x + 5, button.y + button.h / 2), Pixel{102, 51, 204}));
  // The light edge at 1.5 times the colour, capped at 1.
  EXPECT_TRUE(near(at(button.x + button.w / 2, button.y + 1), Pixel{153, 77, 255}));
}

// Touches arrive in the parent's coordinates, while the places of the rows are in those of the
// drawing area, so its position of 30, 20 has to be taken off first.
TEST_F(SelectionDrawingTest, TouchesAllowForTheDrawingAreasPlaceInItsParent) {
  GtkWidget* top = gtk_window_new(GTK_WINDOW_POPUP);
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, 600, 450);
  gtk_fixed_put(GTK_FIXED(fixed), area, 30, 20);
  gtk_container_add(GTK_CONTAINER(top), fixed);
  gtk_widget_show_all(top);
  // The area's position is known once GTK has laid the widgets out. The loop does not block and
  // gives up after 1000 turns, and the second one handles the events still waiting.
  for (int i = 0; i < 1000 && !gtk_widget_get_mapped(area); ++i) g_main_context_iteration(nullptr, FALSE);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  window_.init(42, area, kConfigContent);
  open_with_rows(mode::kGrid, 5);
  draw();
  EXPECT_EQ(window_.hit_offset(), (Point{30, 20}));
  const Rect hit = window_.place_of(4);
  const GdkEventButton at_drawing = button_event(GDK_BUTTON_RELEASE, hit.x + 2, hit.y + 2);
  // 32 and 22 are the drawing area's offset plus 2 pixels into the button. The other event leaves
  // the offset out, so it ends up 28 pixels left of the button and 18 above it.
  const GdkEventButton at_parent = button_event(GDK_BUTTON_RELEASE, hit.x + 32, hit.y + 22);
  EXPECT_EQ(window_.row_at(&at_parent), 4);
  EXPECT_NE(window_.row_at(&at_drawing), 4);
  gtk_widget_destroy(top);
}

}  // namespace
}  // namespace Gui::test
