// The systems overview page over a diagnostic model and GUI data made up
// by each test: its columns and header colours, the three views and their
// cell texts, the load cell, AUX, Kalvorn and liquid readings and their
// labels without data, combined lines, the electrical summary boxes with the age
// limit of a reading, the metric liquid header, where presses lead, and
// the drawing into a 640 x 480 surface.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_systems_screen.h"

#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_row_event_flags.h"
#include "packets/gui_row_sensor_blocks.h"
#include "packets/kdose_status_record.h"
#include "packets/population_status.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

constexpr int kOverviewWindow = 102;
// The types below index the model's system_states and system_location_states and are what
// column_type() returns. They do not give the column order: type 5 stands before type 4, and type
// 11 before type 10.
constexpr int kOverviewTk = 5;
constexpr int kOverviewRum = 4;
constexpr int kOverviewSrm = 11;
constexpr int kOverviewKRotor = 9;
constexpr int kOverviewKalvorn = 10;
constexpr int kOverviewLoadCell = 3;
constexpr int kOverviewAux = 8;
constexpr int kOverviewProduct1 = 12;
// This byte of srm_row holds a module slot, where the bytes set by set_cell() hold a planter row.
constexpr int kOverviewPdmSlotByte = 55;
// The line of system_location_states in which set_cell() merges the states of the other types, and
// the system type the page reports for itself.
constexpr int kOverviewType = 16;
constexpr int kOverviewViewBox = 4;  // the index of bottom box 12
constexpr int64_t kOverviewNowS = 1000;

std::size_t overview_ix(int i) { return static_cast<std::size_t>(i); }

// Makes use_diagnostic_result() callable from the tests, so that refreshed() can put the page on a
// model filled by hand.
class TestSystemsScreen : public ConfigDiagnosticLevelTwoSystemsScreen {
 public:
  using ConfigDiagnosticLevelTwoSystemsScreen::ConfigDiagnosticLevelTwoSystemsScreen;
  using ConfigDiagnosticLevelTwoSystemsScreen::use_diagnostic_result;
};

// Holds one copy of each input of the page. A test changes these members and then calls
// refreshed(), which posts them together; what a test does not set stays as it was at the previous
// call.
class SystemsLevelTwoTest : public WindowTileTest {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    // A zero byte would name planter row 0, so the slots start at 0xFF, which lies outside the 16
    // rows.
    info->srm_row.fill(0xFF);
    config.mutable_planter()->set_num_rows(16);
    model.clear_model();
  }

  // Location l stands for planter row l on module slot `module`, with the
  // state of `type` there.
  void set_cell(int type, int location, DiagState state, int module = -1) {
    // The fill count grows to cover the highest location set, whatever the order of the calls:
    // locations 0 and 1 give 2.
    model.loc_fill = std::max(model.loc_fill, location + 1);
    model.location_rows[overview_ix(location)] = location;
    model.row_locations[overview_ix(location)] = location;
    model.location_labels[overview_ix(location)] = std::to_string(location + 1);
    // Without a module the slot stored earlier for this location stays. A Tessik Connect cell set
    // after an SRM cell on the same row therefore keeps the SRM's slot.
    if (module >= 0) {
      model.location_modules[overview_ix(location)] = module;
      // srm_row is the reverse of location_modules, from slot to row, and the two have to agree.
      info->srm_row[overview_ix(module)] = static_cast<uint8_t>(location);
    }
    // The cell itself is overwritten, while the two totals below are merged. Setting a cell a
    // second time replaces its state but leaves in the totals what the first state added.
    model.system_location_states[overview_ix(type)][overview_ix(location)] = state;
    auto& summary = model.system_location_states[kOverviewType][overview_ix(location)];
    summary = merge_diag_state(summary, state);
    model.system_states[overview_ix(type)] = merge_diag_state(model.system_states[overview_ix(type)], state);
  }
  // Has to run before the set_cell() calls of a test, as it wipes their states. It leaves
  // loc_fill, the row and label tables and srm_row alone; 99 is a slot that no test here uses.
  void clear_cells() {
    for (auto& states : model.system_location_states) states.fill(DiagState::NONE);
    model.system_states.fill(DiagState::NONE);
    model.location_modules.fill(99);
  }
  // A Tessik Connector on port 0 for row 0 with a reading of the given age.
  void tk_reading(int age_s, float volts = 12.0f, float amps = 1.5f) {
    // The last field is the second in which the reading was taken, so an age of 10 stores 990
    // against the clock's 1000.
    readings->tk[0] = {kDiagTkNormal, volts, 0.0f, amps, 0.0f, static_cast<int32_t>(kOverviewNowS - age_s)};
  }
  // The supply is given in tenths of a volt, so 125 stands for 12.5 V. Byte 3 is cleared to mark
  // the link as fresh; a test that wants a stale link has to set that byte after this call.
  void srm_on(int slot, uint8_t supply_x10) {
    info->srm[overview_ix(slot)].periph_state = 1;
    srm_status->rows[overview_ix(slot)][0] = supply_x10;
    srm_status->rows[overview_ix(slot)][3] = 0;
  }
  // Posts the inputs, lets them take effect and then updates the page. The model is handed over
  // after update() and before update_states(), so that the states are worked out from the test's
  // own model. The page gets a pointer to the model, not a copy made here.
  TestSystemsScreen& refreshed() {
    post_planter(config);
    post_system_info(*info);
    post_block(GUI_DATA_IN_DIAGNOSTIC_DATA, *readings);
    post_block(GUI_DATA_IN_SRM_STATUS, *srm_status);
    post_block(GUI_DATA_IN_SRM_EVENTS, *events);
    post_block(GUI_DATA_IN_DOWN_FORCE, *down_force);
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, *down_force_control);
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, *kdose);
    post_block(GUI_DATA_IN_ROW_POPULATION, *population);
    apply_waiting();
    screen_.update(gui_data(), 1);
    screen_.use_diagnostic_result(&model);
    screen_.update_states();
    return screen_;
  }
  std::string header(int column) {
    std::string text;
    screen_.get_column_header(column, text);
    return text;
  }
  std::string value(int displayable, int column) {
    std::string text;
    return screen_.get_value_text(displayable, 0, column, &text, nullptr) ? text : "<none>";
  }
  // Takes the box number, 8 to 11 for the electrical summary and 12 for the view box.
  // process_bottom_value_press() takes the index instead, which is the number less 8.
  std::string box(int id) {
    std::string text;
    DiagState state = DiagState::NONE;
    return screen_.get_bottom_value_text(id, text, state) ? text : "<none>";
  }
  void draw() {
    // The blue ground differs from the green and yellow the tests look for, so a box that was not
    // painted cannot pass for a painted one.
    surface_.fill(kBlue);
    screen_.draw(surface_.cr());
    // With the variable set, the picture is also written to that directory under the test's name.
    // A test that draws more than once overwrites its picture, and the last one remains.
    if (const char* dir = std::getenv("ORV_TEST_PNG_DIR")) {
      const std::string name =
          std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
      cairo_surface_write_to_png(cairo_get_target(surface_.cr()), name.c_str());
    }
  }
  // Sends a button release at the centre of the rectangle straight to the page; a box at x 100
  // with width 50 is hit at 125. The other event fields are zero.
  void tap(const Rect& r) {
    GdkEventButton event{};
    event.type = GDK_BUTTON_RELEASE;
    event.x = r.x + r.w / 2;
    event.y = r.y + r.h / 2;
    EditResult result;
    screen_.apply_choice(&event, 0, -1, nullptr, -1, &result);
  }
  // Reads the colour three pixels in from the left edge at half height, clear of a text standing
  // in the middle of the box.
  Pixel fill_of(const Rect& r) const { return surface_.at(r.x + 3, r.y + r.h / 2); }

  veltrin::config::PlanterConfig config;
  std::unique_ptr<system_info_data> info = std::make_unique<system_info_data>();
  std::unique_ptr<GuiDiagnosticsBlock> readings = std::make_unique<GuiDiagnosticsBlock>();
  std::unique_ptr<GuiSrmStatusBlock> srm_status = std::make_unique<GuiSrmStatusBlock>();
  std::unique_ptr<RowEventFlags> events = std::make_unique<RowEventFlags>();
  std::unique_ptr<DownForceStatus> down_force = std::make_unique<DownForceStatus>();
  std::unique_ptr<DownForceControlState> down_force_control = std::make_unique<DownForceControlState>();
  std::unique_ptr<KDoseStatusRecord> kdose = std::make_unique<KDoseStatusRecord>();
  std::unique_ptr<population_status_t> population = std::make_unique<population_status_t>();
  ConfigDiagnosticInfo model;
  // The clock counts in microseconds here, hence the factor of a million on the seconds. It stands
  // before screen_, whose constructor takes it, because members are built in the order of their
  // declaration. The model stands before the page too, and so outlives the pointer the page is
  // given.
  ManualClock clock_{kOverviewNowS * 1'000'000};
  TestSystemsScreen screen_{kOverviewWindow, clock_};
};

TEST_F(SystemsLevelTwoTest, PresentSystemsBecomeColumnsInTheirOrderWithTheWorstStateInTheHeader) {
  clear_cells();
  // The SRM cells are set first on purpose of the check: the column order must not follow the
  // order in which the systems were added.
  set_cell(kOverviewSrm, 0, DiagState::READY, 1);
  set_cell(kOverviewSrm, 1, DiagState::PROBLEM, 2);
  set_cell(kOverviewTk, 1, DiagState::READY);
  refreshed();
  ASSERT_EQ(screen_.get_column_count(), 2);
  EXPECT_EQ(screen_.column_type(0), kOverviewTk) << "Tessik Connect comes first";
  EXPECT_EQ(screen_.column_type(1), kOverviewSrm);
  EXPECT_EQ(header(0), "Tessik Connect");
  EXPECT_EQ(header(1), "SRM\nGood Ride");
  // Index 2 is one past the last of the two columns and gets a placeholder, not a failure.
  EXPECT_EQ(header(2), "?");
  EXPECT_EQ(value(0, 0), "<none>") << "row 1 has no Tessik Connector";
  draw();
  // Green is the ready state and yellow the problem state. The SRM header merges a ready row 1
  // with a problem on row 2 and so turns yellow.
  EXPECT_EQ(fill_of(screen_.layout().header_rects[0]), (Pixel{0, 255, 0}));
  EXPECT_EQ(fill_of(screen_.layout().header_rects[1]), (Pixel{255, 255, 0})) << "the problem on row 2";
  EXPECT_EQ(fill_of(screen_.layout().cell_rects[1][1]), (Pixel{255, 255, 0}));
}

TEST_F(SystemsLevelTwoTest, TheChangeBoxCyclesThroughTheThreeViewsAndBack) {
  clear_cells();
  set_cell(kOverviewTk, 0, DiagState::READY);
  model.row_connector_halves[0] = 0;
  tk_reading(0);
  refreshed();
  struct Case {
    const char* box;
    const char* header;
    const char* value;
  };
  // The fourth case repeats the first, which shows that the third press leads back to the
  // readings. The same reading of 12 V and 1.5 A serves the last two views, with two decimals
  // each.
  const Case cases[] = {{"Readings\n(CHANGE)", "Tessik Connect", "TK 1A"},
                        {"Voltages\n(CHANGE)", "Tessik Connect\nVoltage", "12.00 V"},
                        {"Currents\n(CHANGE)", "Tessik Connect\nCurrent", "1.50 A"},
                        {"Readings\n(CHANGE)", "Tessik Connect", "TK 1A"}};
  int result = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(box(12), c.box);
    EXPECT_EQ(header(0), c.header);
    EXPECT_EQ(value(0, 0), c.value);
    // The press comes after the checks, so each case looks at the view that the press of the case
    // before it has opened.
    EXPECT_TRUE(screen_.process_bottom_value_press(kOverviewViewBox, result));
  }
  EXPECT_FALSE(screen_.process_bottom_value_press(0, result)) << "the summary boxes do not react";
}

// A Kalvorn planter whose row 1 (module 1) has an SRM, Kalvorn, load cell,
// product 1 and AUX cell and whose PDM line (module 2, no row) a Kalvorn and
// a product 1 cell; row 1 plants. No readings yet.
class SystemsReadingsTest : public SystemsLevelTwoTest {
 protected:
  void SetUp() override {
    SystemsLevelTwoTest::SetUp();
    // With this down force system set, the Kalvorn columns have a pressure to force conversion to
    // show.
    config.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    clear_cells();
    for (const int type : {kOverviewSrm, kOverviewKalvorn, kOverviewLoadCell, kOverviewProduct1, kOverviewAux})
      set_cell(type, 0, DiagState::READY, 1);
    set_cell(kOverviewKalvorn, 1, DiagState::READY, 2);
    set_cell(kOverviewProduct1, 1, DiagState::READY, 2);
    // Has to follow set_cell(), which has just stored row 1 for this location. Row -1 turns the
    // line into one without a planter row.
    model.location_rows[1] = -1;
    // Names slot 2 as the PDM, the slot that the cells of location 1 were given above.
    info->srm_row[kOverviewPdmSlotByte] = 2;
    // Row 1 has to lie within the counted rows and be in the normal state, or its liquid cell
    // shows a text in place of the rate.
    population->row_count = 16;
    population->row[0].state = kRowStateNormal;
  }
  void give_readings() {
    // The load is shown when this flag says a sensor is there; the test without readings leaves it
    // at zero and gets the system's name.
    down_force->rows[0].sensor_flags = kLoadSensorPresent;
    down_force->rows[0].average_load = 312.7f;
    down_force_control->rows[0].command_pressure = 1000;
    down_force_control->lift_pressure = 500.0f;
    // Makes the lift pressure count as reported. The same 500 without this flag leaves the PDM's
    // Kalvorn cell showing its name.
    down_force_control->supply_pressure_reported = 1;
    KDoseProductStatus& product = kdose->products[0];
    // The product's modules are indexed by module slot, not by row: slot 1 is row 1 and slot 2 the
    // PDM.
    product.modules[1].present = 1;
    product.modules[1].rate = 12.34f;
    product.modules[2].present = 1;
    product.modules[2].rate = 3.0f;  // the PDM shows its pump's rate instead
    product.pump_rate = 20.04f;
    readings->aux_types[0][0] = 3;  // lift switch
    readings->aux_raw[0][0] = 3000;
  }
  // The Kalvorn force of a pressure as the page shows it.
  std::string force(float pressure, bool lift, bool metric) const {
    // Converts to kilograms before rounding, and adding 0.5 before the cast rounds to the nearest
    // whole number: 100 pounds become 45.36 and then "45 kg". The cast would round a negative
    // force the wrong way.
    const float pounds = veltrin::config::down_force_pressure_to_force(config, pressure, lift);
    return std::to_string(static_cast<int>((metric ? pounds * 0.4536f : pounds) + 0.5f)) + (metric ? " kg" : " Lbs");
  }
  // A column's system name, the first line of its header.
  std::string label(int column) {
    // A header of one line has no break; find() then returns npos and substr() gives the whole
    // text.
    const std::string text = header(column);
    return text.substr(0, text.find('\n'));
  }
};

TEST_F(SystemsReadingsTest, TheReadingsViewShowsTheLoadKalvornLiquidAndAuxReadings) {
  give_readings();
  refreshed();
  ASSERT_EQ(screen_.get_column_count(), 5);
  EXPECT_EQ(screen_.column_type(1), kOverviewKalvorn);
  EXPECT_EQ(screen_.column_type(2), kOverviewLoadCell);
  EXPECT_EQ(screen_.column_type(3), kOverviewProduct1);
  EXPECT_EQ(screen_.column_type(4), kOverviewAux);
  // If the two forces came out alike, the checks below could not tell the row's command pressure
  // from the PDM's lift pressure.
  ASSERT_NE(force(1000.0f, false, false), force(500.0f, true, false));
  struct Case {
    int units;
    std::string kalvorn, load, rate, aux, pdm_kalvorn, pdm_rate;
  };
  // The load is cut, not rounded: 312.7 gives 312, and in metric 312.7 x 0.4536 = 141.8 gives 141.
  // Rates are rounded to one decimal, with about 9.354 l/ha to the gal/ac: 12.34 gives 115.4 and
  // the pump's 20.04 gives 187.5. A PDM cell that used its module's rate would show 3.0.
  const Case cases[] = {
      {0, force(1000.0f, false, false), "312", "12.3", "Lifted", force(500.0f, true, false), "20.0"},
      {1, force(1000.0f, false, true), "141", "115.4", "Lifted", force(500.0f, true, true), "187.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    post_units(c.units);
    refreshed();
    EXPECT_EQ(value(0, 1), c.kalvorn) << "the row's command pressure as a down force";
    EXPECT_EQ(value(0, 2), c.load);
    EXPECT_EQ(value(0, 3), c.rate);
    EXPECT_EQ(value(0, 4), c.aux);
    EXPECT_EQ(value(1, 1), c.pdm_kalvorn) << "the PDM's lift pressure as a lift force";
    EXPECT_EQ(value(1, 3), c.pdm_rate);
  }
  draw();
}

TEST_F(SystemsReadingsTest, WithoutReadingsEachCellShowsItsSystemsName) {
  // This overwrites the ready state from SetUp(). The row has a command pressure, yet its cell
  // must fall back to the name because of the state.
  set_cell(kOverviewKalvorn, 0, DiagState::DETECTING, 1);  // a module not yet reporting
  down_force_control->rows[0].command_pressure = 1000;
  down_force_control->lift_pressure = 500.0f;  // but no control module status yet
  refreshed();
  ASSERT_EQ(screen_.get_column_count(), 5);
  // Starts at 1 because column 0 is the SRM, which this test leaves out.
  for (int column = 1; column < 5; ++column) {
    SCOPED_TRACE(column);
    // An empty label would match an empty cell and let the next check pass for nothing.
    EXPECT_FALSE(label(column).empty());
    EXPECT_EQ(value(0, column), label(column));
  }
  EXPECT_EQ(value(1, 1), label(1)) << "no lift pressure reported";
  EXPECT_EQ(value(1, 3), label(3)) << "no pump record";
  draw();
}

TEST_F(SystemsReadingsTest, AnUnnamedProductsLabelShrinksToShowWholeInItsHeaderAndCellsInEveryView) {
  // While this is set, a text that had to be cut when drawn leaves a line in the log; the old
  // value returns at the end of the test.
  const ScopedOption cut_log(opt::d_gui_text_cut, 1);
  // The product is given a control style but no name, so its label is made from its number and
  // that style.
  config.mutable_fertility()->add_product()->set_control_style(
      veltrin::config::PlanterConfig_Fertility_Product_ControlStyle_CONTROL_STYLE_KDOSE);
  model.gui_data = gui_data();
  int result = -1;
  for (int step = 0; step < 4; ++step) {  // each of the four views
    refreshed();
    ASSERT_EQ(screen_.column_type(3), kOverviewProduct1);
    EXPECT_EQ(label(3), "Product 1 (kDose)");
    EXPECT_EQ(value(0, 3), "Product 1 (kDose)") << "step " << step << ": no reading yet";
    // Empties the log first, so that the lines read after draw() come from this drawing and not
    // from an earlier step.
    take_log_line_texts();
    draw();
    for (const std::string& line : take_log_line_texts())
      EXPECT_EQ(line.find("Product 1"), std::string::npos) << "step " << step << ": " << line;
    screen_.process_bottom_value_press(kOverviewViewBox, result);
  }
}

TEST_F(SystemsReadingsTest, ALiquidCellTellsARowThatDoesNotApply) {
  give_readings();
  struct Case {
    const char* what;
    uint8_t row_state;
    int row_count;
    const char* shown;
  };
  // The module's rate of 12.34 is present in both cases, so the row's status has to win over a
  // valid reading. With a count of 0, row index 0 already lies outside the counted rows.
  const Case cases[] = {{"a failed row", kRowStateAlarm, 16, "Row Fail"},
                        {"a row the population does not count", kRowStateNormal, 0, "---"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are set in each case, so nothing carries over from the one before.
    population->row[0].state = c.row_state;
    population->row_count = static_cast<int16_t>(c.row_count);
    refreshed();
    EXPECT_EQ(value(0, 3), c.shown);
    // The PDM line has no planter row whose state could hide its rate.
    EXPECT_EQ(value(1, 3), "20.0") << "the PDM keeps its rate";
  }
}

TEST_F(SystemsLevelTwoTest, AReadingCountsInTheSummaryUpToNineSecondsOld) {
  clear_cells();
  set_cell(kOverviewTk, 0, DiagState::READY);
  model.row_connector_halves[0] = 1;
  struct Case {
    int age_s;
    const char* estimated;
    const char* low;
    const char* average;
    const char* high;
  };
  // Ages 9 and 10 stand on the two sides of the limit, with times 991 and 990 against 1000. The
  // single connector is lowest, average and highest at once; when its reading is too old, its name
  // goes from the boxes along with the numbers.
  const Case cases[] = {
      {0, "Estimated\n1.50 A", "Tessik Conn # 1\nlow 12.0 V", "All Average\n12.0 V", "Tessik Conn # 1\nhigh 12.0 V"},
      {9, "Estimated\n1.50 A", "Tessik Conn # 1\nlow 12.0 V", "All Average\n12.0 V", "Tessik Conn # 1\nhigh 12.0 V"},
      {10, "Estimated\n---.- A", "---\nlow --.- V", "All Average\n--.- V", "---\nhigh --.- V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age_s);
    tk_reading(c.age_s);
    refreshed();
    EXPECT_EQ(box(8), c.estimated);
    EXPECT_EQ(box(9), c.low);
    EXPECT_EQ(box(10), c.average);
    EXPECT_EQ(box(11), c.high);
  }
}

TEST_F(SystemsLevelTwoTest, EachPresentSrmAddsItsCurrentAndItsSupplyToTheSummary) {
  clear_cells();
  set_cell(kOverviewSrm, 0, DiagState::READY, 1);
  set_cell(kOverviewSrm, 1, DiagState::READY, 2);
  srm_on(1, 125);
  srm_on(2, 131);
  srm_on(3, 140);
  // Comes after srm_on(), which clears this byte.
  srm_status->rows[3][3] = 0x10;  // a stale link does not count
  refreshed();
  // Two SRMs at 0.15 A make 0.30 A, and (12.5 + 13.1) / 2 gives the 12.8 V below. Had slot 3 with
  // its 14.0 V counted, the boxes would show 0.45 A, an average of 13.2 V and a high of 14.0 V.
  EXPECT_EQ(box(8), "Estimated\n0.30 A");
  EXPECT_EQ(box(9), "Row 1 SRM\nlow 12.5 V");
  EXPECT_EQ(box(10), "All Average\n12.8 V");
  EXPECT_EQ(box(11), "Row 2 SRM\nhigh 13.1 V");
  int result = 0;
  // One press leads from the readings to the voltages, the second one below to the currents.
  screen_.process_bottom_value_press(kOverviewViewBox, result);
  EXPECT_EQ(value(1, 0), "13.1 V");
  screen_.process_bottom_value_press(kOverviewViewBox, result);
  EXPECT_EQ(value(1, 0), "0.15 A");
}

TEST_F(SystemsLevelTwoTest, ACombinedLineShowsTheRangeOfItsReadings) {
  clear_cells();
  for (int row = 0; row < 3; ++row) {
    set_cell(kOverviewKRotor, row, DiagState::READY, row + 1);
    // The groups are indexed by module slot, one above the row. The rows get 11, 12 and 13 V and
    // 0.5, 1.0 and 1.5 A, so the range ends come from the first and last row.
    readings->drive_groups[row + 1][0] = {1,    11.0f + static_cast<float>(row),
                                          0.0f, 0.5f * static_cast<float>(row + 1),
                                          0.0f, static_cast<int32_t>(kOverviewNowS)};
  }
  refreshed();
  int result = 0;
  std::string text;
  EXPECT_TRUE(screen_.get_combined_value_text(0, 2, 0, text)) << "readings: the first value";
  screen_.process_bottom_value_press(kOverviewViewBox, result);
  // Clearing the text keeps the result of the previous view from passing as this one's.
  text.clear();
  ASSERT_TRUE(screen_.get_combined_value_text(0, 2, 0, text));
  EXPECT_EQ(text, "11.0-13.0");
  screen_.process_bottom_value_press(kOverviewViewBox, result);
  text.clear();
  ASSERT_TRUE(screen_.get_combined_value_text(0, 2, 0, text));
  EXPECT_EQ(text, "0.50-1.50");
  // The volts, amps and times stay in place, so it is the cleared flags that take the readings
  // away.
  readings->drive_groups[1][0].present = 0;
  readings->drive_groups[2][0].present = 0;
  readings->drive_groups[3][0].present = 0;
  refreshed();
  EXPECT_FALSE(screen_.get_combined_value_text(0, 2, 0, text)) << "no reading: no value";
}

TEST_F(SystemsLevelTwoTest, TheLiquidHeaderNamesTheRateUnitOfItsValues) {
  clear_cells();
  set_cell(kOverviewProduct1, 0, DiagState::READY, 1);
  refreshed();
  const std::string imperial = header(0);
  // Compares the end of the header, the line break and ten characters, so the product's name does
  // not matter. A header shorter than that makes the start position wrap round, and substr()
  // throws.
  EXPECT_EQ(imperial.substr(imperial.size() - 11), "\nact gal/ac");
  post_units(1);
  refreshed();
  const std::string metric = header(0);
  EXPECT_EQ(metric.substr(metric.size() - 9), "\nact l/ha");
}

TEST_F(SystemsLevelTwoTest, AHeaderPressOpensThatSystemsPageAndEnterTheHealthChecksWhenAllowed) {
  clear_cells();
  set_cell(kOverviewTk, 0, DiagState::READY);
  set_cell(kOverviewRum, 0, DiagState::READY);
  refreshed();
  draw();
  // Column 1 is type 4, as Tessik Connect takes column 0.
  tap(screen_.layout().header_rects[1]);
  EXPECT_EQ(opened(), (WindowEntry{96, -1, -1, -1}));

  screen_.browse_enter();
  // The first press is made before a Kalvorn system is configured and must not open the checks.
  // The same press after the new configuration is posted does.
  EXPECT_NE(get_current_window(), kSystemsHealthChecksWindow) << "no Kalvorn and no electric drives";
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  refreshed();
  screen_.browse_enter();
  EXPECT_EQ(opened(), (WindowEntry{kSystemsHealthChecksWindow, -1, -1, -1}));
}

TEST_F(SystemsLevelTwoTest, AnSrmCellOpensTheLogOnItsLostModuleOrOnTheModule) {
  clear_cells();
  set_cell(kOverviewSrm, 0, DiagState::PROBLEM, 1);  // only a box out of the ready state takes a press
  set_cell(kOverviewTk, 0, DiagState::READY);
  set_cell(8, 0, DiagState::READY);
  info->srm[1].periph_state = 1;
  refreshed();
  ASSERT_EQ(screen_.column_type(1), kOverviewSrm);
  // The log's index for module slot 1 is computed from the posted configuration, as the page is
  // expected to do, so it is taken after refreshed().
  const int32_t component = syslog_event_code_flags(gui_data()->config().config, 1, -1, -1);
  struct Case {
    bool module_lost;
    int column;
    bool found;
    int system, event;
  };
  // Column 1 is the SRM, whose filter changes when its module is lost. Column 0, Tessik Connect,
  // offers no filter, and column 2, AUX, offers one with system, event and index 0.
  const Case cases[] = {
      {false, 1, true, 9, 1}, {true, 1, true, 9999, 901}, {false, 0, false, 0, 0}, {false, 2, true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Byte 39: slot 1 at 38 bytes a slot, then byte 1 within it.
    events->bytes[1 * 38 + 1] = c.module_lost ? 1 : 0;
    refreshed();
    // The outputs start at -1, so a filter that is reported as found but not filled in fails the
    // checks for 0.
    int system = -1;
    int event = -1;
    int index = -1;
    ASSERT_EQ(screen_.get_event_filter(system, event, index, 0, 0, c.column), c.found);
    if (!c.found) continue;
    EXPECT_EQ(system, c.system);
    EXPECT_EQ(event, c.event);
    EXPECT_EQ(index, c.column == 2 ? 0 : component);
  }
  events->bytes[1 * 38 + 1] = 0;
  refreshed();
  draw();
  // The first index is the line and the second the column, so this is row 1's SRM cell. The log
  // window must receive the same system, event and index as the filter of the first case.
  tap(screen_.layout().cell_rects[0][1]);
  EXPECT_EQ(opened(), (WindowEntry{157, 9, 1, component}));
}

TEST_F(SystemsLevelTwoTest, TheRegisteredWindowIsTheSystemsPage) {
  // Goes through the window manager by number instead of using screen_, and so checks that the
  // page is what is registered under that number.
  show_window(kOverviewWindow, 0, 0, 1, -1);
  auto& screen = screen_of_window<ConfigDiagnosticLevelTwoSystemsScreen>(kOverviewWindow);
  EXPECT_EQ(screen.get_system_type(), kOverviewType);
  EXPECT_STREQ(screen.enter_box().text(), "Health\nChecks");
}

}  // namespace
}  // namespace Gui::test
