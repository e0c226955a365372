/*
 * Runs the standard and the advanced applied force test with one class; the advanced flag picks
 * the texts, commands, start values, test record and row motion. force_traits() packs the fixed
 * part for KalvornTestBase, and the overrides read the matching record through record().
 * update_texts() stores the elapsed time in test_seconds_, and draw_rows() turns it into the
 * expected position of each row unit. The picture is therefore computed from time and
 * configuration, not measured on the planter, and it moves on only when update_texts() has run.
 */
#include "gui/downforce/kalvorn/kalvorn_applied_force_test_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/downforce/kalvorn/kalvorn_force_rows.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_test_records.h"
#include "platform/clock.h"

namespace Gui {

namespace {

// Box ids, used as entries of state_boxes; force_boxes() lists its boxes in this order.
// kForceBoxCount must stay last because it sizes both tables.
enum KalvornForceBox : int {
  kForcePrepareHeading,
  kForceWaitingHeading,
  kForceProgressHeading,
  kForceCompleted,
  kForceConditions,
  kForceWeightNote,
  kForceWarning,
  kForceMovingWarning,
  kForceAutoload,
  kForceContinue,
  kForceStatus,
  kForcePressure,
  kForceBoxCount,
};

constexpr double kPsiToKpa = 6.8947625;
// Slots of the row picture that hold no row unit: two on the left and two on the right, each pair
// taken by a "Row" label.
constexpr int kForceRowSlots = 4;
constexpr double kForceRowsWidth = 530.0;
constexpr int kForceRowFont = 16;
constexpr int kForceRowMinFont = 8;
// Highest zero-based row number accepted for the labels, which makes 54 rows.
constexpr int kForceLastRow = 53;
constexpr RgbColor kForceRowWhite{1, 1, 1};

// Everything fixed that differs between the two tests. Logic that differs, such as the start
// values, branches on advanced_ instead.
struct KalvornForceVariant {
  const char* class_name;
  const char* title;
  const char* completed_title;
  int start_command;
  int stop_command;
  // Goes into the third word of the traits' masks; the other words are the same for both tests.
  uint32_t record_mask;
  int moving_warning_size;
  const char* refusal;
  const char* autoload_failure;
  const char* error_failure;
  // Used in place of error_failure when the test stopped on an error and no module had responded.
  const char* silent_failure;
  const char* unknown_failure;
};

constexpr KalvornForceVariant kStandardForce{
    "KalvornAppliedForceTestScreen",
    "Kalvorn Applied Force Test",
    "Kalvorn Applied Force Test - Completed",
    PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST,
    PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST,
    0x01000000,
    28,
    "The Kalvorn Applied Force Test is for Kalvorn systems only.",
    "Applied Force Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted",
    "Applied Force Test Failed to Complete due to a test error.",
    "Applied Force Test Failed to Complete - no SRMs responded.",
    "Applied Force Test Failed to Complete due to an unspecified error."};

constexpr KalvornForceVariant kAdvancedForce{
    "KalvornAdvancedAppliedForceTestScreen",
    "Kalvorn Advanced Applied Force Test",
    "Kalvorn Advanced Applied Force Test - Completed",
    PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
    PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
    0x02000000,
    18,
    "The Kalvorn Advanced Applied Force Test is for Kalvorn systems only.",
    "Advanced Applied Force Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted",
    "Advanced Applied Force Test Failed to Complete due to a test error.",
    "Advanced Applied Force Test Failed to Complete - no SRMs responded.",
    "Advanced Applied Force Test Failed to Complete due to an unspecified error."};

const KalvornForceVariant& force_variant(bool advanced) { return advanced ? kAdvancedForce : kStandardForce; }

// Builds the whole table for one test; the two tables differ only in the text size of the moving
// warning, 28 for the standard and 18 for the advanced test.
std::array<TextBoxDescriptor, kForceBoxCount> force_boxes(int moving_warning_size) {
  const RgbColor w = kKalvornBoxWhite;
  return {{
      kalvorn_test_box(kForcePrepareHeading, "Prepare to Test", {0, 8, 540, 42}, 48, w),
      kalvorn_test_box(kForceWaitingHeading, "Waiting to Test", {0, 8, 540, 42}, 48, w),
      kalvorn_test_box(kForceProgressHeading, "Test In Progress", {0, 8, 540, 42}, 48, w),
      kalvorn_test_box(kForceCompleted, "Test Completed\n\nPlease Verify Movements", {0, 4, 540, 400}, 28, w),
      kalvorn_test_box(kForceConditions,
                       "- Tractor Running (Recommended)\n- Hydraulic Pressure to Alternator (If Applicable)\n- NO "
                       "Seed Required\n- NO Vaccuum Required",
                       {40, 52, 460, 140}, 18, w),
      kalvorn_test_box(kForceWeightNote,
                       "This Health Check will try and lift the row units with 415lbs of force.\nIf your row units "
                       "weigh more than this amount, the row units will\nNOT move and you will not be able to see "
                       "the results. If needed,\nplease remove some weight from your row units before proceeding.",
                       {0, 280, 540, 160}, 18, w),
      kalvorn_test_box(kForceWarning, "WARNING: Row Units Will Move!!\n\nMaintain a Safe Distance\nfrom the Planter",
                       {20, 40, 500, 200}, 28, kKalvornBoxYellow),
      kalvorn_test_box(kForceMovingWarning, "WARNING: Please verify that Row Units are moving:\n", {20, 40, 500, 100},
                       moving_warning_size, kKalvornBoxYellow),
      kalvorn_test_box(kForceAutoload,
                       "Turn the Master Plant switch\non, and Lift and Hold the\nLeft and Right Auto-Load\nSwitches "
                       "to Start",
                       {220, 230, 320, 130}, 28, w),
      kalvorn_test_box(kForceContinue, "Continue to Hold the\nLeft and Right Auto-Load\nSwitches to continue testing",
                       {200, 220, 320, 70}, 18, w),
      kalvorn_test_box(kForceStatus, "Test status:", {200, 305, 320, 60}, 18, w),
      kalvorn_test_box(kForcePressure, "Supply Pressure:", {200, 380, 320, 40}, 18, w),
  }};
}

// Both tables live at namespace scope because force_traits() hands out a bare pointer to their
// data, which a local array would leave dangling.
const std::array<TextBoxDescriptor, kForceBoxCount> kStandardForceBoxes =
    force_boxes(kStandardForce.moving_warning_size);
const std::array<TextBoxDescriptor, kForceBoxCount> kAdvancedForceBoxes =
    force_boxes(kAdvancedForce.moving_warning_size);

KalvornTestTraits force_traits(bool advanced) {
  const KalvornForceVariant& v = force_variant(advanced);
  KalvornTestTraits t{};
  t.class_name = v.class_name;
  t.title = v.title;
  t.masks = {0x0C061404, 0x00400000, v.record_mask, 0};
  t.start_command = v.start_command;
  t.stop_command = v.stop_command;
  // Four redraws a second, so that the row units on the picture move in small steps.
  t.redraw_interval_us = 250'000;
  t.start_button_rect = {50, 200, 440, 92};
  t.boxes = advanced ? kAdvancedForceBoxes.data() : kStandardForceBoxes.data();
  t.box_count = kForceBoxCount;
  // The rows follow the order of the states, with -1 for an unused slot. The last two rows hold
  // the same single box, so a failed test also asks the operator to verify the movements;
  // state_shown() treats these two states alike as well.
  t.state_boxes = {{{kForcePrepareHeading, kForceConditions, kForceWeightNote, -1, -1},
                    {kForceWaitingHeading, kForceWarning, kForceAutoload, kForcePressure, -1},
                    {kForceProgressHeading, kForceMovingWarning, kForceContinue, kForceStatus, kForcePressure},
                    {kForceCompleted, -1, -1, -1, -1},
                    {kForceCompleted, -1, -1, -1, -1}}};
  t.refusal = v.refusal;
  t.debug_option = &opt::d_kv_applied_force_test;
  t.logs_show_and_redraws = true;
  t.abort_returns_to_prepare = true;
  return t;
}

// Adds 0.5 and truncates toward zero.
int32_t payload_value(double value) { return static_cast<int32_t>(value + 0.5); }

void draw_force_label(cairo_t* cr, const Rect& rect, const std::string& text) {
  const TextArg arg(text.c_str());
  const TextArg no_suffix;
  draw_text_box_plain(cr, &rect, 0, &arg, &no_suffix, kForceRowFont, kForceRowMinFont, RgbColor{0, 0, 0},
                      kForceRowWhite);
}

}  // namespace

std::string kalvorn_supply_pressure_text(std::optional<float> psi, bool metric) {
  // Only the label is translated here; the dashes are appended and no unit is shown.
  if (!psi) return std::string(translate("Supply Pressure:")) + " --";
  static const PrintfArgConversions kPressureValues = {{".0f"}, {"s"}};
  // The input is in psi in either case and is converted just for display: 100 psi reads "689 kPa"
  // on a metric display.
  return vc_format("Supply Pressure: %.0f %s", kPressureValues, metric ? *psi * kPsiToKpa : static_cast<double>(*psi),
                   metric ? "kPa" : "psi");
}

KalvornForceTestScreen::KalvornForceTestScreen(int32_t window_id, bool advanced)
    : KalvornTestBase(window_id, force_traits(advanced)), advanced_(advanced) {}

// Each test has its own record. State, counts and start time are all read through here, so they
// cannot come from different tests.
const GuiKalvornForceTestRecord& KalvornForceTestScreen::record(const GuiDataImpl& data) const {
  return advanced_ ? data.tests().kalvorn_advanced_applied_force : data.tests().kalvorn_applied_force;
}

int KalvornForceTestScreen::record_state(const GuiDataImpl& data) const { return record(data).test_state; }

std::vector<int32_t> KalvornForceTestScreen::start_payload(const GuiDataImpl& data) const {
  const auto& test = data.config().config.config().kalvorn().applied_force_test();
  if (advanced_) return {payload_value(test.hold_pressure()), payload_value(test.advanced_test_ramp_time() * 5.0)};
  return {payload_value(test.hold_pressure()), payload_value(test.lift_delay_time() * 5.0),
          payload_value(test.ramp_time() * 5.0), payload_value(test.row_delay_time() * 5.0)};
}

std::string KalvornForceTestScreen::failure_text(const GuiDataImpl& data, int record_state) const {
  const KalvornForceVariant& v = force_variant(advanced_);
  switch (record_state) {
    case kKalvornRecordStoppedAutoloadReleased:
      return translate(v.autoload_failure);
    case kKalvornRecordStoppedError:
      // A single response is enough for the general error text, even if fewer modules answered
      // than expected.
      return translate(record(data).responding_count != 0 ? v.error_failure : v.silent_failure);
    default:
      return translate(v.unknown_failure);
  }
}

void KalvornForceTestScreen::update_texts(const GuiDataImpl& data) {
  const GuiKalvornForceTestRecord& rec = record(data);
  const int state = gui_state();
  // Reset on every update, so the time reads 0 in every state but the one in progress.
  test_seconds_ = 0.0f;
  if (state == kKalvornTestInProgress) {
    // With the clock at 12,500,000 and start_us at 10,000,000 this gives 2.5 s. The lower bound
    // keeps the time at 0 should the start lie ahead of the clock reading.
    test_seconds_ = std::max(0.0f, static_cast<float>(get_monotonic_time_us() - rec.start_us) / 1e6f);
  }
  if (is_running(state)) {
    set_box_text(kForcePressure,
                 kalvorn_supply_pressure_text(reported_supply_pressure(data.live().down_force_control_block),
                                              data.display_config().display_units == 1));
  }
  // Depends on the record and not on the screen state. Once the record is no longer active, this
  // method leaves the last status text in place.
  if (rec.test_state == kKalvornRecordActive) {
    static const PrintfArgConversions kProgressValues = {{"d", "i"}, {"d", "i"}, {"d", "i"}, {"d", "i"}};
    // The remaining time is cut to whole seconds: 4,900,000 us reads as 4 seconds.
    set_box_text(kForceStatus, vc_format("%d of %d SRMs have reported\n%d%% test completion\n%d seconds remaining",
                                         kProgressValues, rec.responding_count, rec.expected_count,
                                         rec.percent_complete, static_cast<int>(rec.remaining_us / 1'000'000)));
  }
}

bool KalvornForceTestScreen::shows_image(int state) const { return is_running(state); }

void KalvornForceTestScreen::state_shown(int state) {
  if (state == kKalvornTestComplete || state == kKalvornTestFailed)
    set_title(TextSpec{0, force_variant(advanced_).completed_title, nullptr});
}

void KalvornForceTestScreen::draw_content(cairo_t* cr, const GuiDataImpl& data, int state) {
  if (state == kKalvornTestInProgress) draw_rows(cr, data);
}

// Works in two passes over the modules: the first counts them and finds the rows for the two
// labels, the second draws one box per row unit. Without a Kalvorn configuration the count stays 0
// and the second pass draws nothing.
void KalvornForceTestScreen::draw_rows(cairo_t* cr, const GuiDataImpl& data) {
  const system_info_data& info = data.live().system_info;
  const bool kalvorn = kalvorn_configured(data);
  const int rows = static_cast<int>(data.config().config.config().planter().num_rows());
  int present = 0;
  int first_row = -1;
  int last_row = -1;
  if (kalvorn) {
    for (std::size_t i = 0; i < info.srm.size(); ++i) {
      if (!periph_present(info.srm[i])) continue;
      // Counted before the row check, so a module without a usable row number still takes its
      // share of the width.
      ++present;
      // Read as a signed byte, so a stored 255 becomes -1 and is skipped as having no row.
      const int row = static_cast<int8_t>(info.srm_row[i]);
      if (row < 0 || row > kForceLastRow) continue;
      // The labels take the first and last accepted module in table order, not the smallest and
      // largest row number.
      if (first_row < 0) first_row = row;
      last_row = row;
    }
  }
  // Width of one slot. With 16 modules it is 530 / 20 = 26.5, which gives labels of 53 pixels, the
  // right one at x 482 and ending at 535. The four extra slots also keep the divisor above zero
  // when no module is present.
  const double g = kForceRowsWidth / (present + kForceRowSlots);
  const int label_size = static_cast<int>(2 * g);
  // Centres the labels in the 120 pixels from y 145 to 265, the range that a row box covers
  // between raised and lowered.
  const int label_y = (120 - label_size) / 2 + 145;
  draw_force_label(cr, {5, label_y, label_size, label_size}, "Row\n" + std::to_string(first_row + 1));
  draw_force_label(cr, {static_cast<int>((present + 2) * g + 0.5) + 5, label_y, label_size, label_size},
                   "Row\n" + std::to_string(last_row + 1));
  const auto& test = data.config().config.config().kalvorn().applied_force_test();
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  int k = 0;
  // k counts drawn row units and i counts modules. k alone sets both the slot and the turn in the
  // motion, so a skipped module leaves no gap between boxes.
  for (std::size_t i = 0; i < info.srm.size() && k < present; ++i) {
    const int row = static_cast<int8_t>(info.srm_row[i]);
    if (row < 0 || row >= rows || !periph_present(info.srm[i])) continue;
    // The times are passed as configured, without the factor 5 of start_payload(), because they
    // are set against test_seconds_.
    const KalvornRowPosition position =
        advanced_ ? kalvorn_advanced_row_position(test_seconds_, k, test.advanced_test_ramp_time())
                  : kalvorn_standard_row_position(test_seconds_, k, test.ramp_time(), test.lift_delay_time(),
                                                  test.row_delay_time());
    // Both edges are rounded in the same way from slot borders, so one box ends exactly where the
    // next begins: with 16 modules the first spans 58 to 85 and the second starts at 85.
    const int x0 = static_cast<int>((k + 2) * g + 0.5) + 5;
    const int x1 = static_cast<int>((k + 3) * g + 0.5) + 5;
    // A raised value of 0 puts the top at 175, 0.5 at 160 and 1 at 145.
    const int y0 = 175 - static_cast<int>(30 * position.raised + 0.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The half pixel puts the one pixel wide line on whole pixels; on whole coordinates cairo
    // would spread it over two.
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, x1 - x0, 90);
    cairo_stroke(cr);
    const std::string label = kalvorn_row_label(position);
    const int len = static_cast<int>(label.size());
    // Splits 81 pixels of the box among the letters, less a gap of 2. The label must have at least
    // one letter, since its length is the divisor. Four letters give 81 / 4 - 2 = 18.
    const int height = 81 / len - 2;
    // The smallest limit wins, so that a letter fits its slot and is never wider than high. In the
    // first of 16 boxes the limits are 24, 22 and 18, so the width is 18.
    const int width = std::min({static_cast<int>(0.9 * (x1 - x0) + 0.5), static_cast<int>(g - 4), height});
    for (int j = 0; j < len; ++j) {
      // Multiplying before dividing spreads the remainder over the letters: four of them start 0,
      // 20, 40 and 60 pixels below the first.
      const Rect box{x0 + (x1 - x0 - width) / 2, y0 + 5 + (81 * j) / len, width, height};
      draw_force_label(cr, box, std::string(1, label[static_cast<std::size_t>(j)]));
    }
    ++k;
  }
  // Undoes the line width and colour set above, so that they do not carry over into later drawing.
  cairo_restore(cr);
  if (logging()) {
    log_line("_draw_rows srms_exp=" + std::to_string(record(data).expected_count) +
             " tss=" + std::to_string(test_seconds_));
  }
}

}  // namespace Gui
