// The selection window's rows: filling columns, reading cells from either
// source, the selected text of each mode, check marks and sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection_window_fixture.h"

namespace Gui::test {
namespace {

namespace mode = selection_mode;

using SelectionRowsTest = SelectionWindowTest;

std::vector<std::string> column_texts(SelectionWindow& window, int32_t column) {
  std::vector<std::string> texts;
  for (int32_t row = 0; row < window.row_count(); ++row) texts.push_back(window.text_at(row, column));
  return texts;
}

TEST_F(SelectionRowsTest, OpenGivesEveryModeButTheTableOneColumnAcrossTheList) {
  for (const int32_t m : {mode::kGrid, mode::kTilesLarge, mode::kList, mode::kKeyboard, mode::kClosed}) {
    window_.open(3, m, nullptr, -1, -1);
    EXPECT_EQ(window_.column_count(), 1) << m;
    window_.add_item("One");
    EXPECT_EQ(window_.row_count(), 1) << m;
  }
  window_.open(3, mode::kTable, nullptr, -1, -1);
  EXPECT_EQ(window_.column_count(), 0);
  window_.add_item("One");
  EXPECT_EQ(window_.row_count(), 0);
}

TEST_F(SelectionRowsTest, ATextThatIsEmptyOrMissingAddsNoRow) {
  window_.open(3, mode::kGrid, nullptr, -1, -1);
  window_.add_item("");
  window_.add_item(nullptr);
  window_.add_item(5, "", "kg", 2, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  EXPECT_EQ(window_.row_count(), 0);
}

TEST_F(SelectionRowsTest, AColumnAddedAfterRowsGivesThemEmptyCells) {
  window_.open(3, mode::kTable, nullptr, -1, -1);
  window_.add_column(300, TextArg("Field"));
  window_.add_item(11, "North", " ac", 4, kYellow, kRed, nullptr, 1);
  window_.add_item(12, "South", nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  window_.add_column(200, kAlignRight, 12, 18, TextArg("Acres"));
  ASSERT_EQ(window_.column_count(), 2);
  ASSERT_EQ(window_.row_count(), 2);
  EXPECT_EQ(window_.text_at(0, 1), "");
  EXPECT_EQ(window_.text_at(1, 1), "");
  const SelectionCell& first = window_.cell_at(0, 0);
  EXPECT_EQ(first.suffix, " ac");
  EXPECT_EQ(first.suffix_shrink, 4);
  EXPECT_EQ(first.value, 11);
  EXPECT_EQ(first.text_colour, kYellow);
  EXPECT_EQ(first.button_colour, kRed);
  EXPECT_EQ(first.image_position, 1);
  EXPECT_EQ(window_.cell_at(1, 0).suffix, "");
  EXPECT_EQ(window_.item_value(1), 12);
}

TEST_F(SelectionRowsTest, SetItemChangesOneCellAndIgnoresIndicesOutOfRange) {
  window_.open(3, mode::kTable, nullptr, -1, -1);
  window_.add_column(300, TextArg());
  window_.add_column(200, TextArg());
  window_.add_item(1, "North", "x", 3, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  window_.add_item("South");
  window_.set_item(0, 1, "12.5", " ac", kGreen, kBlue);
  window_.set_item(0, 0, "Northwest", nullptr, kRed, kSelectionButtonColour);
  window_.set_item_in_last_row(1, "3.0", nullptr, kRed, kSelectionButtonColour);
  struct Case {
    int32_t row;
    int32_t column;
  };
  for (const Case& c : {Case{-1, 0}, Case{2, 0}, Case{0, -1}, Case{0, 2}}) {
    window_.set_item(c.row, c.column, "Wrong", nullptr, kRed, kRed);
  }
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Northwest", "South"}));
  EXPECT_EQ(column_texts(window_, 1), (std::vector<std::string>{"12.5", "3.0"}));
  EXPECT_EQ(window_.cell_at(0, 1).suffix, " ac");
  EXPECT_EQ(window_.cell_at(0, 1).button_colour, kBlue);
  EXPECT_EQ(window_.cell_at(0, 0).suffix, "");
  EXPECT_EQ(window_.cell_at(0, 0).suffix_shrink, 0);
  EXPECT_EQ(window_.cell_at(0, 0).text_colour, kRed);
}

TEST_F(SelectionRowsTest, ReadsOutOfRangeGiveEmptyTextsAndZeroValues) {
  open_with_rows(mode::kGrid, 3);
  struct Case {
    int32_t row;
    int32_t column;
  };
  for (const Case& c : {Case{-1, 0}, Case{3, 0}, Case{0, -1}, Case{0, 1}}) {
    EXPECT_EQ(window_.text_at(c.row, c.column), "") << c.row << "," << c.column;
  }
  EXPECT_EQ(window_.item_value(-1), 0);
  EXPECT_EQ(window_.item_value(3), 0);
  EXPECT_EQ(window_.item_value(2), 102);
  EXPECT_EQ(window_.selected_value(), 0);
  window_.select_row(1);
  EXPECT_EQ(window_.selected_value(), 101);
  window_.select_last();
  EXPECT_EQ(window_.selected_row(), 2);
  window_.clear_rows();
  EXPECT_EQ(window_.row_count(), 0);
  EXPECT_EQ(window_.selected_value(), 0);
  EXPECT_EQ(window_.selected_text(), "");
}

TEST_F(SelectionRowsTest, SelectedTextIsTheRowsTextInListsAndTheTypedTextOnKeyboards) {
  struct Case {
    int32_t mode;
    bool select;
    const char* expected;
  };
  const Case cases[] = {
      {mode::kGrid, false, ""},           {mode::kGrid, true, "Row 1"},      {mode::kTilesWide, true, "Row 1"},
      {mode::kList, true, "Row 1"},       {mode::kKeyboard, true, "typed"},  {mode::kKeyboardTall, false, "typed"},
      {mode::kNumberPad, false, "typed"}, {mode::kDigitPad, false, "typed"}, {mode::kClosed, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    open_with_rows(c.mode, 3);
    window_.set_edit_text(-1, "typed");
    if (c.select) window_.select_row(1);
    EXPECT_EQ(window_.selected_text(), c.expected);
    EXPECT_EQ(window_.selected_text_length(), std::string(c.expected).size());
  }
  window_.open(3, mode::kNumberPad, nullptr, -1, -1);
  EXPECT_EQ(window_.selected_text(), "");
}

TEST_F(SelectionRowsTest, TheTypedTextReadsAsNumbers) {
  window_.open(3, mode::kNumberPad, nullptr, -1, -1);
  window_.set_edit_text(8, "-12.75");
  EXPECT_EQ(window_.edit_int(), -12);
  EXPECT_FLOAT_EQ(window_.edit_float(), -12.75F);
  EXPECT_DOUBLE_EQ(window_.edit_double(), -12.75);
  EXPECT_EQ(window_.max_length(), 8);
  window_.set_edit_text(4, nullptr);
  EXPECT_EQ(window_.edit_text(), "-12.75");
  EXPECT_EQ(window_.max_length(), 4);
}

TEST_F(SelectionRowsTest, CheckMarksWorkOnRowsInRangeOnly) {
  open_with_rows(mode::kGridMultiple, 3);
  window_.set_check_mark(1, 1);
  window_.set_check_mark(-1, 1);
  window_.set_check_mark(3, 1);
  EXPECT_FALSE(window_.has_check_mark(0));
  EXPECT_TRUE(window_.has_check_mark(1));
  EXPECT_FALSE(window_.has_check_mark(3));
  EXPECT_FALSE(window_.has_check_mark(-1));
  int32_t ints[4] = {9, 9, 9, 9};
  window_.get_checks(ints, 4);
  EXPECT_EQ(std::vector<int32_t>(ints, ints + 4), (std::vector<int32_t>{0, 1, 0, 9}));
  uint8_t bytes[2] = {9, 9};
  window_.get_checks(bytes, 2);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 1);
}

TEST_F(SelectionRowsTest, CheckReadersKeepToTheirRowLimits) {
  open_with_rows(mode::kGridTinyMultiple, 70);
  for (int32_t row = 0; row < 70; ++row) window_.set_check_mark(row, 1);
  bool flags[60];
  std::fill(std::begin(flags), std::end(flags), false);
  window_.get_checks(flags);
  EXPECT_EQ(std::count(std::begin(flags), std::end(flags), true), 54);
  EXPECT_FALSE(flags[54]);
  uint64_t mask = 0;
  window_.get_checks_mask(&mask);
  EXPECT_EQ(mask, ~uint64_t{0});  // rows 1 to 64
  window_.clear_checks();
  for (int32_t row = 0; row < 70; ++row) EXPECT_EQ(window_.has_check_mark(row), row >= 64) << row;
}

TEST_F(SelectionRowsTest, TheCheckMaskLeavesOutRowZeroAndNeedsTwoRows) {
  struct Case {
    int rows;
    std::vector<int32_t> checked;
    uint64_t mask;
  };
  const Case cases[] = {
      {1, {0}, 0}, {2, {0}, 0}, {2, {0, 1}, 1}, {5, {2, 4}, 0b1010}, {66, {64, 65}, uint64_t{1} << 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows");
    open_with_rows(mode::kGridTinyMultiple, c.rows);
    for (const int32_t row : c.checked) window_.set_check_mark(row, 1);
    uint64_t mask = 99;
    window_.get_checks_mask(&mask);
    EXPECT_EQ(mask, c.mask);
  }
}

TEST_F(SelectionRowsTest, SortingFoldsCaseAndKeepsEqualTextsInTheirOrder) {
  struct Case {
    std::vector<const char*> texts;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {{"b", "A", "a"}, {"A", "a", "b"}},
      {{"b", "a", "A"}, {"a", "A", "b"}},
      {{"c", "B", "a"}, {"a", "B", "c"}},
      {{"Äpfel", "äpfel", "ÄPFEL"}, {"Äpfel", "äpfel", "ÄPFEL"}},
      {{"Field 2", "field 10", "Field 1"}, {"Field 1", "field 10", "Field 2"}},
  };
  for (const Case& c : cases) {
    window_.open(3, mode::kList, nullptr, -1, -1);
    for (const char* text : c.texts) window_.add_item(text);
    window_.sort(0, -1);
    EXPECT_EQ(column_texts(window_, 0), c.sorted) << c.texts.front();
  }
}

TEST_F(SelectionRowsTest, ThePinnedRowComesFirstWhateverTheOtherTexts) {
  window_.open(3, mode::kTable, nullptr, -1, -1);
  window_.add_column(300, TextArg());
  window_.add_column(200, TextArg());
  for (const char* text : {"Mango", "Apple", "Zucchini", "Kiwi"}) window_.add_item(text);
  // Sorted by the second column, where most cells are empty or begin with spaces.
  window_.set_item(1, 1, "   early", nullptr, kSelectionTextColour, kSelectionButtonColour);
  window_.set_item(2, 1, "z", nullptr, kSelectionTextColour, kSelectionButtonColour);
  window_.sort(1, 2);
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Zucchini", "Mango", "Kiwi", "Apple"}));
  window_.sort(0, 3);
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Apple", "Kiwi", "Mango", "Zucchini"}));
  window_.sort(0, 3);
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Zucchini", "Apple", "Kiwi", "Mango"}));
}

TEST_F(SelectionRowsTest, TextsThatAreNotValidUtf8AreSortedWithoutReadingPastTheirEnd) {
  window_.open(3, mode::kList, nullptr, -1, -1);
  for (const char* text : {"b\xC3", "\xFF\xFEzz", "a\xE2\x82", "Ames"}) window_.add_item(text);
  window_.sort(0, -1);
  // Each broken sequence sorts as a replacement character; the texts stay as they were.
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Ames", "a\xE2\x82", "b\xC3", "\xFF\xFEzz"}));
}

TEST_F(SelectionRowsTest, SortingKeepsARowsCellsTogetherAndMovesTheSelection) {
  window_.open(3, mode::kTable, nullptr, -1, -1);
  window_.add_column(300, TextArg());
  window_.add_column(200, TextArg());
  const char* names[] = {"Osage", "Ames", "Clay"};
  for (int i = 0; i < 3; ++i) {
    window_.add_item(10 + i, names[i], nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    window_.set_item_in_last_row(1, std::to_string(i).c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
  }
  window_.set_check_mark(2, 1);
  window_.select_row(0);
  window_.sort(0, -1);
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"Ames", "Clay", "Osage"}));
  EXPECT_EQ(column_texts(window_, 1), (std::vector<std::string>{"1", "2", "0"}));
  EXPECT_EQ(window_.item_value(0), 11);
  EXPECT_TRUE(window_.has_check_mark(1));
  EXPECT_EQ(window_.selected_row(), 2);
  EXPECT_EQ(window_.selected_text(), "Osage");
}

TEST_F(SelectionRowsTest, SortingNeedsTheInternalSourceAndAnExistingColumn) {
  window_.open(3, mode::kList, nullptr, -1, -1);
  for (const char* text : {"b", "a"}) window_.add_item(text);
  window_.sort(1, -1);
  window_.sort(-1, -1);
  EXPECT_EQ(column_texts(window_, 0), (std::vector<std::string>{"b", "a"}));
}

// An external list of n rows "Line i", counting what the window asks for.
class CountingSource final : public SelectionWindowSource {
 public:
  explicit CountingSource(int32_t rows) : rows_(rows) {}
  int32_t row_count() override { return rows_; }
  void cell(SelectionCell& out, int32_t row, int32_t column) override {
    ++requests;
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
    out.text = prefix + std::to_string(row) + (column > 0 ? "b" : "");
    out.value = row * 2;
  }
  void prepare(int32_t first, int32_t count) override {
    prepared_first = first;
    prepared_count = count;
  }

  std::string prefix = "Line ";
  int requests = 0;
  int32_t lowest = 1 << 30;
  int32_t highest = -1;
  int32_t prepared_first = -1;
  int32_t prepared_count = -1;

 private:
  int32_t rows_;
};

TEST_F(SelectionRowsTest, AnExternalSourceIsAskedAtEveryRead) {
  CountingSource source(5000);
  window_.open(3, mode::kList, nullptr, -1, -1);
  window_.set_source(&source);
  EXPECT_FALSE(window_.uses_internal_source());
  EXPECT_EQ(window_.row_count(), 5000);
  EXPECT_EQ(window_.text_at(4999, 0), "Line 4999");
  EXPECT_EQ(window_.item_value(7), 14);
  EXPECT_EQ(window_.text_at(5000, 0), "");
  source.prefix = "Entry ";
  EXPECT_EQ(window_.text_at(4999, 0), "Entry 4999");
  window_.sort(0, -1);
  EXPECT_EQ(window_.text_at(0, 0), "Entry 0");
  window_.set_source(nullptr);
  EXPECT_TRUE(window_.uses_internal_source());
  EXPECT_EQ(window_.row_count(), 0);
}

TEST_F(SelectionRowsTest, ATableOnAnExternalSourceFetchesOnlyThePageShownAndAnswersTouches) {
  CountingSource source(5000);
  window_.open(3, mode::kTable, nullptr, -1, -1);
  window_.add_column(300, TextArg("Time"));
  window_.add_column(238, TextArg("Event"));
  window_.set_source(&source);
  window_.select_row(2500);
  source.requests = 0;
  draw();
  // 428 pixels: 13 bands less the header.
  EXPECT_EQ(source.prepared_count, 12);
  EXPECT_EQ(source.prepared_first, 2494);
  EXPECT_EQ(window_.first_visible(), 2494);
  EXPECT_EQ(source.lowest, 2494);
  EXPECT_EQ(source.highest, 2505);
  EXPECT_EQ(source.requests, 24);
  const Rect band = window_.place_of(2497);
  EXPECT_EQ(band, (Rect{1, 51 + 32 + 3 * 32, 538, 32}));
  const GdkEventButton touch = release_at(band);
  EXPECT_EQ(window_.row_at(&touch), 2497);
  EXPECT_EQ(window_.selected_text(), "Line 2497");
}

TEST_F(SelectionRowsTest, AGridOnAnExternalSourceAsksOnceForEachButtonDrawn) {
  CountingSource source(30);
  window_.open(3, mode::kGrid, "Select Client", -1, -1);
  window_.set_source(&source);
  draw();
  EXPECT_EQ(window_.page_size(), 12);
  EXPECT_EQ(source.requests, 12);
  EXPECT_EQ(source.highest, 11);
  const GdkEventButton touch = release_at(window_.place_of(7));
  EXPECT_EQ(window_.row_at(&touch), 7);
  EXPECT_EQ(window_.item_value(7), 14);
}

}  // namespace
}  // namespace Gui::test
