// The level-two diagnostic base's text helpers over the GUI data: GPS
// speed, the cab controller, the base's bottom values, the rows that do not
// plant, swath shut-off, the row population and the commanded population
// per tank from the row's drive slot; and the first update's
// table mode from the display settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "options/options.h"
#include "packets/gps_status_block.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

constexpr int kTextsTestWindow = 96;

// A concrete screen with nothing of its own to show, so the results come from the base. The using
// declarations let the tests call the base's text helpers directly, and the overrides are the
// least the base needs to be instantiated.
class TextsLevelTwoScreen final : public ConfigDiagnosticLevelTwoScreen {
 public:
  // The system type chooses the wording of some texts: type 0 gives "Not Plant" where type 4, the
  // default here, gives "Not Apply".
  explicit TextsLevelTwoScreen(int type = 4) : ConfigDiagnosticLevelTwoScreen(kTextsTestWindow), type_(type) {}

  using ConfigDiagnosticLevelTwoScreen::_format_controller_state;
  using ConfigDiagnosticLevelTwoScreen::_format_gps_speed;
  using ConfigDiagnosticLevelTwoScreen::_format_row_not_planting;
  using ConfigDiagnosticLevelTwoScreen::_format_row_population;
  using ConfigDiagnosticLevelTwoScreen::_format_row_product_rate;
  using ConfigDiagnosticLevelTwoScreen::_row_product_rate;
  using ConfigDiagnosticLevelTwoScreen::_format_swath_off;

  bool get_value_text(int, int, int, std::string*, DiagState*) override { return false; }
  bool get_column_header(int, std::string&) override { return false; }
  int get_bottom_value_count() override { return 0; }
  int get_bottom_value_id(int) override { return 0; }
  bool get_control_window(int&, int&, int&) override { return false; }
  DiagState get_location_state(int displayable) override { return _location_state(displayable); }
  bool get_status_window(int&, int&, int&) override { return false; }
  bool get_event_filter(int&, int&, int&, int, int, int) override { return false; }
  int get_system_type() const override { return type_; }
  int get_column_count() override { return 3; }
  void update_enter_button() override {}
  void update_states() override {}

 private:
  int type_;
};

class LevelTwoTextsTest : public WindowTileTest {
 protected:
  // Posts a planter with a single set point that leaves out the row at index 2, which is what
  // makes that row unassigned. A test needs at least three rows for this to matter.
  void post_rows(int rows) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    planter.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    auto* population = planter.mutable_population();
    population->add_set_point(32000);
    auto* list = population->add_row_list();
    for (int r = 0; r < rows; ++r) list->add_row_active(r != 2);
    post_planter(planter);
  }
  // Four rows on the drive system, row 3 on drive section `section`.
  void post_drives(veltrin::config::PlanterConfig_Planter::DriveSystem drive, int section) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_num_rows(4);
    planter.mutable_planter()->set_drive_system(drive);
    // Sections are added in row order, so the position in the list is the row index. The other
    // rows stay on section 0, which keeps the section of row 3 distinguishable.
    for (int r = 0; r < 4; ++r) planter.mutable_variable_rate()->add_row_section(r == 3 ? section : 0);
    post_planter(planter);
  }
};

TEST_F(LevelTwoTextsTest, GpsSpeedReadsTheGpsStateAndConvertsToKilometres) {
  TextsLevelTwoScreen screen;
  struct Case {
    int state;
    int units;
    bool two_line;
    const char* text;
    float speed;
  };
  // The two-line form changes the words as well as the break: "Waiting Comm" becomes "Waiting\nFor
  // Comm". Units 1 converts the text alone: 5 mph reads "8.0 km/h" while the returned speed stays
  // 5. An unstable fix still yields its speed, the other faults yield 0, and a state outside the
  // known ones is shown by its number.
  const Case cases[] = {
      {kGpsStateWaitingComm, 0, false, "Waiting Comm", 0},
      {kGpsStateWaitingComm, 0, true, "Waiting\nFor Comm", 0},
      {kGpsStateWaitReading, 0, false, "Waiting Readings", 0},
      {kGpsStateWaitingFix, 0, true, "Waiting\nFor Fix", 0},
      {kGpsStateGood, 0, false, "5.0 mph", 5},
      {kGpsStateGood, 1, false, "8.0 km/h", 5},
      {kGpsStateUnstable, 0, false, "Unstable 5.0 mph", 5},
      {kGpsStateUnusable, 0, false, "Is Unusable", 0},
      {kGpsStateLostFix, 0, false, "Lost Fix", 0},
      {kGpsStateLostReadings, 0, false, "Lost Readings", 0},
      {kGpsStateLostComm, 0, false, "Lost Comm", 0},
      {kGpsStateTimeJump, 0, false, "Time Jump", 0},
      {12, 0, false, "Unknown State 12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gps_status gps{};
    gps.state = static_cast<int8_t>(c.state);
    gps.gps_speed = 5.0f;
    // The text starts filled to show that the helper appends and does not replace. The speed
    // starts at -1 so that an expected 0 proves it was written.
    std::string text = "GPS\n";
    float speed = -1;
    screen._format_gps_speed(gps, c.units, &text, &speed, c.two_line);
    EXPECT_EQ(text, std::string("GPS\n") + c.text);
    EXPECT_EQ(speed, c.speed);
  }
}

TEST_F(LevelTwoTextsTest, TheControllerStateIsSilentOnlyWhileTheControllerIsReady) {
  TextsLevelTwoScreen screen;
  struct Case {
    uint8_t periph_state;
    uint8_t seen;
    int omap;
    bool wrote;
    const char* text;
    DiagState state;
  };
  // A ready controller returns false and leaves text and state as they were; the other cases write
  // both. Detecting has a state of its own, while updating, missing and failing all count as
  // blocked. With the omap option set, the same peripheral states are worded as internal ones, so
  // "CCM Updating" becomes "Internal Update".
  const Case cases[] = {
      {PERIPH_INACTIVE, 0, 0, true, "Detecting ...", DiagState::DETECTING},
      {PERIPH_ACTIVE, 1, 0, false, "", DiagState::NONE},
      {PERIPH_UPDATING, 1, 0, true, "CCM Updating", DiagState::BLOCKED},
      {PERIPH_LOST, 0, 0, true, "CCM Missing", DiagState::BLOCKED},
      {PERIPH_TK_CODE_OTHER, 1, 0, true, "CCM Error", DiagState::BLOCKED},
      {PERIPH_UPDATING, 1, 1, true, "Internal Update", DiagState::BLOCKED},
      {PERIPH_LOST, 1, 1, true, "Internal Error", DiagState::BLOCKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared inside the loop and ahead of the call, so the option holds this case's value while
    // the helper runs.
    ScopedOption omap(opt::omap, c.omap);
    system_info_data info{};
    info.incab.entry.periph_state = c.periph_state;
    info.incab.entry.seen = c.seen;
    std::string text;
    DiagState state = DiagState::NONE;
    EXPECT_EQ(screen._format_controller_state(info, text, &state), c.wrote);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(state, c.state);
  }
}

TEST_F(LevelTwoTextsTest, RowsThatDoNotPlantSayWhy) {
  // The planter decides which rows are assigned and the population record decides their state; the
  // helper needs both. Rows 1 and 2 have the same state and differ only in the assignment.
  post_rows(4);
  population_status_t population{};
  population.row_count = 4;
  population.row[0].state = kRowStateNormal;
  // The fraction matters further down, where the conversion to hectares would give another number
  // from the rounded value.
  population.row[0].population = 32100.4;
  population.row[1].state = kRowStateNone;
  population.row[2].state = kRowStateNone;
  population.row[3].state = kRowStateAlarm;
  post_record(GUI_DATA_IN_ROW_POPULATION, population);

  for (const int type : {0, 4}) {
    SCOPED_TRACE(type);
    TextsLevelTwoScreen screen(type);
    screen.update(gui_data(), 1);
    // Starts from an empty text on each call, so an empty result means the helper added nothing.
    const auto not_planting = [&](int row, bool check) {
      std::string text;
      screen._format_row_not_planting(text, row, check);
      return text;
    };
    EXPECT_EQ(not_planting(0, true), "");
    EXPECT_EQ(not_planting(1, true), type == 0 ? "Not Plant" : "Not Apply");
    // Without the check the row that is not planting stays silent.
    EXPECT_EQ(not_planting(1, false), "");
    EXPECT_EQ(not_planting(2, true), "No Assign") << "no set point plants row 3";
    // The missing assignment is reported ahead of the row's idle state, and the wording is the
    // same for both system types.
    EXPECT_EQ(not_planting(3, true), type == 0 ? "" : "Row Fail");
    EXPECT_EQ(not_planting(4, true), "---") << "beyond the recorded rows";
    // A negative row is handled like one past the end, so callers get dashes and not a read
    // outside the record.
    EXPECT_EQ(not_planting(-1, true), "---");
  }

  TextsLevelTwoScreen screen;
  screen.update(gui_data(), 1);
  std::string text;
  EXPECT_TRUE(screen._format_row_population(text, 0));
  EXPECT_EQ(text, "32100");
  post_units(1);
  screen.update(gui_data(), 0);
  text.clear();
  screen._format_row_population(text, 0);
  // 32100.4 per acre times 2.47105 is 79321.8, shown as 79322. Converting the already rounded
  // 32100 would give 79321, so rounding has to come last.
  EXPECT_EQ(text, "79322") << "per hectare";
  text.clear();
  screen._format_row_population(text, 3);
  // A failed row shows its failure in place of a number, whatever the units.
  EXPECT_EQ(text, "Row Fail");
}

TEST_F(LevelTwoTextsTest, ATanksCommandedPopulationIsReadFromTheRowsDriveSlot) {
  using Planter = veltrin::config::PlanterConfig_Planter;
  constexpr int kRow = 3;
  constexpr int kNone = -1;
  struct Case {
    const char* name;
    Planter::DriveSystem drive;
    int row_section;
    int row_state;
    int product;
    const char* text;
    int whole;
  };
  // Slot 3 holds 31000 on tank 1, slot 1 (drive section 1) 28000; the
  // row's target over both tanks is 33000.
  const Case cases[] = {
      {"electric drives: the row's own slot", Planter::DRIVE_SYSTEM_KSORT, 1, kRowStateNormal, 1, "31000", 31000},
      {"the other tank of that slot", Planter::DRIVE_SYSTEM_KSORT, 1, kRowStateNormal, 0, "0", 0},
      {"over both tanks", Planter::DRIVE_SYSTEM_KSORT, 1, kRowStateNormal, -1, "33000", 33000},
      {"kRotor", Planter::DRIVE_SYSTEM_KROTOR, 1, kRowStateNormal, 1, "31000", 31000},
      {"hydraulic: the slot of the row's section", Planter::DRIVE_SYSTEM_HYDRAULIC, 1, kRowStateNormal, 1, "28000",
       28000},
      {"a serial drive's section has no slot", Planter::DRIVE_SYSTEM_HYDRAULIC, 7, kRowStateNormal, 1, "", kNone},
      {"a failed row", Planter::DRIVE_SYSTEM_KSORT, 1, kRowStateAlarm, 1, "Row Fail", 0},
  };
  population_status_t population{};
  population.row_count = 4;
  population.row[kRow].target = 33000.0f;
  // The record starts zeroed, which is where the 0 of the other tank comes from.
  auto drives = std::make_unique<vr_drive_state_t>();
  drives->drive[kRow].tank[1].rate = 31000.0;
  drives->drive[1].tank[1].rate = 28000.0;
  post_record(GUI_DATA_IN_MANUAL_RATE, *drives);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_drives(c.drive, c.row_section);
    population.row[kRow].state = static_cast<uint8_t>(c.row_state);
    post_record(GUI_DATA_IN_ROW_POPULATION, population);
    // A new screen for each case, built after the posts, so nothing carries over from the previous
    // drive system.
    TextsLevelTwoScreen screen;
    screen.update(gui_data(), 1);
    std::string text;
    // The return value says whether any text was written. "0" and "Row Fail" count as text; a
    // missing slot does not.
    EXPECT_EQ(screen._format_row_product_rate(text, kRow, c.product), *c.text != '\0');
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(screen._row_product_rate(kRow, c.product), c.whole);
  }
  post_drives(Planter::DRIVE_SYSTEM_HYDRAULIC, 1);
  population.row[kRow].state = kRowStateNormal;
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  post_units(1);
  TextsLevelTwoScreen screen;
  screen.update(gui_data(), 1);
  std::string text;
  screen._format_row_product_rate(text, kRow, 1);
  // 28000 times 2.47105 is 69189.5, which rounds up to 69190; cutting the fraction would show
  // 69189.
  EXPECT_EQ(text, "69190") << "28000 per acre in seeds per hectare, rounded";
}

TEST_F(LevelTwoTextsTest, SwathControlShutsOffOnlyWhereItIsInUse) {
  post_rows(4);
  TextsLevelTwoScreen screen;
  SwathSectionStatus swath{};
  post_record(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
  screen.update(gui_data(), 1);
  std::string text;
  // Row 1 has a zero flag here just as it does below, so the section count alone keeps the text
  // away.
  EXPECT_FALSE(screen._format_swath_off(text, 1)) << "no swath sections";
  swath.swath_section_count = 2;
  swath.rows[0].flag_a = 1;
  post_record(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
  screen.update(gui_data(), 0);
  // Row 0 has flag_a set and is not shut off; row 1, whose flag stays zero, is.
  EXPECT_FALSE(screen._format_swath_off(text, 0));
  EXPECT_TRUE(screen._format_swath_off(text, 1));
  EXPECT_EQ(text, "Swath");
  // An index far beyond the four posted rows is answered with false.
  EXPECT_FALSE(screen._format_swath_off(text, 60));
}

TEST_F(LevelTwoTextsTest, TheFirstUpdateTakesTableModeFromTheDisplaySettingsOnlyOnce) {
  DisplayConfig display{};
  display.default_config_diag_tables = 1;
  post_display(display);
  TextsLevelTwoScreen screen;
  screen.update(gui_data(), 1);
  EXPECT_EQ(screen.mode(), kLevelTwoTableMode);
  display.default_config_diag_tables = 0;
  post_display(display);
  // The same arguments as the first update, so it is the screen's own memory of having started
  // that keeps table mode, not a different kind of call.
  screen.update(gui_data(), 1);
  EXPECT_EQ(screen.mode(), kLevelTwoTableMode) << "kept between visits";

  // A second screen takes the changed setting on its first update, which shows that the mode is
  // kept per screen and not shared.
  TextsLevelTwoScreen other;
  other.update(gui_data(), 1);
  EXPECT_EQ(other.mode(), kLevelTwoDiagramMode);
}

}  // namespace
}  // namespace Gui::test
