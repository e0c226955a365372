/*
 * Guides the operator through an air purge of the Kalvorn cylinders on top of KalvornTestBase,
 * which gets the texts, commands and boxes from purge_traits() and the rest from the overrides.
 * start_ready() compares the reported supply pressure with the configured hold pressure and posts
 * a popup when the supply is not above it. on_popup_answer() then either leaves for the hub or
 * sets ignore_low_pressure_ and starts the test itself. update_texts() writes the pressures and
 * the percentage, and while that flag is set it aborts a test whose supply stays too low.
 */
#include "gui/downforce/kalvorn/kalvorn_air_purge_test_screen.h"

#include <array>
#include <optional>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/downforce/kalvorn/kalvorn_applied_force_test_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_popup.h"
#include "packets/gui_test_records.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// The values are the box ids and also the numbers listed in state_boxes, and the table below keeps
// the same order. A new box needs an entry in both places, ahead of kPurgeBoxCount, which sizes
// the table.
enum KalvornPurgeBox : int {
  kPurgePrepareHeading,
  kPurgeWaitingHeading,
  kPurgeProgressHeading,
  kPurgeCompleteHeading,
  kPurgeConditions,
  kPurgeExplanation,
  kPurgePressures,
  kPurgeWarning,
  kPurgeAutoload,
  kPurgeContinue,
  kPurgeSupply,
  kPurgeCompleted,
  kPurgeBoxCount,
};

// kPa in one psi: 100 psi is displayed as 689 kPa.
constexpr double kPurgePsiToKpa = 6.8947625;
constexpr int32_t kPurgeCycles = 4;

// The four headings share one rectangle, so a state may list just one of them. The traits receive
// only a pointer to this table, which is why it has static storage.
const std::array<TextBoxDescriptor, kPurgeBoxCount> kKalvornPurgeBoxes = {{
    kalvorn_test_box(kPurgePrepareHeading, "Prepare to Test", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeWaitingHeading, "Waiting to Test", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeProgressHeading, "Test In Progress", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeCompleteHeading, "Test Complete", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeConditions,
                     "- Tractor Running\n- Kalvorn cylinders unpinned\n- Hydraulics to Kalvorn\n- NO Seed "
                     "Required\n- NO Vaccuum Required",
                     {40, 52, 460, 140}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeExplanation,
                     "During this test, Trelix will cycle power to each of the\nKalvorn Valves to purge the air out "
                     "of the cylinders.\n",
                     {0, 305, 540, 70}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kPurgePressures, "", {0, 380, 540, 40}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeWarning, "WARNING: Row Units May Move!!\n\nMaintain a Safe Distance\nfrom the Planter",
                     {20, 40, 500, 200}, 28, kKalvornBoxYellow),
    kalvorn_test_box(kPurgeAutoload,
                     "Turn the Master Plant switch\non, and Lift and Hold the\nLeft and Right Auto-Load\nSwitches to "
                     "Start",
                     {210, 230, 320, 130}, 28, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeContinue, "Continue to Hold the\nLeft and Right Auto-Load\nSwitches to continue testing",
                     {200, 230, 310, 130}, 28, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeSupply, "Supply Pressure:", {200, 380, 310, 40}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kPurgeCompleted,
                     "The test has completed. If all\ncylinders completely extended\nand retracted 3 times, then\nthe "
                     "air purge was successful.\nIf all the cylinders did not\nmove completely, please re-run\nthe "
                     "Air Purge Test.",
                     {210, 230, 320, 130}, 28, kKalvornBoxWhite),
}};

KalvornTestTraits purge_traits() {
  KalvornTestTraits t{};
  t.class_name = "KalvornAirPurgeTestScreen";
  t.title = "Kalvorn Air Purge Test";
  t.masks = {0x0C040410, 0, 0x00080000, 0};
  t.start_command = PROC_CMD_START_KALVORN_AIR_PURGE_TEST;
  t.stop_command = PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST;
  t.redraw_interval_us = 1'000'000;
  t.start_button_rect = {50, 195, 440, 90};
  t.boxes = kKalvornPurgeBoxes.data();
  t.box_count = kPurgeBoxCount;
  // One row per state with up to five box ids; -1 marks an unused slot. kPurgePressures appears in
  // the first row only and kPurgeSupply in the second and third, in step with the branches of
  // update_texts(). The last row has no box.
  t.state_boxes = {{{kPurgePrepareHeading, kPurgeConditions, kPurgeExplanation, kPurgePressures, -1},
                    {kPurgeWaitingHeading, kPurgeWarning, kPurgeAutoload, kPurgeSupply, -1},
                    {kPurgeProgressHeading, kPurgeWarning, kPurgeContinue, kPurgeSupply, -1},
                    {kPurgeCompleteHeading, kPurgeCompleted, -1, -1, -1},
                    {-1, -1, -1, -1, -1}}};
  t.refusal = "The Kalvorn Air Purge Test is for Kalvorn systems only.";
  t.debug_option = &opt::d_kv_air_purge_test;
  t.logs_show_and_redraws = false;
  t.abort_returns_to_prepare = true;
  return t;
}

int32_t purge_value(double value) { return static_cast<int32_t>(value + 0.5); }

std::optional<float> supply_psi(const GuiDataImpl& data) {
  return reported_supply_pressure(data.live().down_force_control_block);
}

float hold_psi(const GuiDataImpl& data) {
  return data.config().config.config().kalvorn().air_purge_test().hold_pressure();
}

// An unreported supply is no proof of pressure: it counts as a low one.
bool supply_above_hold(const GuiDataImpl& data) {
  const std::optional<float> supply = supply_psi(data);
  // The comparison is strict, so a supply equal to the hold pressure still counts as low. Both
  // sides are in psi whatever the display shows.
  return supply && *supply > hold_psi(data);
}

bool metric(const GuiDataImpl& data) { return data.display_config().display_units == 1; }

}  // namespace

KalvornAirPurgeTestScreen::KalvornAirPurgeTestScreen(int32_t window_id) : KalvornTestBase(window_id, purge_traits()) {}

int KalvornAirPurgeTestScreen::record_state(const GuiDataImpl& data) const {
  return data.tests().kalvorn_air_purge.test_state;
}

// The values are told apart by position alone, so their order must stay. Both times go out in
// quarter units: a hold time of 2.5 becomes 10, and 1.3 becomes 5.2 and then 5. The pressure and
// the cycle count are not scaled.
std::vector<int32_t> KalvornAirPurgeTestScreen::start_payload(const GuiDataImpl& data) const {
  const auto& test = data.config().config.config().kalvorn().air_purge_test();
  return {purge_value(test.hold_pressure()), purge_value(test.hold_time() * 4.0), purge_value(test.ramp_time() * 4.0),
          kPurgeCycles};
}

std::string KalvornAirPurgeTestScreen::failure_text(const GuiDataImpl&, int record_state) const {
  switch (record_state) {
    case kKalvornRecordStoppedAutoloadReleased:
      return translate("Air Purge Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
    case kKalvornRecordStoppedError:
      return translate("Air Purge Test Failed to Complete due to a test error.");
    default:
      return translate("Air Purge Test Failed to Complete due to an unspecified error.");
  }
}

// Returns true when the start may go on at once. Otherwise it returns false with the popup posted,
// and any start then comes from on_popup_answer().
bool KalvornAirPurgeTestScreen::start_ready(const GuiDataImpl& data) {
  if (supply_above_hold(data)) {
    // Clears a flag left by an earlier ignored warning, so that this run is not aborted for low
    // pressure.
    ignore_low_pressure_ = false;
    return true;
  }
  Popup popup;
  popup.set_text(
      TextSpec{0, "Please ensure that the supply pressure is high enough to complete the Air Purge.", nullptr});
  popup.set_buttons(TextSpec{0, "OK", nullptr}, TextSpec{0, "Ignore", nullptr}, TextArg());
  popup.set_screen_callback(kLowPressureTag);
  popup.post();
  return false;
}

void KalvornAirPurgeTestScreen::on_popup_answer(int tag, int button) {
  // Answers to other popups belong to the base, so kLowPressureTag must differ from the tags the
  // base uses.
  if (tag != kLowPressureTag) {
    KalvornTestBase::on_popup_answer(tag, button);
    return;
  }
  // Button 1 gives up the test; every other answer is taken as "Ignore".
  if (button == 1) {
    send_stop();
    go_to_hub();
    return;
  }
  // start_ready() has already returned false for this attempt, so the start command and the change
  // of state have to be made here. The flag arms the pressure watch in update_texts().
  ignore_low_pressure_ = true;
  send_start();
  set_state(kKalvornWaitingForAutoload);
}

void KalvornAirPurgeTestScreen::update_texts(const GuiDataImpl& data) {
  const bool in_kpa = metric(data);
  const double factor = in_kpa ? kPurgePsiToKpa : 1.0;
  const char* unit = in_kpa ? "kPa" : "psi";
  const int state = gui_state();
  // Before the start both pressures are shown side by side, so that the operator can compare them.
  // An unreported supply is shown as "--" and not as 0.
  if (state == kKalvornPrepareToTest) {
    const std::optional<float> supply = supply_psi(data);
    if (supply) {
      static const PrintfArgConversions kPressuresValues = {{".0f"}, {"s"}, {".0f"}, {"s"}};
      set_box_text(kPurgePressures, vc_format("Hold Pressure: %.0f %s            Supply Pressure: %.0f %s",
                                              kPressuresValues, hold_psi(data) * factor, unit, *supply * factor, unit));
    } else {
      static const PrintfArgConversions kHoldValues = {{".0f"}, {"s"}};
      set_box_text(kPurgePressures, vc_format("Hold Pressure: %.0f %s            Supply Pressure: --", kHoldValues,
                                              hold_psi(data) * factor, unit));
    }
  } else if (is_running(state)) {
    set_box_text(kPurgeSupply, kalvorn_supply_pressure_text(supply_psi(data), in_kpa));
  }
  const GuiKalvornAirPurgeTestRecord& record = data.tests().kalvorn_air_purge;
  // The title and the pressure watch follow the test record, not the screen state: nothing below
  // runs until the record is active.
  if (record.test_state != kKalvornRecordActive) return;
  const std::string title =
      format_with_number(TextSpec{0, "Kalvorn Air Purge Test - %d%% complete", nullptr}, record.percent_complete);
  set_title(TextArg(title.c_str()));
  if (!ignore_low_pressure_) return;
  // One reading above the hold pressure ends the watch for good; a later drop in this run no
  // longer aborts it.
  if (supply_above_hold(data)) {
    ignore_low_pressure_ = false;
    return;
  }
  // The time counts from the record's start, not from the popup answer. With start_us at 5,000,000
  // the abort comes at the first update from 25,000,000 on.
  if (get_monotonic_time_us() - record.start_us < kLowPressureAbortUs) return;
  // Cleared before the popup is posted, so that the next update does not post it again.
  ignore_low_pressure_ = false;
  post_popup(translate("Air Purge Test aborted because supply pressure is still too low"), kStopAndHubTag);
  abort_test_if_running();
}

bool KalvornAirPurgeTestScreen::shows_image(int state) const { return state != kKalvornPrepareToTest; }

void KalvornAirPurgeTestScreen::state_shown(int state) {
  // Replaces the percentage that update_texts() writes into the title while the record is active.
  if (state == kKalvornTestComplete) set_title(TextSpec{0, "Kalvorn Air Purge Test - Complete", nullptr});
}

}  // namespace Gui
