// The calibration hub (window 17) on the real main window: its grid of
// cells, each cell's label and status colour for the configurations that
// choose them, the windows and messages the presses lead to, and the Curve
// Adjust toggle's changes.
#include "gui/planter_setup/calibrations/config_calibration_screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_tree_check.h"
#include "config/display/display_config.h"
#include "ct_generated/ct_wrappers.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_lift_state_block.h"
#include "packets/gui_packets.h"
#include "packets/vr_drive_state.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HubScreen = ConfigCalibrationScreen;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kHubWindow = 17;
constexpr int kHubPreviousWindow = 63;
const RgbColor kGreenBox{0, 1, 0};
const RgbColor kYellowBox{1, 1, 0};
const RgbColor kGreyBox{0.5, 0.5, 0.5};
const RgbColor kRedBox{1, 0, 0};
const RgbColor kLightGreyBox{224 / 255.0, 224 / 255.0, 224 / 255.0};

PlanterConfig hub_with_drive(veltrin::config::PlanterConfig_Planter::DriveSystem drive, PlanterConfig config = {}) {
  config.mutable_planter()->set_drive_system(drive);
  return config;
}

PlanterConfig hub_with_sections(std::vector<DriveSection::State> states, PlanterConfig config = {}) {
  for (DriveSection::State state : states)
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  return config;
}

class CalibrationHubTest : public CropScreenTest {
 protected:
  void use_config(const PlanterConfig& config, bool metric = false, uint8_t mode = 0) {
    manager_.emplace(config);
    post_config_data(config);
    post_display_units(metric ? 1 : 0);
    auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    info->type = GUI_DATA_IN_SYSTEM_INFO;
    info->record.system_mode = mode;
    ThreadComm::gui_in_post(info);
    gui_data()->tick();
  }
  static void post_gyro(uint8_t present, uint8_t state) {
    vr_drive_state_t drive{};
    drive.state_low = present;
    drive.state_high = state;
    post_block(GUI_DATA_IN_MANUAL_RATE, drive);
    gui_data()->tick();
  }
  static void post_srm_lift() {
    LiftStateGuiBlock block;
    block.state[offsetof(PlanterLiftState, srm_present)] = 1;
    post_block(GUI_DATA_IN_LIFT_STATE, block);
    gui_data()->tick();
  }
  static HubScreen& shown_screen() { return shown_from<HubScreen>(kHubPreviousWindow, kHubWindow); }
  static void tap_cell(HubScreen& screen, int i) {
    const Rect& r = screen.cell(i).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  static std::string label(HubScreen& screen, int i) { return text_in(screen.cell(i).label_box()); }
  static std::string value(HubScreen& screen, int i) {
    TextBox& box = screen.cell(i).value_box();
    return box.is_visible() ? text_in(box) : "(hidden)";
  }
};

TEST_F(CalibrationHubTest, TheCellsFormAFourByFourGridUnderTheSystemsTab) {
  use_config(PlanterConfig());
  HubScreen& screen = shown_screen();
  for (int i = 0; i < HubScreen::kCells; ++i) {
    SCOPED_TRACE(i);
    const int w = i == 3 || i == 6 ? 134 : 133;
    EXPECT_EQ(screen.cell(i).rect(), (Rect{1 + 135 * (i % 4), 97 + 96 * (i / 4), w, 94}));
  }
  EXPECT_EQ(std::string(screen.title_box().text()), "Calibration Checks");
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(label(screen, HubScreen::kRadarCell), "Radar State");
  EXPECT_EQ(label(screen, 1), "Swath\nCalibration");
  EXPECT_EQ(screen.cell(1).target().window, 38);
  EXPECT_EQ(screen.cell(HubScreen::kLoadSensorCell).target().window, 7);
  EXPECT_EQ(screen.cell(HubScreen::kKDoseCell).target().window, 197);
  EXPECT_EQ(screen.cell(HubScreen::kSealedContainerCell).target().window, 156);
  EXPECT_EQ(screen.cell(HubScreen::kSealedContainerCell).target().item, 0);
  EXPECT_EQ(screen.cell(HubScreen::kLnmCell).target().window, 62);
}

TEST_F(CalibrationHubTest, TheRadarCellReadsTheStoredPulsesAndStatus) {
  using Status = veltrin::config::PlanterConfig_CalibrationStatus;
  struct Case {
    float pulses;
    Status status;
    const char* text;
    RgbColor colour;
  };
  const Case cases[] = {
      {0, veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED, "Uncalibrated", kYellowBox},
      {30, veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED, "Calibrated", kGreenBox},
      {30, veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM, "- Custom -", kGreenBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlanterConfig config;
    config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(c.pulses);
    config.mutable_sensors()->mutable_radar()->set_cal_status(c.status);
    use_config(config);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(value(screen, HubScreen::kRadarCell), c.text);
    EXPECT_EQ(screen.cell(HubScreen::kRadarCell).value_box().bg(), c.colour);
    ImageSurface image;
    screen.draw(image.cr());
    const Rect& box = screen.cell(HubScreen::kRadarCell).value_box().rect();
    EXPECT_TRUE(near(image.at(box.x + 2, box.y + box.h / 2), pixel_of(c.colour))) << image.at(box.x + 2, box.y + 2);
  }
  tap_cell(shown_screen(), HubScreen::kRadarCell);
  EXPECT_EQ(get_current_window(), 46);
  EXPECT_EQ(box_int("prev_window"), kHubWindow);
}

TEST_F(CalibrationHubTest, TheMotorCellFollowsTheDriveSectionsAndTheirStatus) {
  using Status = veltrin::config::PlanterConfig_CalibrationStatus;
  const Status uncal = veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_UNCALIBRATED;
  const Status cal = veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED;
  const Status custom = veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM;
  struct Case {
    const char* name;
    std::vector<DriveSection::State> states;
    Status gear;
    Status liquid;
    uint8_t mode;
    bool metric;
    float second_ratio;
    const char* text;
    RgbColor colour;
  };
  const auto seeding = DriveSection::VR_DRIVE_STATE_SEEDING;
  const auto fluid = DriveSection::VR_DRIVE_STATE_FLUID;
  const Case cases[] = {
      {"no sections", {}, cal, cal, 0, false, 0.1f, "Uncalibrated", kGreyBox},
      {"seeding uncalibrated", {seeding}, uncal, cal, 0, false, 0.1f, "Uncalibrated", kYellowBox},
      {"seeding calibrated", {seeding}, cal, uncal, 0, false, 0.1f, "Calibrated", kGreenBox},
      {"liquid custom", {fluid}, uncal, custom, 0, false, 0.1f, "- Custom -", kGreenBox},
      {"sidedress ratio", {seeding, fluid}, cal, cal, 2, false, 0.5f, "2.000", kGreenBox},
      {"sidedress ratio metric", {seeding, fluid}, cal, cal, 2, true, 0.5f, "59.147", kGreenBox},
      {"sidedress ratio of 0", {seeding, fluid}, cal, cal, 2, false, 0.0f, "Uncalibrated", kYellowBox},
      {"sidedress negative ratio", {seeding, fluid}, cal, cal, 2, false, -1.0f, "Uncalibrated", kYellowBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = hub_with_sections(c.states);
    config.mutable_variable_rate()->set_gear_ratio_cal_status(c.gear);
    config.mutable_variable_rate()->set_liquid_cal_status(c.liquid);
    if (c.states.size() >= 2)
      config.mutable_variable_rate()->mutable_planting_drive_section(1)->set_pump_liquid_ratio(c.second_ratio);
    use_config(config, c.metric, c.mode);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(label(screen, HubScreen::kMotorCell), "Motor\nCalibration");
    EXPECT_EQ(value(screen, HubScreen::kMotorCell), c.text);
    EXPECT_EQ(screen.cell(HubScreen::kMotorCell).value_box().bg(), c.colour);
  }
}

TEST_F(CalibrationHubTest, TheMotorCellPressOpensTheDriveCalibrationOrExplains) {
  use_config(PlanterConfig());
  tap_cell(shown_screen(), HubScreen::kMotorCell);
  EXPECT_EQ(get_current_window(), kHubWindow);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Motor Calibration is only for Drive Motors. Please set up all "
                                                       "drive motors before calibrating."});
  use_config(hub_with_sections({DriveSection::VR_DRIVE_STATE_SEEDING}));
  tap_cell(shown_screen(), HubScreen::kMotorCell);
  EXPECT_EQ(get_current_window(), 42);
}

TEST_F(CalibrationHubTest, ElectricDrivesShowTurnCompensationAndTheSeedingOffsets) {
  using Drive = veltrin::config::PlanterConfig_Planter;
  struct Case {
    uint8_t present;
    uint8_t state;
    const char* text;
    RgbColor colour;
  };
  const Case cases[] = {{0, 2, "Missing", kRedBox},
                        {1, 0, "Missing", kRedBox},
                        {1, 1, "Not Zeroed", kYellowBox},
                        {1, 2, "On", kGreenBox}};
  PlanterConfig config = hub_with_drive(Drive::DRIVE_SYSTEM_KSORT);
  config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  config.mutable_krotor()->set_start_seeding_offset(4);
  config.mutable_krotor()->set_stop_seeding_offset(-2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    use_config(config);
    post_gyro(c.present, c.state);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(label(screen, HubScreen::kMotorCell), "Turn\nCompensation");
    EXPECT_EQ(value(screen, HubScreen::kMotorCell).rfind(c.text, 0), 0u) << value(screen, HubScreen::kMotorCell);
    EXPECT_EQ(screen.cell(HubScreen::kMotorCell).value_box().bg(), c.colour);
    EXPECT_EQ(value(screen, HubScreen::kSwathCell), "4 in, -2 in");
    EXPECT_EQ(screen.cell(HubScreen::kSwathCell).value_box().bg(), kLightGreyBox);
  }
  use_config(config, true);
  EXPECT_EQ(value(shown_screen(), HubScreen::kSwathCell), "10 cm, -5 cm");
  tap_cell(shown_screen(), HubScreen::kMotorCell);
  EXPECT_EQ(get_current_window(), 152);
}

TEST_F(CalibrationHubTest, TheSwathCellReadsTheTimingModeAndIsDisabledInSidedress) {
  using Swath = veltrin::config::PlanterConfig_SwathControl;
  struct Case {
    Swath::ControlStyle style;
    Swath::TimingCalMode timing;
    uint8_t mode;
    const char* text;
    RgbColor colour;
  };
  const Case cases[] = {
      {Swath::CONTROL_DISABLED, Swath::TIMING_CAL_MODE_AUTO, 0, "Disabled", kGreyBox},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::TIMING_CAL_MODE_AUTO, 0, "Auto - On", kGreenBox},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::TIMING_CAL_MODE_PROMPT, 0, "Auto - Prompt", kGreenBox},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::TIMING_CAL_MODE_DISABLED, 0, "Auto - Off", kYellowBox},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::TIMING_CAL_MODE_AUTO, 2, "Disabled", kGreyBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlanterConfig config;
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_timing_cal_mode(c.timing);
    use_config(config, false, c.mode);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(value(screen, HubScreen::kSwathCell), c.text);
    EXPECT_EQ(screen.cell(HubScreen::kSwathCell).value_box().bg(), c.colour);
  }
}

TEST_F(CalibrationHubTest, HydraulicDrivesOfferTheLintrelCellsAndOthersLeaveThemBlankAndInert) {
  using Drive = veltrin::config::PlanterConfig_Planter;
  use_config(hub_with_drive(Drive::DRIVE_SYSTEM_HYDRAULIC));
  HubScreen& screen = shown_screen();
  EXPECT_EQ(label(screen, HubScreen::kLnmCell), "LNM Position\nCalibration");
  EXPECT_EQ(label(screen, HubScreen::kCurveAdjustCell), "Curve\nAdjust");
  EXPECT_EQ(value(screen, HubScreen::kCurveAdjustCell), "OFF");
  EXPECT_TRUE(screen.cell(HubScreen::kLnmCell).is_valid());
  use_config(hub_with_drive(Drive::DRIVE_SYSTEM_GROUND));
  HubScreen& ground = shown_screen();
  for (int i :
       {HubScreen::kLnmCell, HubScreen::kCurveAdjustCell, HubScreen::kSealedContainerCell, HubScreen::kKDoseCell}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(label(ground, i), "");
    EXPECT_FALSE(ground.cell(i).is_valid());
    tap_cell(ground, i);
    EXPECT_EQ(get_current_window(), kHubWindow);
  }
  EXPECT_TRUE(committed_texts().empty());
}

TEST_F(CalibrationHubTest, CurveAdjustTogglesThroughAChangeSet) {
  using Drive = veltrin::config::PlanterConfig_Planter;
  PlanterConfig config = hub_with_drive(Drive::DRIVE_SYSTEM_HYDRAULIC);
  use_config(config);
  tap_cell(shown_screen(), HubScreen::kCurveAdjustCell);
  EXPECT_EQ(committed_texts(), std::vector<std::string>{"lintrel { adjust_control_by_radius: true }"});
  config.mutable_lintrel()->set_adjust_control_by_radius(true);
  use_config(config);
  HubScreen& screen = shown_screen();
  EXPECT_EQ(value(screen, HubScreen::kCurveAdjustCell), "ON");
  tap_cell(screen, HubScreen::kCurveAdjustCell);
  EXPECT_EQ(committed_texts(), std::vector<std::string>{"lintrel { adjust_control_by_radius: false }"});
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(get_current_window(), kHubWindow);

  (*manager_)->refuse_commits("Refused by the configuration manager.");
  tap_cell(shown_screen(), HubScreen::kCurveAdjustCell);
  EXPECT_EQ(committed_texts().size(), 1u);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Refused by the configuration manager."});
}

TEST_F(CalibrationHubTest, TheKDoseCellShowsTheWorstPumpCalibration) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  struct Case {
    const char* name;
    std::vector<int> pump_statuses;  // one kDose HD product each
    const char* text;
    RgbColor colour;
  };
  const Case cases[] = {
      {"one uncalibrated wins", {1, 0}, "Uncalibrated", kYellowBox},
      {"both calibrated", {1, 2}, "Calibrated", kGreenBox},
      {"no kDose HD product", {}, "No kDose HD", kGreenBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
    for (int status : c.pump_statuses) {
      Product* product = config.mutable_fertility()->add_product();
      product->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
      product->set_pump_cal_status(static_cast<veltrin::config::PlanterConfig_CalibrationStatus>(status));
    }
    use_config(config);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(label(screen, HubScreen::kKDoseCell), "kDose HD\nCalibrations");
    EXPECT_EQ(value(screen, HubScreen::kKDoseCell), c.text);
    EXPECT_EQ(screen.cell(HubScreen::kKDoseCell).value_box().bg(), c.colour);
  }
}

TEST_F(CalibrationHubTest, TheLiftCellShowsOnlyWithALiftInput) {
  PlanterConfig config;
  use_config(config);
  HubScreen& screen = shown_screen();
  EXPECT_FALSE(screen.cell(HubScreen::kLiftCell).is_valid());
  EXPECT_EQ(label(screen, HubScreen::kLiftCell), "");
  post_srm_lift();
  shown_screen();
  EXPECT_TRUE(screen.cell(HubScreen::kLiftCell).is_valid());
  EXPECT_EQ(value(screen, HubScreen::kLiftCell), "Uncalibrated");
  config.mutable_sensors()->mutable_lift()->set_lifted_percentage(80);
  config.mutable_sensors()->mutable_lift()->set_cal_status(
      veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM);
  use_config(config);
  EXPECT_EQ(value(screen, HubScreen::kLiftCell), "- Custom -");
  tap_cell(screen, HubScreen::kLiftCell);
  EXPECT_EQ(get_current_window(), 47);
}

TEST_F(CalibrationHubTest, EnterActsAsBack) {
  use_config(PlanterConfig());
  shown_screen();
  tap_enter();
  EXPECT_EQ(get_current_window(), kHubPreviousWindow);
}

TEST(CalibrationStatusTextTest, NamesTheThreeStatusesAndNothingElse) {
  EXPECT_STREQ(calibration_status_display_text(0).message_id, "Uncalibrated");
  EXPECT_STREQ(calibration_status_display_text(1).message_id, "Calibrated");
  EXPECT_STREQ(calibration_status_display_text(2).message_id, "Custom");
  EXPECT_STREQ(calibration_status_display_text(3).message_id, "Unknown");
  EXPECT_STREQ(calibration_status_display_text(-1).message_id, "Unknown");
}

TEST(FertilityProductActiveTest, NeedsAnEnabledProductNotNamedDisabled) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  PlanterConfig config;
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE);
  Product* named = config.mutable_fertility()->add_product();
  named->set_control_style(Product::CONTROL_STYLE_KDOSE);
  named->set_blend_name("Disabled");
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_DISABLED);
  EXPECT_TRUE(fertility_product_is_active(config, 0));
  EXPECT_FALSE(fertility_product_is_active(config, 1));
  EXPECT_FALSE(fertility_product_is_active(config, 2));
  EXPECT_FALSE(fertility_product_is_active(config, 3));
  EXPECT_FALSE(fertility_product_is_active(config, -1));
}

}  // namespace
}  // namespace Gui::test
