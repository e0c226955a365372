/*
 * Supplies the voltage/current test's texts, commands and start values to the shared test base
 * class, and draws the results table. The traits tell the base which boxes go with which state,
 * and the overrides add what depends on the record. While the test is active the title carries the
 * percentage; once it has ended, the record's pass flag picks title and heading before the table
 * is drawn. The table takes its geometry and cells from the results helpers, which must be given
 * the same present count.
 */
#include "gui/downforce/kalvorn/kalvorn_voltage_current_test_screen.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// The ids name the boxes in the table below and in the traits. The count sizes that table, so it
// must stay last, and a new id needs a table entry or the array ends in an empty one.
enum KalvornVcBox : int {
  kVcPrepareHeading,
  kVcWaitingHeading,
  kVcProgressHeading,
  kVcPassedHeading,
  kVcFailedHeading,
  kVcConditions,
  kVcExplanation,
  kVcWarning,
  kVcAutoload,
  kVcContinue,
  kVcBoxCount,
};

constexpr char kVcTitle[] = "Kalvorn Voltage Current Test";
constexpr char kVcPassedTitle[] = "Kalvorn Voltage Current Test - Passed";
constexpr char kVcFailedTitle[] = "Kalvorn Voltage Current Test - Failed";
constexpr int kVcCellFont = 16;
constexpr int kVcCellMinFont = 10;

const std::array<TextBoxDescriptor, kVcBoxCount> kKalvornVcBoxes = {{
    kalvorn_test_box(kVcPrepareHeading, "Prepare to Test", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kVcWaitingHeading, "Waiting to Test", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kVcProgressHeading, "Test In Progress", {0, 8, 540, 42}, 48, kKalvornBoxWhite),
    kalvorn_test_box(kVcPassedHeading, "Test Passed - Results:", {0, 4, 540, 35}, 28, kKalvornBoxWhite),
    kalvorn_test_box(kVcFailedHeading, "Test Failed - Results:", {0, 4, 540, 35}, 28, kKalvornBoxYellow),
    kalvorn_test_box(kVcConditions,
                     "- Tractor Running (Recommended)\n- Hydraulic Pressure to Alternator (If Applicable)\n- NO "
                     "Seed Required\n- NO Vaccuum Required",
                     {40, 52, 460, 140}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kVcExplanation,
                     "During this test, Trelix will cycle power to each of\nthe Kalvorn Valves to assess the "
                     "stability of the\nelectrical system.",
                     {0, 300, 540, 120}, 18, kKalvornBoxWhite),
    kalvorn_test_box(kVcWarning, "WARNING: Row Units May Move!!\n\nMaintain a Safe Distance\nfrom the Planter",
                     {20, 40, 500, 200}, 28, kKalvornBoxYellow),
    kalvorn_test_box(kVcAutoload,
                     "Turn the Master Plant switch\non, and Lift and Hold the\nLeft and Right Auto-Load\nSwitches to "
                     "Start",
                     {220, 230, 320, 130}, 28, kKalvornBoxWhite),
    kalvorn_test_box(kVcContinue, "Continue to Hold the\nLeft and Right Auto-Load\nSwitches to continue testing",
                     {220, 230, 320, 130}, 28, kKalvornBoxWhite),
}};

KalvornTestTraits kalvorn_vc_traits() {
  KalvornTestTraits t{};
  t.class_name = "KalvornVoltageCurrentTestScreen";
  t.title = kVcTitle;
  t.masks = {0x00040410, 0, 0x00100000, 0};
  t.start_command = PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST;
  t.stop_command = PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST;
  t.redraw_interval_us = 1'000'000;
  t.start_button_rect = {50, 200, 440, 92};
  t.boxes = kKalvornVcBoxes.data();
  t.box_count = kVcBoxCount;
  // One row of box ids per screen state, with -1 in the unused places. The last two rows name one
  // heading each, but prepare_draw shows or hides both headings by the record.
  t.state_boxes = {{{kVcPrepareHeading, kVcConditions, kVcExplanation, -1, -1},
                    {kVcWaitingHeading, kVcWarning, kVcAutoload, -1, -1},
                    {kVcProgressHeading, kVcWarning, kVcContinue, -1, -1},
                    {kVcPassedHeading, -1, -1, -1, -1},
                    {kVcFailedHeading, -1, -1, -1, -1}}};
  t.refusal = "The Kalvorn Voltage Current Test is for Kalvorn systems only.";
  t.debug_option = &opt::d_kv_voltage_current_test;
  t.logs_show_and_redraws = true;
  t.abort_returns_to_prepare = false;
  return t;
}

const GuiKalvornVoltageCurrentTestRecord& vc_record(const GuiDataImpl& data) {
  return data.tests().kalvorn_voltage_current;
}

// Black leaves the switch and shares the final return, which also covers a value outside the enum.
RgbColor vc_colour(KalvornVcColour colour) {
  switch (colour) {
    case KalvornVcColour::kVcRed:
      return {1, 0, 0};
    case KalvornVcColour::kVcYellow:
      return {1, 1, 0};
    case KalvornVcColour::kVcWhite:
      return {1, 1, 1};
    case KalvornVcColour::kVcBlack:
      break;
  }
  return {0, 0, 0};
}

// The half pixel puts a one-pixel line on the centre of a pixel row or column. On whole
// coordinates it would straddle two and look blurred.
void vc_line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cr);
}

// The cell text centred in its column at row top y.
void vc_cell_text(cairo_t* cr, const KalvornVcGrid& grid, int x, int y, const std::string& text,
                  KalvornVcColour colour) {
  // The text gets nine tenths of the column and eight tenths of the row, which keeps it off the
  // grid lines. A 64 by 32.5 cell gives a 57 by 26 box, set in by 3 pixels each way.
  const int width = (grid.column_width * 9) / 10;
  const int height = static_cast<int>(grid.row_height * 0.8);
  const Rect rect{x + (grid.column_width - width) / 2, y + static_cast<int>((grid.row_height - height) * 0.5), width,
                  height};
  // Only these two words go through a text spec; numbers and row labels are passed as they are.
  // The match is on the exact text, so a change of wording in voltage_cell or drop_cell must be
  // made here too.
  const TextArg arg = text == "disabled" || text == "no resp" ? TextArg(TextSpec{0, text.c_str(), nullptr})
                                                              : TextArg(text.c_str());
  const TextArg no_suffix;
  draw_text_box_plain(cr, &rect, 0, &arg, &no_suffix, kVcCellFont, kVcCellMinFont, RgbColor{0, 0, 0},
                      vc_colour(colour));
}

}  // namespace

KalvornVoltageCurrentTestScreen::KalvornVoltageCurrentTestScreen(int32_t window_id)
    : KalvornTestBase(window_id, kalvorn_vc_traits()) {}

int KalvornVoltageCurrentTestScreen::record_state(const GuiDataImpl& data) const { return vc_record(data).test_state; }

// The payload is the same for every system, so the data is not read. The times are quarter
// seconds: 25 is a hold of 6.25 s and 20 a ramp of 5 s.
std::vector<int32_t> KalvornVoltageCurrentTestScreen::start_payload(const GuiDataImpl&) const {
  return {kStartValues.begin(), kStartValues.end()};
}

// Any record state without its own message falls to the default, so a failure always has a text to
// show.
std::string KalvornVoltageCurrentTestScreen::failure_text(const GuiDataImpl&, int record_state) const {
  switch (record_state) {
    case kKalvornRecordStoppedAutoloadReleased:
      return translate(
          "Voltage Current Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
    case kKalvornRecordStoppedError:
      return translate("Voltage Current Test Failed to Complete due to a test error.");
    default:
      return translate("Voltage Current Test Failed to Complete due to an unspecified error.");
  }
}

// Touches the title only while the record says the test is active. After that it must leave the
// title alone, or it would overwrite the result set by state_shown and prepare_draw.
void KalvornVoltageCurrentTestScreen::update_texts(const GuiDataImpl& data) {
  const GuiKalvornVoltageCurrentTestRecord& record = vc_record(data);
  if (record.test_state != kKalvornRecordActive) return;
  const std::string title =
      format_with_number(TextSpec{0, "Kalvorn Voltage Current Test - %d%% complete", nullptr}, record.percent_complete);
  set_title(TextArg(title.c_str()));
}

bool KalvornVoltageCurrentTestScreen::shows_image(int state) const { return is_running(state); }

// Gives the title as soon as the complete state is shown; prepare_draw sets it again from the pass
// flag at each draw.
void KalvornVoltageCurrentTestScreen::state_shown(int state) {
  if (state == kKalvornTestComplete) set_title(TextSpec{0, kVcPassedTitle, nullptr});
}

// The abort comes before the window change, so a running test is not left going behind another
// window.
void KalvornVoltageCurrentTestScreen::browse_up() {
  abort_test_if_running();
  show_previous_window(1);
}

// The record's pass flag decides, not the screen state: a completed test with pass at 0 gets the
// failed title and the yellow heading. Both headings are set each time, so exactly one of them is
// left unhidden even if the flag changes between draws.
void KalvornVoltageCurrentTestScreen::prepare_draw(const GuiDataImpl& data, int state) {
  if (state != kKalvornTestComplete && state != kKalvornTestFailed) return;
  const bool passed = vc_record(data).pass != 0;
  set_title(TextSpec{0, passed ? kVcPassedTitle : kVcFailedTitle, nullptr});
  text_box(kVcPassedHeading).set_hidden(!passed);
  text_box(kVcFailedHeading).set_hidden(passed);
}

// A failed test draws the table too, so the operator can see which modules caused it or did not
// answer.
void KalvornVoltageCurrentTestScreen::draw_content(cairo_t* cr, const GuiDataImpl& data, int state) {
  if (state == kKalvornTestComplete || state == kKalvornTestFailed) draw_results(cr, data);
}

KalvornVcInputs KalvornVoltageCurrentTestScreen::results_inputs(const GuiDataImpl& data) {
  const system_info_data& info = data.live().system_info;
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  KalvornVcInputs in;
  // The cast through a signed byte makes a stored 255 into -1, which row_label takes as a module
  // without a planter row.
  for (std::size_t i = 0; i < in.srm_row.size(); ++i) in.srm_row[i] = static_cast<int8_t>(info.srm_row[i]);
  in.kalvorn_present = feature_in_use(info, kFeatureKalvornDownForce);
  in.planter_control_present = planter_control_present_bits(info) != 0;
  in.detected_valid = data.active_periph_valid() != 0;
  // Makes a change in either layout a build error, since the copy below moves raw bytes and would
  // otherwise read past the source or fill the table wrongly.
  static_assert(sizeof(in.detected) == sizeof(data.active_periph_config()));
  std::memcpy(in.detected.data(), data.active_periph_config().data(), sizeof(in.detected));
  std::memcpy(in.configured.data(), data.saved_periph_config().data(), sizeof(in.configured));
  // Both lists keep the length they have in the configuration; entry_disabled checks each index
  // against it.
  in.row_active.assign(config.planter().row_active().begin(), config.planter().row_active().end());
  in.row_enabled.assign(config.kalvorn().row_enabled().begin(), config.kalvorn().row_enabled().end());
  return in;
}

void KalvornVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKalvornVoltageCurrentTestRecord& record = vc_record(data);
  if (logging()) log_line("_draw_results count=" + std::to_string(record.present_count));
  // The clamp is the same as in kalvorn_vc_entries. With a different count the entries' group and
  // row numbers would belong to another grid than the one drawn here.
  const KalvornVcGrid grid = kalvorn_vc_grid(std::clamp(record.present_count, 0, kGuiKalvornModules));
  // Multiplies first and cuts to whole pixels last, so rounding does not add up down the table and
  // neighbouring rows share an edge. With a height of 24.375, rows 2 and 3 start at 137 and 162.
  const auto row_top = [&grid](int row) { return static_cast<int>(row * grid.row_height) + kKalvornVcTableTop; };
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  // The headings are drawn for every group, so a record with no modules still shows one empty
  // table head.
  for (int g = 0; g < grid.groups; ++g) {
    const int x0 = 1 + g * (grid.group_width + kKalvornVcGroupGap);
    // The right edge comes from the columns, not the group width, because the column width was
    // rounded down: a group of 258 has columns of 64 and ends at 256.
    const int x_end = x0 + 4 * grid.column_width;
    for (int c = 1; c <= 3; ++c) vc_cell_text(cr, grid, x0 + c * grid.column_width, row_top(0), "volts", KalvornVcColour::kVcWhite);
    static constexpr const char* kHeads[] = {"ROW", "idle", "active", "drop"};
    for (int c = 0; c < 4; ++c) vc_cell_text(cr, grid, x0 + c * grid.column_width, row_top(1), kHeads[c], KalvornVcColour::kVcWhite);
    // Sets white again after the cell texts, which are drawn in their own colours.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x0 + 0.5, row_top(0) + 0.5, x_end - x0, row_top(2) - row_top(0));
    cairo_stroke(cr);
    // The line after ROW runs through both heading rows, while the next two start at the second,
    // so the "volts" row is not divided.
    vc_line(cr, x0 + grid.column_width, row_top(0), x0 + grid.column_width, row_top(2));
    for (int c = 2; c <= 3; ++c) vc_line(cr, x0 + c * grid.column_width, row_top(1), x0 + c * grid.column_width, row_top(2));
  }
  for (const KalvornVcEntry& entry : kalvorn_vc_entries(record, results_inputs(data))) {
    const int x0 = 1 + entry.group * (grid.group_width + kKalvornVcGroupGap);
    // The two heading rows come first, hence the offset of 2.
    const int y = row_top(entry.row + 2);
    const int y_end = row_top(entry.row + 3);
    for (int c = 0; c < 4; ++c) {
      const KalvornVcCell& cell = entry.cells[static_cast<std::size_t>(c)];
      vc_cell_text(cr, grid, x0 + c * grid.column_width, y, cell.text, cell.colour);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Each entry draws its sides and bottom but no top, which is already there from the heading
    // box or the entry above.
    vc_line(cr, x0, y, x0, y_end);
    vc_line(cr, x0, y_end, x0 + 4 * grid.column_width, y_end);
    for (int c = 1; c <= 4; ++c) vc_line(cr, x0 + c * grid.column_width, y, x0 + c * grid.column_width, y_end);
  }
  cairo_restore(cr);
}

}  // namespace Gui
