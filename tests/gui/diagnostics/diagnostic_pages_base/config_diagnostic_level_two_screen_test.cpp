// The level-two diagnostic base through a small screen of its own: the
// list of displayable locations and its error filter, paging and the
// scroll position, the combined lines' labels, the pixels of both modes,
// the bottom boxes, the title, and where taps lead (the label of a page
// after a combined line names its own location).
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager.h"

namespace Gui::test {
namespace {

// Drives the level-two diagnostic base class through a small subclass whose columns, value states
// and bottom boxes come from plain fields that the tests set. The usual path is to fill a
// ConfigDiagnosticInfo, pass it to use_diagnostic_result(), draw, and then read counts, rectangles
// and pixels or send a tap. Rectangles and pixels are there to read after a draw, so tests draw
// before their first tap and again before they check a new page or mode. Where a tap leads is read
// back from the window that was opened.
constexpr int kTestLevelTwoWindow = 95;
constexpr int kRumType = 4;

// A RUM screen whose values are empty boxes in the state the test gives
// per location and column (READY unless given).
class TestLevelTwoScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  TestLevelTwoScreen() : ConfigDiagnosticLevelTwoScreen(kTestLevelTwoWindow) {}

  using ConfigDiagnosticLevelTwoScreen::combined_label;
  using ConfigDiagnosticLevelTwoScreen::line_location;
  using ConfigDiagnosticLevelTwoScreen::line_sub_line;
  using ConfigDiagnosticLevelTwoScreen::use_diagnostic_result;

  // Three columns give the narrow, centred table; the table mode test raises this to six.
  int columns = 3;
  std::vector<int> bottom_ids;
  // Rows and columns may be left out: value_state() reads a missing entry as READY, so a test
  // lists just the boxes it wants in another state.
  std::vector<std::vector<DiagState>> value_states;  // [location][column]
  // Two sub-lines: column 1 has values on both for the locations listed.
  std::vector<int> two_line_locations;
  // Colours column 0 alone, so the other columns keep the colours of their states.
  bool override_colours = false;

  // False means there is no box at this place. True with an empty text draws a bare box, so a
  // pixel test sees the fill without letters over it.
  bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) override {
    // The list leaves out absent locations, so a position in it must be turned into a location
    // before value_states is read. With location 1 absent, position 1 is location 2.
    const int location = displayable_location(displayable);
    if (location < 0 || sub_line >= get_column_sub_lines(column)) return false;
    // The second sub-line exists just for the listed locations. The others return false here and
    // so take one line, even while the screen as a whole reports two sub-lines.
    if (sub_line == 1 &&
        std::find(two_line_locations.begin(), two_line_locations.end(), location) == two_line_locations.end()) {
      return false;
    }
    // Either pointer may be null, so a caller can ask for the state or for the presence of a box
    // alone.
    if (text != nullptr) text->clear();
    if (state != nullptr) *state = value_state(location, column);
    return true;
  }
  bool get_column_header(int column, std::string& text) override {
    text = "C" + std::to_string(column);
    return true;
  }
  int get_bottom_value_count() override { return static_cast<int>(bottom_ids.size()); }
  // The index is not checked here: it must be below get_bottom_value_count().
  int get_bottom_value_id(int index) override { return bottom_ids[static_cast<std::size_t>(index)]; }
  bool get_bottom_value_text(int, std::string& text, DiagState& state) override {
    text.clear();
    state = DiagState::READY;
    return true;
  }
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  // Puts the list position and the column straight into the filter, so the opened log entry tells
  // which box was tapped. A tap on a label shows up with -1 as its column.
  bool get_event_filter(int& system_id, int& component, int& component_index, int displayable, int,
                        int column) override {
    system_id = kRumType;
    component = displayable;
    component_index = column;
    return true;
  }
  int get_system_type() const override { return kRumType; }
  int get_column_count() override { return columns; }
  int get_sub_line_count() override { return two_line_locations.empty() ? 1 : 2; }
  // Column 1 alone gets a second sub-line, which leaves columns 0 and 2 to show how a one-line box
  // spans two lines.
  int get_column_sub_lines(int column) override { return column == 1 && !two_line_locations.empty() ? 2 : 1; }
  // Writes both colours without a null check, so the caller has to pass both pointers once
  // override_colours is set and the column is 0.
  bool get_value_colors(int, int, int column, RgbColor* fill, RgbColor* text) override {
    if (!override_colours || column != 0) return false;
    *fill = kBlue;
    *text = kBlue;
    return true;
  }
  void update_enter_button() override {}
  void update_states() override { column_states().fill(DiagState::READY); }

 private:
  // Checks the upper bounds only; get_value_text() has already turned away a negative location.
  DiagState value_state(int location, int column) const {
    if (location >= static_cast<int>(value_states.size())) return DiagState::READY;
    const auto& row = value_states[static_cast<std::size_t>(location)];
    return column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : DiagState::READY;
  }
};

// A model of n planter-row locations labelled "1".."n" in the given
// states for the RUM system, with the display and the RUM READY.
void fill_level_two_rows(ConfigDiagnosticInfo& model, const std::vector<DiagState>& states) {
  // Clearing first matters when a test fills the model twice: a list of 20 after one of 30 must
  // not keep old entries.
  model.clear_model();
  model.loc_fill = static_cast<int>(states.size());
  for (std::size_t l = 0; l < states.size(); ++l) {
    model.location_rows[l] = static_cast<int>(l);
    // Labels count from 1 and rows from 0, so location 10 carries the label "11". The tests
    // compare locations, not labels.
    model.location_labels[l] = std::to_string(l + 1);
    // The state is stored twice, once under the RUM system and once for the location as a whole,
    // and the two agree.
    model.system_location_states[kRumType][l] = states[l];
    model.location_states[l] = states[l];
  }
  // These two states colour the title buttons, which the diagram test expects to be green.
  model.system_states[kRumType] = DiagState::READY;
  model.system_states[diag_type_index(DiagSystemType::DISPLAY)] = DiagState::READY;
}

std::vector<DiagState> level_two_states(int n, DiagState state) {
  return std::vector<DiagState>(static_cast<std::size_t>(n), state);
}

// Halves are rounded down, so a box at x 10 with width 5 has its centre at 12.
Point rect_centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

class LevelTwoScreenTest : public WindowTileTest {
 protected:
  void draw() {
    // Starts from blue, so a pixel the screen leaves unpainted cannot pass for a green, red,
    // yellow, white or black one from an earlier draw.
    surface_.fill(kBlue);
    screen_.draw(surface_.cr());
  }
  // Calls the screen's handler directly with a release event that carries just its type and
  // position. The EditResult is dropped, as the tests look at the window opened or at the screen's
  // own state.
  void tap(int x, int y) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = x;
    event.y = y;
    EditResult result;
    screen_.apply_choice(&event, 0, -1, nullptr, -1, &result);
  }
  void tap(const Rect& rect) {
    const Point p = rect_centre(rect);
    tap(p.x, p.y);
  }
  // The left edge inside a box, clear of its frame and its text.
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }

  // The screen is given this object's address. Members are destroyed in reverse order, so
  // declaring the model first keeps it alive as long as the screen.
  ConfigDiagnosticInfo model_;
  TestLevelTwoScreen screen_;
};

TEST_F(LevelTwoScreenTest, TheListSkipsAbsentLocationsAndTheErrorFilterNeedsBothKinds) {
  std::vector<DiagState> states = {DiagState::READY, DiagState::NONE, DiagState::PROBLEM, DiagState::DISABLED,
                                   DiagState::MISSING};
  fill_level_two_rows(model_, states);
  screen_.use_diagnostic_result(&model_);
  // Five locations less the NONE at index 1 leave 0, 2, 3 and 4, which is why position 1 gives
  // location 2. mixed() is 1 because READY stands beside locations in error.
  EXPECT_EQ(screen_.displayable_count(), 4);
  EXPECT_EQ(screen_.displayable_location(1), 2);
  EXPECT_EQ(screen_.mixed(), 1);

  draw();
  EXPECT_EQ(screen_.show_all_enabled(), 1);
  tap(screen_.layout().control_rects[1]);
  EXPECT_EQ(screen_.errors_only(), 1);
  // The tap sets the filter, and the model is handed over again before the filtered list is read.
  // PROBLEM at 2 and MISSING at 4 remain; DISABLED at 3 does not count as an error.
  screen_.use_diagnostic_result(&model_);
  ASSERT_EQ(screen_.displayable_count(), 2) << "only the locations in error";
  EXPECT_EQ(screen_.displayable_location(0), 2);
  EXPECT_EQ(screen_.displayable_location(1), 4);

  // Every error clears: the filter switches itself off.
  fill_level_two_rows(model_, level_two_states(5, DiagState::READY));
  screen_.use_diagnostic_result(&model_);
  EXPECT_EQ(screen_.errors_only(), 0);
  EXPECT_EQ(screen_.mixed(), 0);
  EXPECT_EQ(screen_.displayable_count(), 5);
  draw();
  EXPECT_EQ(screen_.show_all_enabled(), 0);
  // With no errors left the button is disabled, so this tap must leave the filter off; otherwise
  // the list would come up empty.
  tap(screen_.layout().control_rects[1]);
  EXPECT_EQ(screen_.errors_only(), 0) << "the disabled filter button does nothing";
}

TEST_F(LevelTwoScreenTest, ThePageAfterACombinedLineTapsOpenTheLocationOfTheTappedLabel) {
  fill_level_two_rows(model_, level_two_states(30, DiagState::PROBLEM));
  screen_.use_diagnostic_result(&model_);
  draw();
  // Of 30 locations the first page shows 0 to 9 on ten lines, and an eleventh label stands for the
  // 20 below.
  EXPECT_EQ(screen_.shown_count(), 10);
  ASSERT_EQ(screen_.label_count(), 11);
  EXPECT_EQ(screen_.label_displayable(10), -1) << "the combined line below the page";

  screen_.browse_down();
  EXPECT_EQ(screen_.first_shown(), 10);
  draw();
  ASSERT_EQ(screen_.label_count(), 11);
  EXPECT_EQ(screen_.label_displayable(0), -1) << "the combined line above the page";
  EXPECT_EQ(screen_.label_displayable(1), 10);
  // The combined line above shifts the labels by one: label 1 is location 10 and label 9 is
  // location 18. Location 19 and the rest fall under the combined line at label 10.
  EXPECT_EQ(screen_.label_displayable(9), 18);

  tap(screen_.label_rect(1));
  EXPECT_EQ(get_current_window(), kSystemLogWindow);
  // The entry must name 10, the location behind the tapped label. Counting lines from the top of
  // the page without allowing for the combined line would give 11.
  EXPECT_EQ(opened(), (WindowEntry{kSystemLogWindow, kRumType, 10, -1}));
}

TEST_F(LevelTwoScreenTest, ACombinedLabelAndAReadyLabelOpenNothing) {
  std::vector<DiagState> states = level_two_states(30, DiagState::PROBLEM);
  // Location 10 is the first on the second page, so it sits at label 1, just below the combined
  // line at label 0.
  states[10] = DiagState::READY;
  fill_level_two_rows(model_, states);
  screen_.use_diagnostic_result(&model_);
  draw();
  screen_.browse_down();
  draw();
  const int before = get_current_window();
  tap(screen_.label_rect(0));
  tap(screen_.label_rect(1));
  EXPECT_EQ(get_current_window(), before);
  // The same page does react to a label in error: label 2 is location 11. This shows that the two
  // taps before it were ignored for what they hit.
  tap(screen_.label_rect(2));
  EXPECT_EQ(opened(), (WindowEntry{kSystemLogWindow, kRumType, 11, -1}));
}

TEST_F(LevelTwoScreenTest, AValueBoxThatIsNotReadyOpensTheLogFilteredForItsColumn) {
  fill_level_two_rows(model_, level_two_states(4, DiagState::READY));
  // Location 0 has an empty row and location 1 a PROBLEM in column 2. The locations themselves are
  // READY, so the tap is decided by the state of the box and not by that of its label.
  screen_.value_states = {{}, {DiagState::READY, DiagState::READY, DiagState::PROBLEM}};
  screen_.use_diagnostic_result(&model_);
  draw();
  const int before = get_current_window();
  tap(screen_.layout().cell_rects[1][1]);
  EXPECT_EQ(get_current_window(), before) << "a READY box";
  tap(screen_.layout().cell_rects[1][2]);
  // The last two numbers are location 1 and column 2, as get_event_filter() gave them.
  EXPECT_EQ(opened(), (WindowEntry{kSystemLogWindow, kRumType, 1, 2}));
}

TEST_F(LevelTwoScreenTest, PageUpReturnsToThePreviousPageAndTheEndSnapsBackToAPageBoundary) {
  fill_level_two_rows(model_, level_two_states(30, DiagState::READY));
  screen_.use_diagnostic_result(&model_);
  draw();
  screen_.browse_up();
  EXPECT_EQ(screen_.first_shown(), 0) << "nothing above the first page";
  screen_.browse_down();
  draw();
  EXPECT_EQ(screen_.first_shown(), 10);
  // A middle page gives up a line at both ends to combined lines, so it shows 9 locations where
  // the first page shows 10.
  EXPECT_EQ(screen_.shown_count(), 9);
  EXPECT_TRUE(screen_.can_scroll_up());
  EXPECT_TRUE(screen_.can_scroll_down());
  screen_.browse_up();
  EXPECT_EQ(screen_.first_shown(), 0);
  EXPECT_FALSE(screen_.can_scroll_up());
  draw();

  screen_.browse_down();
  draw();
  screen_.browse_down();
  draw();
  screen_.browse_down();
  // Pages of 10, 9 and 9 locations come before this one, which puts its start at 28 and leaves
  // locations 28 and 29.
  EXPECT_EQ(screen_.first_shown(), 28);
  draw();
  EXPECT_EQ(screen_.shown_count(), 2);
  EXPECT_FALSE(screen_.can_scroll_down());
  screen_.browse_down();
  EXPECT_EQ(screen_.first_shown(), 28) << "nothing below the last page";

  // The list shrinks under the scroll position: back to a multiple of 7.
  fill_level_two_rows(model_, level_two_states(20, DiagState::READY));
  screen_.use_diagnostic_result(&model_);
  draw();
  // The old start, 28, lies past the end of a list of 20. The largest multiple of 7 still inside
  // it is 14.
  EXPECT_EQ(screen_.first_shown(), 14);
}

TEST_F(LevelTwoScreenTest, CombinedLabelsNameTheirEnds) {
  model_.clear_model();
  // Each pair is a row number and a label, with -1 for a module that belongs to no row. Some
  // labels carry a percentage on a second line. All ten are READY, so list positions equal the
  // indexes here.
  const std::vector<std::pair<int, std::string>> locations = {
      {-1, "PDM"},   {0, "1"},      {1, "2"},         {2, "3"}, {3, "4\n40%"},
      {-1, "srm 7"}, {-1, "srm 8"}, {-1, "PDM\n50%"}, {4, "5"}, {5, "6\n10%"}};
  model_.loc_fill = static_cast<int>(locations.size());
  for (std::size_t l = 0; l < locations.size(); ++l) {
    model_.location_rows[l] = locations[l].first;
    model_.location_labels[l] = locations[l].second;
    model_.system_location_states[kRumType][l] = DiagState::READY;
  }
  screen_.use_diagnostic_result(&model_);
  struct Case {
    int first;
    int last;
    const char* label;
  };
  // Two neighbours are both named without a dash, as in "1\n2", while 1 to 3 becomes the range
  // "1-3". A module ahead of rows gets its own line: 0 to 3 is "PDM\n1-3". In 7 to 9 the
  // percentages move up beside their names, which keeps the label to two lines.
  const Case cases[] = {
      {1, 3, "1-3"},           {1, 2, "1\n2"},
      {2, 3, "2\n3"},          {1, 5, "1\n4\n40%-srm 7"},
      {1, 6, "1 -\nsrm 8"},    {0, 3, "PDM\n1-3"},
      {5, 8, "srm 7\n- 5"},    {7, 8, "PDM\n50%\n5"},
      {0, 4, "PDM\n1-4\n40%"}, {7, 9, "PDM 50%\n5-6 10%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    EXPECT_EQ(screen_.combined_label(c.first, c.last), c.label);
  }
}

TEST_F(LevelTwoScreenTest, DiagramModeDrawsRoundedBoxesInTheirStatesJoinedByWhiteConnectors) {
  fill_level_two_rows(model_, {DiagState::READY, DiagState::MISSING, DiagState::READY});
  screen_.value_states = {{DiagState::READY, DiagState::PROBLEM, DiagState::READY}};
  screen_.bottom_ids = {8};
  screen_.use_diagnostic_result(&model_);
  draw();
  const LevelTwoLayout& layout = screen_.layout();
  EXPECT_GT(layout.main_area.x, 100) << "three columns are centred as a narrow table";
  ASSERT_FALSE(screen_.info_text().empty()) << "without a status record the modules are still being detected";
  // Without the information line the table would start at 93; the line pushes it down by 39, to
  // 132.
  EXPECT_EQ(layout.main_area.y, 93 + 39) << "the information line takes its place above the table";
  EXPECT_EQ(layout.info_box.y, 93);
  const Rect& label = screen_.label_rect(0);
  EXPECT_EQ(fill_of(label), kGreenPixel);
  EXPECT_EQ(fill_of(screen_.label_rect(1)), kRedPixel) << "a MISSING location";
  EXPECT_EQ(fill_of(layout.cell_rects[0][1]), kYellowPixel);
  EXPECT_EQ(fill_of(layout.cell_rects[0][2]), kGreenPixel);
  // The connector from the label to its first value box.
  EXPECT_EQ(surface_.at(label.x + label.w + 1, label.y + label.h / 2), kWhitePixel);
  // The display's and the screen's title buttons, joined.
  EXPECT_EQ(fill_of(layout.title_rects[0]), kGreenPixel);
  EXPECT_EQ(fill_of(layout.title_rects[1]), kGreenPixel);
  EXPECT_EQ(surface_.at(112, 61 + 16), kWhitePixel);
  // The trunk from the screen's button down the left of the labels.
  const int trunk = (layout.main_area.x + 1) / 2;
  // The trunk runs midway between the window's left edge and the table: with the table at x 120 it
  // would be at 121 / 2 = 60.
  EXPECT_EQ(surface_.at(trunk, label.y), kWhitePixel);
  // The control buttons: black with a white left and bottom edge.
  const Rect& control = layout.control_rects[0];
  // This point lies inside the left and top edges, and the next two lie on the left edge and on
  // the last row of the button.
  EXPECT_EQ(surface_.at(control.x + 3, control.y + 2), kBlackPixel);
  EXPECT_EQ(surface_.at(control.x + 1, control.y + 20), kWhitePixel);
  EXPECT_EQ(surface_.at(control.x + 50, control.y + control.h - 1), kWhitePixel);
}

TEST_F(LevelTwoScreenTest, TableModeDrawsTouchingSquareCellsWithoutConnectors) {
  fill_level_two_rows(model_, level_two_states(3, DiagState::READY));
  screen_.columns = 6;
  screen_.value_states = {{DiagState::PROBLEM, DiagState::READY}};
  screen_.use_diagnostic_result(&model_);
  draw();
  // The first control button switches between diagram and table. The draw after it lays out the
  // new mode before its rectangles are read.
  tap(screen_.layout().control_rects[0]);
  EXPECT_EQ(screen_.mode(), kLevelTwoTableMode);
  draw();
  const LevelTwoLayout& layout = screen_.layout();
  EXPECT_EQ(layout.lines, 18);
  const Rect& label = screen_.label_rect(0);
  const Rect& first = layout.cell_rects[0][0];
  // Touching means that the label's right end is the cell's left end, with no gap left for a
  // connector.
  EXPECT_EQ(first.x, label.x + label.w) << "the first cell touches the label";
  EXPECT_EQ(surface_.at(label.x + label.w - 1, label.y + label.h / 2), kBlackPixel) << "a 1-pixel outline";
  // Black on the last column and green one pixel further in prove an outline exactly one pixel
  // wide.
  EXPECT_EQ(surface_.at(label.x + label.w - 2, label.y + label.h / 2), kGreenPixel);
  EXPECT_EQ(surface_.at(first.x + 1, first.y + first.h / 2), kYellowPixel);
  EXPECT_EQ(surface_.at(first.x, first.y + 1), kBlackPixel) << "its outline";
  // Lines below the list stay empty.
  EXPECT_EQ(screen_.label_count(), 3);
}

TEST_F(LevelTwoScreenTest, ALocationWithTwoSubLinesTakesTwoLinesAndItsOneLineColumnsSpanThem) {
  fill_level_two_rows(model_, level_two_states(3, DiagState::READY));
  screen_.two_line_locations = {0};
  screen_.use_diagnostic_result(&model_);
  draw();
  tap(screen_.layout().control_rects[0]);
  draw();
  const LevelTwoLayout& layout = screen_.layout();
  EXPECT_EQ(screen_.line_location(0), 0);
  EXPECT_EQ(screen_.line_sub_line(0), 0);
  EXPECT_EQ(screen_.line_location(1), 0);
  EXPECT_EQ(screen_.line_sub_line(1), 1);
  EXPECT_EQ(screen_.line_location(2), 1) << "the next location on the third line";
  EXPECT_EQ(screen_.label_rect(1).y, layout.line_rects[2].y);
  const Rect& spanning = screen_.label_rect(0);
  EXPECT_EQ(spanning.y + spanning.h, layout.line_rects[1].y + layout.line_rects[1].h) << "table: the label spans";
  // Column 0 has one sub-line: its box spans both lines, no outline between.
  const Rect& first = layout.cell_rects[0][0];
  // This is the first pixel below the upper line's cell. Green here shows the fill running on into
  // the second line.
  EXPECT_EQ(surface_.at(first.x + first.w / 2, first.y + first.h), kGreenPixel);
  // Column 1 has a box per line, outlined.
  const Rect& upper = layout.cell_rects[0][1];
  EXPECT_EQ(surface_.at(upper.x + upper.w / 2, upper.y + upper.h - 1), kBlackPixel);

  // Diagram mode: the label keeps one line's height, centred between them.
  tap(layout.control_rects[0]);
  draw();
  const Rect& centred = screen_.label_rect(0);
  EXPECT_EQ(centred.h, screen_.layout().line_rects[0].h);
  // The label's top is the mean of the two lines' tops: lines at 100 and 130 would put it at 115.
  EXPECT_EQ(centred.y, (screen_.layout().line_rects[0].y + screen_.layout().line_rects[1].y) / 2);
}

TEST_F(LevelTwoScreenTest, OverrideColoursReplaceAGreenFillOrElseTheBorder) {
  fill_level_two_rows(model_, level_two_states(2, DiagState::READY));
  // Both boxes get the same override colour, so the difference between them comes from their
  // states alone.
  screen_.value_states = {{DiagState::READY}, {DiagState::PROBLEM}};
  screen_.override_colours = true;
  screen_.use_diagnostic_result(&model_);
  draw();
  const LevelTwoLayout& layout = screen_.layout();
  const Rect& green = layout.cell_rects[0][0];
  EXPECT_EQ(fill_of(green), pixel_of(kBlue)) << "the green fill is replaced";
  const Rect& yellow = layout.cell_rects[1][0];
  EXPECT_EQ(fill_of(yellow), kYellowPixel) << "a yellow fill stays";
  // The top row of pixels is the border, while fill_of() reads three pixels inside the left edge.
  EXPECT_EQ(surface_.at(yellow.x + yellow.w / 2, yellow.y), pixel_of(kBlue)) << "its border takes the colour";
}

TEST_F(LevelTwoScreenTest, BottomBoxesSitWhereTheLayoutPutsThem) {
  fill_level_two_rows(model_, level_two_states(2, DiagState::READY));
  screen_.bottom_ids = {8, 9, 10, 11, 12, 13};
  screen_.use_diagnostic_result(&model_);
  draw();
  // Six boxes of 78 pixels with gaps of 10 repeat every 88: 11, 99, 187 and so on.
  const int xs[] = {11, 99, 187, 275, 363, 451};
  for (int j = 0; j < 6; ++j) {
    const Rect& box = screen_.layout().bottom_rects[static_cast<std::size_t>(j)];
    EXPECT_EQ(box.x, xs[j]);
    EXPECT_EQ(box.w, 78);
    // The bottom texts are empty, so even the middle of a box shows its plain fill.
    EXPECT_EQ(surface_.at(box.x + box.w / 2, 437 + 16), kGreenPixel) << j;
    EXPECT_NE(surface_.at(box.x + box.w + 4, 437 + 16), kGreenPixel) << "the gap after " << j;
  }

  // The draw alone picks up the new count; the model need not be handed over again.
  screen_.bottom_ids = {8, 9, 10};
  draw();
  for (const int x : {116, 222, 328}) EXPECT_EQ(surface_.at(x + 47, 437 + 16), kGreenPixel) << x;
  // With six boxes, x 60 lay in the first and x 480 in the last. Three boxes are spread about the
  // middle and leave both points free.
  EXPECT_NE(surface_.at(60, 437 + 16), kGreenPixel) << "centred: nothing at the left";
  EXPECT_NE(surface_.at(480, 437 + 16), kGreenPixel) << "centred: nothing at the right";
}

TEST_F(LevelTwoScreenTest, TheTitleNamesTheSystemAndTheMode) {
  fill_level_two_rows(model_, level_two_states(2, DiagState::READY));
  screen_.use_diagnostic_result(&model_);
  draw();
  tap(screen_.layout().control_rects[0]);
  // The title follows the tap at once, without a draw in between. The second tap returns to the
  // diagram.
  EXPECT_EQ(screen_.title_text(), "RUM Level 2 Diagnostic Table");
  tap(screen_.layout().control_rects[0]);
  EXPECT_EQ(screen_.title_text(), "RUM Level 2 Diagnostic Diagram");
}

TEST_F(LevelTwoScreenTest, TitleButtonsAndTheLogButtonLeadToTheirScreens) {
  fill_level_two_rows(model_, level_two_states(2, DiagState::READY));
  screen_.use_diagnostic_result(&model_);
  draw();
  tap(screen_.layout().title_rects[0]);
  EXPECT_EQ(opened(), (WindowEntry{kDeviceStatusWindow, -1, 1, -1}));
  tap(screen_.layout().title_rects[1]);
  // get_status_window() returns false here, so the tap opens nothing and the entry from the tap
  // before still stands.
  EXPECT_EQ(opened(), (WindowEntry{kDeviceStatusWindow, -1, 1, -1})) << "no status window of its own";
  tap(screen_.layout().control_rects[2]);
  // The log button opens the log with zeros for system and location, unlike a tap on a box, which
  // passes kRumType.
  EXPECT_EQ(opened(), (WindowEntry{kSystemLogWindow, 0, 0, -1}));
}

}  // namespace
}  // namespace Gui::test
