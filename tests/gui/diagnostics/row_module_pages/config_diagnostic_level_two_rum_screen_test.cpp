// The row unit module level-two page over synthetic GUI data: the ride
// quality and load texts of a row (with metric units and a missing
// sensor), a row switched off in the configuration drawn black, the AUX
// header stepping through its modes, the header and bottom jumps, and the
// module reset behind Enter.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_rum_screen.h"

#include <gtest/gtest.h>

#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui::test {
namespace {

constexpr int kRumPageWindow = 96;

class RumLevelTwoTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    info->tk_slots[0].periph_state = kPeriphStateActive;
    info->tk_slots[0].comm_quality = 1;
    for (auto& half : info->tk_firmware) half.fill(0xFF);
    for (int c = 0; c < 16; ++c) info->tk_firmware[0][static_cast<std::size_t>(c)] = static_cast<uint8_t>(c);
    for (RowInfo& row : info->rows) {
      row.row_presence = 1;
      row.rum_state = 1;
    }
    ride->status = kQualityNormal;
    ride->rows[0] = {kQualityNormal, 97.8f};
    loads->rows[0].sensor_flags = kLoadSensorPresent;
    loads->rows[0].average_load = 123.9f;
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_RIDE_QUALITY, *ride);
    post_block(GUI_DATA_IN_DOWN_FORCE, *loads);
  }

  std::unique_ptr<RideQualityBlock> ride = std::make_unique<RideQualityBlock>();
  std::unique_ptr<DownForceStatus> loads = std::make_unique<DownForceStatus>();
  ConfigDiagnosticLevelTwoRumScreen screen_{kRumPageWindow};
};

TEST_F(RumLevelTwoTest, ARowShowsItsRideAndLoad) {
  ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
  ASSERT_EQ(screen.displayable_count(), 16);
  EXPECT_EQ(value(screen, 0, 1), "97%");
  EXPECT_EQ(value(screen, 1, 1), "---") << "a row without ride data";
  EXPECT_EQ(value(screen, 0, 2), "123 LBS");
  EXPECT_EQ(value(screen, 1, 2), "MISSING") << "no load sensor in use";
  EXPECT_EQ(value(screen, 0, 0), "<none>") << "no supply voltage reported yet";
  EXPECT_EQ(value(screen, 0, 5), "<none>");
  readings->row_unit[0] = {1, 8.7f, 4.0f, 12.344f, 0.4f, 0};
  readings->row_unit[1] = {1, 8.7f, 4.0f, 0.0f, 0.0f, 0};
  refreshed(screen_);
  EXPECT_EQ(value(screen, 0, 0), "12.35 V") << "the module's supply, not its ride or aux figure";
  EXPECT_EQ(value(screen, 1, 0), "<none>") << "a row reporting no supply voltage";

  loads->rows[0].sensor_flags = kLoadSensorPresent | kLoadSensorDisabled;
  post_units(1);
  refreshed(screen_);
  EXPECT_EQ(value(screen, 0, 2), "56 kg") << "an ignored sensor still shows its load";
  ride->status = kQualityNoData;
  info->rows[1].rum_state = 3;  // lost
  refreshed(screen_);
  EXPECT_EQ(value(screen, 0, 1), "---") << "the block is not valid";
  EXPECT_EQ(value(screen, 1, 2), "<none>") << "a lost module shows no load";
}

TEST_F(RumLevelTwoTest, ARowSwitchedOffIsDrawnBlack) {
  config.mutable_planter()->set_row_active(2, false);
  refreshed(screen_);
  draw(screen_, "rum-page");
  for (int column = 0; column < 5; ++column) EXPECT_EQ(screen_.cell_colour(2, column), DiagState::DISABLED);
  EXPECT_EQ(screen_.cell_colour(0, 1), DiagState::READY);
  EXPECT_EQ(fill_of(cell_rect(screen_, 0, 1)), kGreenPixel);
}

TEST_F(RumLevelTwoTest, TheAuxHeaderStepsThroughTheModesAndTheOthersOpenTheirPages) {
  refreshed(screen_);
  draw(screen_, "rum-headers");
  EXPECT_EQ(header(screen_, 4), "AUX Scaled 1\n(CHANGE)");
  const char* const modes[] = {"AUX Scaled 2\n(CHANGE)", "AUX Volts\n(CHANGE)", "AUX Fraction\n(CHANGE)",
                               "AUX Counts\n(CHANGE)", "AUX Scaled 1\n(CHANGE)"};
  for (const char* mode : modes) {
    tap(screen_, header_rect(screen_, 4));
    EXPECT_EQ(header(screen_, 4), mode);
  }
  tap(screen_, header_rect(screen_, 2));
  EXPECT_EQ(opened(), (WindowEntry{95, -1, -1, -1}));
  tap(screen_, header_rect(screen_, 3));
  EXPECT_EQ(opened(), (WindowEntry{89, -1, -1, -1}));
  int result = -1;
  ASSERT_TRUE(screen_.process_bottom_value_press(0, result));
  EXPECT_EQ(opened(), (WindowEntry{47, 0, 0, -1}));
  int window = 0;
  int param1 = 0;
  int param2 = 0;
  ASSERT_TRUE(screen_.get_status_window(window, param1, param2));
  EXPECT_EQ(window, 15);
  EXPECT_EQ(param2, 4);
}

// The page with the AUX system marked on the first two rows' locations of
// its own model, each on a module, as the model's row inputs would mark it.
class RumWithAuxScreen final : public ConfigDiagnosticLevelTwoRumScreen {
 public:
  RumWithAuxScreen() : ConfigDiagnosticLevelTwoRumScreen(kRumPageWindow) {}
  void mark_aux(DiagState state) {
    for (int d = 0; d < 2; ++d) {
      const auto location = static_cast<std::size_t>(displayable_location(d));
      own_model().location_modules[location] = d + 1;
      own_model().system_location_states[static_cast<std::size_t>(diag_type_index(DiagSystemType::AUX))][location] =
          state;
    }
  }
};

TEST_F(RumLevelTwoTest, TheAuxColumnsShowTheFirstChannelsTypeAndReading) {
  readings->aux_types[0][0] = 4;
  readings->aux_raw[0][0] = 4095;
  readings->aux_types[1][0] = 0;
  RumWithAuxScreen page;
  refreshed(page);
  EXPECT_EQ(value(page, 0, 3), "<none>") << "no AUX system at the row";
  page.mark_aux(DiagState::READY);
  EXPECT_EQ(value(page, 0, 3), "Wheel Speed");
  EXPECT_EQ(value(page, 0, 4), "5.00 Volts");
  EXPECT_EQ(value(page, 1, 3), "<none>") << "channel 0 unused";
  draw(page, "rum-aux");
  for (int press = 0; press < 4; ++press) tap(page, header_rect(page, 4));
  EXPECT_EQ(value(page, 0, 4), "4095") << "counts mode";
  page.mark_aux(DiagState::MISSING);
  EXPECT_EQ(value(page, 0, 3), "Wheel Speed");
  EXPECT_EQ(value(page, 0, 4), "<none>") << "no reading from a missing system";
}

TEST_F(RumLevelTwoTest, TheAuxColumnsFollowTheRowsReportedSensorCodes) {
  info->rows[0].first_code = 4;
  info->rows[0].current_code = 4;
  info->rows[0].current_value = 255;
  refreshed(screen_);
  EXPECT_EQ(value(screen_, 0, 3), "Wheel Speed");
  EXPECT_EQ(value(screen_, 0, 4), "4.98 Volts") << "the row unit module's 8-bit reading";
  EXPECT_EQ(value(screen_, 1, 3), "<none>") << "a row without a code has no AUX system";
  EXPECT_EQ(screen_.cell_colour(0, 3), DiagState::READY);
  info->rows[0].current_code = 0;
  refreshed(screen_);
  EXPECT_EQ(value(screen_, 0, 3), "Wheel Speed");
  EXPECT_EQ(value(screen_, 0, 4), "<none>") << "the sensor gone";
  EXPECT_EQ(screen_.cell_colour(0, 3), DiagState::MISSING);
}

TEST_F(RumLevelTwoTest, EnterAsksAndTheYesResetsTheModules) {
  refreshed(screen_);
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  screen_.on_popup_answer(kResetModulesPopupTag, 2);
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
  screen_.on_popup_answer(kResetModulesPopupTag, 1);
  void* packet = ThreadComm::data_proc_in_pop();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(*static_cast<const int32_t*>(packet), PROC_CMD_SYSTEM_COMMAND);
  release_data_proc_packet(packet);
}

}  // namespace
}  // namespace Gui::test
