// The auxiliary inputs level-two page over synthetic GUI data and a model
// the test gives: per row the channel types and readings, the value modes
// stepped by header presses, the cab control module's line and its
// colours, the section and swath boxes, and the page drawn.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_aux_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_incab_status.h"

namespace Gui::test {
namespace {

constexpr int kAuxPageWindow = 89;
constexpr int kAuxTestRows = 3;
constexpr int kAuxControlLocation = kAuxTestRows;

class TestAuxScreen final : public ConfigDiagnosticLevelTwoAuxScreen {
 public:
  TestAuxScreen() : ConfigDiagnosticLevelTwoAuxScreen(kAuxPageWindow) {}
  using ConfigDiagnosticLevelTwoScreen::use_diagnostic_result;
};

class AuxLevelTwoTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    const int aux = diag_type_index(DiagSystemType::AUX);
    model_.clear_model();
    model_.loc_fill = kAuxTestRows + 1;
    for (int l = 0; l <= kAuxTestRows; ++l) {
      const auto at = static_cast<std::size_t>(l);
      model_.location_rows[at] = l < kAuxTestRows ? l : -1;
      model_.location_modules[at] = l < kAuxTestRows ? l + 1 : 0;
      model_.location_labels[at] = l < kAuxTestRows ? std::to_string(l + 1) : "PDM";
      model_.system_location_states[static_cast<std::size_t>(aux)][at] = DiagState::READY;
      model_.location_states[at] = DiagState::READY;
    }
    model_.pdm_location = kAuxControlLocation;
    model_.system_states[static_cast<std::size_t>(aux)] = DiagState::READY;
    model_.cab_module_ok = 1;
    // Row 1: lift switch, wheel speed at half scale, channel 2 unused.
    readings->aux_types[0][0] = 3;
    readings->aux_raw[0][0] = 4095;
    readings->aux_types[0][1] = 4;
    readings->aux_raw[0][1] = 2048;
    // Row 2: an unknown type on channel 0 only.
    readings->aux_types[1][0] = 40;
    readings->aux_raw[1][0] = 1024;
    info->srm[0].seen = 1;
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_GPS_GYRO_DATA, switches_);
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, *control_);
  }
  TestAuxScreen& page() {
    refreshed(screen_);
    screen_.use_diagnostic_result(&model_);
    draw(screen_, "aux-page");
    screen_.update_states();
    return screen_;
  }
  std::string bottom(int identifier) {
    std::string text;
    DiagState state = DiagState::NONE;
    return screen_.get_bottom_value_text(identifier, text, state) ? text : "<none>";
  }

  ConfigDiagnosticInfo model_;
  incab_status_t switches_{};
  std::unique_ptr<DownForceControlState> control_ = [] {
    auto control = std::make_unique<DownForceControlState>();
    control->supply_pressure = 1450.0f;
    control->supply_pressure_reported = 1;
    control->down_pressure = 150.0f;  // the rows' commanded mean, never the supply
    return control;
  }();
  TestAuxScreen screen_;
};

TEST_F(AuxLevelTwoTest, RowsShowTheirChannelTypesAndReadings) {
  TestAuxScreen& screen = page();
  ASSERT_EQ(screen.displayable_count(), kAuxTestRows + 1);
  EXPECT_EQ(value(screen, 0, 0), "Lift Switch");
  EXPECT_EQ(value(screen, 0, 1), "Lifted");
  EXPECT_EQ(value(screen, 0, 2), "Wheel Speed");
  EXPECT_EQ(value(screen, 0, 3), "2.50 Volts");
  EXPECT_EQ(value(screen, 0, 4), "<none>") << "an unused channel";
  EXPECT_EQ(value(screen, 1, 0), "unknown");
  EXPECT_EQ(value(screen, 1, 1), "1.25 Volts");
  EXPECT_EQ(value(screen, 2, 0), "<none>") << "a row without channels";
  EXPECT_EQ(value(screen, 0, 6), "<none>");

  model_.system_location_states[static_cast<std::size_t>(diag_type_index(DiagSystemType::AUX))][0] = DiagState::MISSING;
  page();
  EXPECT_EQ(value(screen, 0, 0), "Lift Switch") << "the type stays";
  EXPECT_EQ(value(screen, 0, 1), "<none>") << "no readings from a missing system";
  model_.system_location_states[static_cast<std::size_t>(diag_type_index(DiagSystemType::AUX))][0] = DiagState::NONE;
  page();
  EXPECT_EQ(screen.displayable_count(), kAuxTestRows) << "a location without the system is not listed";
  EXPECT_EQ(value(screen, 0, 0), "unknown");
}

TEST_F(AuxLevelTwoTest, HeaderPressesStepEachReadingColumnsMode) {
  TestAuxScreen& screen = page();
  EXPECT_EQ(header(screen, 0), "Type");
  EXPECT_EQ(header(screen, 1), "Scaled 1\n(CHANGE)");
  EXPECT_EQ(header(screen, 3), "Scaled");
  EXPECT_EQ(header(screen, 7), "?");
  const char* const column3[] = {"2.50 Volts", "2.500 V", "0.500 / 1", "2048"};
  for (int press = 0; press < 4; ++press) {
    tap(screen, header_rect(screen, 3));
    EXPECT_EQ(screen.value_mode(3), press + 1);
    EXPECT_EQ(header(screen, 3), "Scaled") << press;
    EXPECT_EQ(value(screen, 0, 3), column3[press]) << press;
  }
  tap(screen, header_rect(screen, 3));
  EXPECT_EQ(screen.value_mode(3), kAuxScaled1) << "the fifth press wraps";
  EXPECT_EQ(screen.value_mode(1), kAuxScaled1) << "the other columns keep theirs";
  tap(screen, header_rect(screen, 1));
  tap(screen, header_rect(screen, 1));
  tap(screen, header_rect(screen, 1));
  tap(screen, header_rect(screen, 1));
  EXPECT_EQ(header(screen, 1), "Counts\n(CHANGE)");
  EXPECT_EQ(value(screen, 0, 1), "4095") << "full scale never shows 4096";
}

TEST_F(AuxLevelTwoTest, TheControlModuleLineAndItsColours) {
  info->incab.entry.periph_state = PERIPH_INACTIVE;
  TestAuxScreen& screen = page();
  EXPECT_EQ(value(screen, kAuxControlLocation, 0), "Supply Pres");
  EXPECT_EQ(value(screen, kAuxControlLocation, 1), "1450 PSI") << "the control module's supply pressure";
  EXPECT_EQ(value(screen, kAuxControlLocation, 2), "Gyro");
  EXPECT_EQ(value(screen, kAuxControlLocation, 3), "no data");
  EXPECT_EQ(value(screen, kAuxControlLocation, 4), "<none>") << "the lift switch is not wired to it";
  EXPECT_EQ(screen.cell_colour(kAuxControlLocation, 0), DiagState::READY);
  EXPECT_EQ(screen.cell_colour(kAuxControlLocation, 2), DiagState::DETECTING) << "control module not yet detected";

  info->incab.entry.periph_state = kPeriphStateActive;
  page();
  EXPECT_EQ(screen.cell_colour(kAuxControlLocation, 2), DiagState::MISSING) << "detected, gyro not valid";
  EXPECT_EQ(fill_of(cell_rect(screen, kAuxControlLocation, 0)), kGreenPixel);

  model_.cab_module_ok = 0;
  page();
  for (int column = 0; column < kAuxLevelTwoColumns; ++column)
    EXPECT_EQ(screen.cell_colour(kAuxControlLocation, column), DiagState::BLOCKED) << column;
  EXPECT_EQ(screen.cell_colour(0, 0), DiagState::READY) << "the rows keep theirs";
}

TEST_F(AuxLevelTwoTest, TheSupplyPressureFollowsTheColumnsModeAndUnits) {
  info->incab.entry.periph_state = kPeriphStateActive;
  const struct {
    int header_taps;
    int units;
    const char* shown;
  } cases[] = {
      {0, 0, "1450 PSI"}, {0, 1, "9997 kPa"}, {2, 0, "2.157 V"}, {3, 0, "0.431 / 1"}, {4, 0, "1767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    post_units(c.units);
    TestAuxScreen& screen = page();
    for (int tap_count = 0; tap_count < c.header_taps; ++tap_count) tap(screen, header_rect(screen, 1));
    page();
    EXPECT_EQ(value(screen, kAuxControlLocation, 1), c.shown);
    while (screen.value_mode(1) != kAuxScaled1) tap(screen, header_rect(screen, 1));
  }
  control_->supply_pressure_reported = 0;
  EXPECT_EQ(value(page(), kAuxControlLocation, 1), "--") << "no module reported it yet";
}

TEST_F(AuxLevelTwoTest, SectionAndSwathBoxes) {
  info->incab.entry.periph_state = PERIPH_INACTIVE;
  page();
  EXPECT_EQ(bottom(kBottomFirstScreenValue), "Detecting ...") << "the control module not yet detected";
  info->incab.entry.seen = 1;
  info->incab.entry.periph_state = kPeriphStateActive;
  switches_.switch_state = {1, 1, 0, 1, 2};
  page();
  EXPECT_EQ(bottom(kBottomFirstScreenValue), "Section Plant\nOff  On   Auto");
  EXPECT_EQ(bottom(kBottomFirstScreenValue + 1), "Swath Control\nOn");
  switches_.switch_state = {1, 0, 7, 1, 2};
  page();
  EXPECT_EQ(bottom(kBottomFirstScreenValue), "Section Plant\n???? On   Auto");
  EXPECT_EQ(bottom(kBottomFirstScreenValue + 1), "Swath Control\nOff");
}

// The page over the model it builds from the GUI data itself: the rows'
// auxiliary sensor codes in the system information make the system present.
class AuxLiveDataTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    add_module(1, 0);
    // The connector's seed sensors report every row, so each has a location.
    info->tk_slots[0].periph_state = kPeriphStateActive;
    for (RowInfo& row : info->rows) row.row_presence = 1;
    // Row 1, on its seed row module: a lift switch and a wheel speed input.
    set_codes(0, 3, 3, 0);
    readings->aux_types[0][0] = 3;
    readings->aux_raw[0][0] = 4095;
    readings->aux_types[0][1] = 4;
    readings->aux_raw[0][1] = 2048;
  }
  void set_codes(int row, uint8_t first, uint8_t current, uint8_t value) {
    RowInfo& record = info->rows[static_cast<std::size_t>(row)];
    record.first_code = first;
    record.current_code = current;
    record.current_value = value;
  }
  TestAuxScreen& page() {
    refreshed(screen_);
    draw(screen_, "aux-live-page");
    return screen_;
  }
  DiagState aux_at_row(int row) const {
    const ConfigDiagnosticInfo* model = screen_.diag();
    const int location = model->row_locations[static_cast<std::size_t>(row)];
    return model->cell(DiagSystemType::AUX, location);
  }

  TestAuxScreen screen_;
};

TEST_F(AuxLiveDataTest, RowsWithoutSensorCodesLeaveTheSystemAbsent) {
  set_codes(0, 0, 0, 0);
  TestAuxScreen& screen = page();
  EXPECT_EQ(screen.diag()->system_state(DiagSystemType::AUX), DiagState::NONE);
  EXPECT_EQ(screen.displayable_count(), 0);
}

TEST_F(AuxLiveDataTest, SensorCodesMakeTheSystemPresentAndThePageShowsTheChannels) {
  // Rows 2 to 4 have no seed row module: their row unit module's code.
  set_codes(1, 4, 4, 128);  // as first reported
  set_codes(2, 4, 7, 64);   // another sensor now
  set_codes(3, 4, 0, 0);    // the sensor gone
  TestAuxScreen& screen = page();
  EXPECT_EQ(aux_at_row(0), DiagState::READY);
  EXPECT_EQ(aux_at_row(1), DiagState::READY);
  EXPECT_EQ(aux_at_row(2), DiagState::PROBLEM);
  EXPECT_EQ(aux_at_row(3), DiagState::MISSING);
  EXPECT_EQ(aux_at_row(4), DiagState::NONE);
  EXPECT_EQ(screen.diag()->system_state(DiagSystemType::AUX), DiagState::MISSING);
  ASSERT_EQ(screen.displayable_count(), 4);

  EXPECT_EQ(value(screen, 0, 0), "Lift Switch");
  EXPECT_EQ(value(screen, 0, 1), "Lifted");
  EXPECT_EQ(value(screen, 0, 2), "Wheel Speed");
  EXPECT_EQ(value(screen, 0, 3), "2.50 Volts");
  EXPECT_EQ(value(screen, 0, 4), "<none>");
  EXPECT_EQ(value(screen, 1, 0), "Wheel Speed");
  EXPECT_EQ(value(screen, 1, 1), "2.50 Volts") << "an 8-bit reading";
  EXPECT_EQ(value(screen, 1, 4), "Wheel Speed") << "the other channels repeat the code";
  EXPECT_EQ(value(screen, 2, 0), "Wheel Speed") << "channel 0 keeps the first code";
  EXPECT_EQ(value(screen, 2, 2), "Turn Rate");
  EXPECT_EQ(value(screen, 2, 3), "1.25 Volts");
  EXPECT_EQ(value(screen, 3, 0), "Wheel Speed");
  EXPECT_EQ(value(screen, 3, 1), "<none>") << "no reading from a missing sensor";
  EXPECT_EQ(fill_of(cell_rect(screen, 0, 0)), kGreenPixel);
  EXPECT_EQ(fill_of(cell_rect(screen, 2, 0)), kYellowPixel);
  EXPECT_EQ(fill_of(cell_rect(screen, 3, 0)), kRedPixel);
}

}  // namespace
}  // namespace Gui::test
