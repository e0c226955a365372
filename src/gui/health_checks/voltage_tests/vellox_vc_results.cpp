/*
 * Draws the Vellox results as a grid of 12 columns and 11 lines. paint first scans the tested rows
 * for absent readings, because the header colours depend on those flags, then draws the header and
 * up to eight data lines. Cells in the lowest header line and in the data lines leave their
 * rectangles in above_, where the next cell of the same column finds the end of its connector. The
 * header must therefore be drawn before the rows.
 */
#include "gui/health_checks/voltage_tests/vellox_vc_results.h"

#include <array>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/screen_base/base_screen.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kVelloxHeaderLines = 3;
constexpr int kVelloxDataLines = 8;
constexpr int kVelloxColumns = 12;
constexpr int kVelloxRows = 54;
constexpr int kVxNum = 0;
constexpr int kVxPass = 1;
constexpr int kVxVoltsMin = 2;
constexpr int kVxVoltsAvg = 3;
// Four columns follow for each test speed, 4 to 7 and 8 to 11, which fills kVelloxColumns exactly.
constexpr int kVxFirstSpeed = 4;

class VelloxResultsPainter {
 public:
  VelloxResultsPainter(cairo_t* cr, const GuiVelloxVoltageCurrentTestRecord& record,
                       const veltrin::config::PlanterConfig& config, int row_count, int first_row)
      : cr_(cr), record_(record), config_(config), row_count_(row_count), first_row_(first_row) {
    // The gaps take 12% of the panel width, shared as 18 gaps, and the columns share the rest. The
    // 18 are the 16 to the left of the last column in x() plus two as right margin. In height, 15
    // gaps are the 13 above the last line in y() plus two below. A change to x() or y() has to be
    // matched here.
    const Rect& panel = kConfigContent;
    const float f = static_cast<float>(panel.w) * 0.12f;
    gap_ = f / 18.0f;
    width_ = (static_cast<float>(panel.w) - f) / 12.0f;
    height_ = (static_cast<float>(panel.h) - 15.0f * gap_) / 11.0f;
  }

  void paint() {
    find_missing();
    header();
    for (int j = 0; j < kVelloxDataLines && first_row_ + j < row_count_; ++j) {
      const int index = first_row_ + j;
      // index counts along the list of tested rows, while the value stored there is the planter
      // row. Both are checked before use. A skipped entry leaves its line blank and does not move
      // the later ones up.
      if (index >= static_cast<int>(record_.tested_count) || index >= kVelloxRows) continue;
      const uint32_t row = record_.tested_rows[index];
      if (row >= static_cast<uint32_t>(kVelloxRows)) continue;
      one_row(static_cast<int>(row), kVelloxHeaderLines + j);
    }
  }

 private:
  // The comparisons add 0 or 1 and widen the space between column groups, after columns 1, 3 and
  // 7. Column 4 gets 4 + 2 + 1 + 1 = 8 gaps and column 8 gets 13.
  int x(int c) const {
    const int gaps = c + 2 + (c > 1) + (c > 3) + (c > 7);
    return kConfigContent.x + static_cast<int>(static_cast<float>(gaps) * gap_ + static_cast<float>(c) * width_);
  }
  int y(int line) const {
    const float extra = line >= kVelloxHeaderLines ? gap_ : 0.0f;
    return kConfigContent.y + static_cast<int>(2.0f * gap_ + extra + static_cast<float>(line) * (height_ + gap_));
  }
  // Measures to the right edge of the last column, so a group cell also covers the gaps between
  // its columns.
  Rect span(int first, int last, int line) const {
    return {x(first), y(line), x(last) + static_cast<int>(width_) - x(first), static_cast<int>(height_)};
  }
  static int speed_column(int speed, int offset) { return kVxFirstSpeed + 4 * speed + offset; }

  // A row beyond the configured list counts as switched off.
  bool row_active(int row) const {
    const auto& active = config_.planter().row_active();
    return row < active.size() && active.Get(row);
  }

  // Looks at all tested rows and not just the shown page, so paging does not change the header
  // colours. One row without a reading is enough to set a flag.
  void find_missing() {
    for (int index = 0; index < row_count_ && index < static_cast<int>(record_.tested_count) && index < kVelloxRows;
         ++index) {
      const uint32_t row = record_.tested_rows[index];
      if (row >= static_cast<uint32_t>(kVelloxRows)) continue;
      const GuiVelloxRowRecord& r = record_.rows[row];
      volts_missing_ = volts_missing_ || r.voltage_readings == 0;
      for (std::size_t s = 0; s < 2; ++s) {
        amps_missing_[s] = amps_missing_[s] || r.speeds[s].current_data_readings == 0;
        duty_missing_[s] = duty_missing_[s] || r.speeds[s].duty_readings == 0;
        speed_missing_[s] = speed_missing_[s] || r.speeds[s].speed_readings == 0;
      }
    }
  }

  // An absent reading outranks the pass flag, so a group with a gap in its data does not show as
  // passed or failed.
  static DiagState group(bool missing, bool passed) { return missing ? DiagState::MISSING : pass_palette(passed); }
  Rect group_cell(int first, int last, int line, DiagState palette, const TextArg& text) {
    const Rect rect = span(first, last, line);
    draw_result_cell(cr_, rect, palette, text);
    return rect;
  }
  void child(const Rect& parent, int column, DiagState palette, const TextArg& text) {
    const Rect rect = span(column, column, 2);
    draw_result_cell(cr_, rect, palette, text);
    draw_connector(cr_, parent, rect);
    // Gives the first data line of this column a cell to connect to.
    above_[static_cast<std::size_t>(column)] = rect;
  }
  void cell(int column, int line, DiagState palette, const TextArg& text) {
    const Rect rect = span(column, column, line);
    draw_result_cell(cr_, rect, palette, text);
    // A skipped row leaves this entry unchanged, so the next drawn cell connects to the last one
    // that was really drawn.
    Rect& above = above_[static_cast<std::size_t>(column)];
    if (!above.empty()) draw_connector(cr_, above, rect);
    above = rect;
  }

  void header() {
    const Rect row = group_cell(kVxNum, kVxPass, 0, DiagState::READY, vc_text("Row"));
    child(row, kVxNum, DiagState::READY, vc_text("Num"));
    child(row, kVxPass, DiagState::READY, vc_text("Pass\nFail"));
    // The average has two flags, and both must be set for the column to pass.
    const bool avg_ok = record_.voltage_avg_ok[0] != 0 && record_.voltage_avg_ok[1] != 0;
    const Rect volts =
        group_cell(kVxVoltsMin, kVxVoltsAvg, 1, group(volts_missing_, record_.voltage_pass != 0), vc_text("Volts"));
    child(volts, kVxVoltsMin, group(volts_missing_, record_.voltage_min_ok != 0), vc_text("Min"));
    child(volts, kVxVoltsAvg, group(volts_missing_, avg_ok), vc_text("Avg"));
    for (int s = 0; s < 2; ++s) {
      const auto i = static_cast<std::size_t>(s);
      const GuiVelloxSpeedSummary& flags = record_.speeds[i];
      const bool any = amps_missing_[i] || duty_missing_[i] || speed_missing_[i];
      // Entry 0 of speed_mph and expected_fps belongs to the warm-up, so the test speeds sit at i
      // + 1.
      const std::string title =
          vc_format("%.1f MPH / %.1f FPS", {{"f"}, {"f"}}, static_cast<double>(record_.speed_mph[i + 1]),
                    static_cast<double>(record_.expected_fps[i + 1]));
      const Rect top = group_cell(speed_column(s, 0), speed_column(s, 3), 0, group(any, flags.speed_pass != 0),
                                  TextArg(title.c_str()));
      const Rect amps = group_cell(speed_column(s, 0), speed_column(s, 0), 1,
                                   group(amps_missing_[i], flags.current_ok != 0), vc_text("Amps"));
      const Rect duty = group_cell(speed_column(s, 1), speed_column(s, 2), 1,
                                   group(duty_missing_[i], flags.duty_ok != 0), vc_text("Duty Cycle"));
      const Rect stab = group_cell(speed_column(s, 3), speed_column(s, 3), 1,
                                   group(speed_missing_[i], flags.speed_ok != 0), vc_text("Stab-\nility"));
      draw_connector(cr_, top, amps);
      draw_connector(cr_, top, duty);
      draw_connector(cr_, top, stab);
      child(amps, speed_column(s, 0), group(amps_missing_[i], flags.current_avg_ok != 0), vc_text("Avg"));
      child(duty, speed_column(s, 1), group(duty_missing_[i], flags.duty_ok != 0), vc_text("Min\n%"));
      child(duty, speed_column(s, 2), group(duty_missing_[i], flags.duty_ok != 0), vc_text("Max\n%"));
      child(stab, speed_column(s, 3), group(speed_missing_[i], flags.speed_ok != 0), vc_text("Min\n%"));
    }
  }

  // The order matters: a switched-off row gets the neutral colour even if it also lacks readings
  // or failed.
  static DiagState value(bool disabled, bool no_reading, bool passed) {
    if (disabled) return DiagState::NONE;
    return no_reading ? DiagState::MISSING : pass_palette(passed);
  }

  void one_row(int row, int line) {
    const GuiVelloxRowRecord& r = record_.rows[row];
    const bool disabled = !row_active(row);
    // An incomplete row is coloured as missing although the cell text below still says Pass or
    // Fail from the record.
    const DiagState row_palette = disabled                 ? DiagState::NONE
                                  : vellox_row_complete(r) ? pass_palette(r.pass != 0)
                                                           : DiagState::MISSING;
    char text[16];
    // Rows are stored from 0 and shown from 1.
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(row + 1));
    cell(kVxNum, line, row_palette, TextArg(text));
    cell(kVxPass, line, row_palette, vc_text(r.pass != 0 ? "Pass" : "Fail"));
    const TextArg no_resp = vc_text("No\nResp");
    const bool no_volts = r.voltage_readings == 0;
    // The average also needs data readings, which are its divisor; with none of them the division
    // below is not reached.
    const bool no_average = no_volts || r.voltage_data_readings == 0;
    // Voltage counts are 40 to the volt here: a minimum of 500 shows as 12.5.
    cell(kVxVoltsMin, line, value(disabled, no_volts, r.voltage_min_not_low != 0),
         no_volts ? no_resp : TextArg(vc_decimals(1, r.voltage_min / 40.0).c_str()));
    // The sum is made a double before dividing, which keeps the fraction: 5000 over 10 readings is
    // 500, or 12.5 volts.
    cell(kVxVoltsAvg, line, value(disabled, no_average, r.voltage_avg_not_low != 0 && r.voltage_avg_not_high != 0),
         no_average
             ? no_resp
             : TextArg(vc_decimals(1, static_cast<double>(r.voltage_sum) / r.voltage_data_readings / 40.0).c_str()));
    for (int s = 0; s < 2; ++s) {
      const GuiVelloxSpeedRecord& sp = r.speeds[static_cast<std::size_t>(s)];
      const bool no_amps = sp.current_data_readings == 0;
      // Current counts are hundredths of an amp: a sum of 3450 over 10 readings shows as 3.45.
      cell(speed_column(s, 0), line, value(disabled, no_amps, sp.current_ok != 0),
           no_amps
               ? no_resp
               : TextArg(
                     vc_decimals(2, static_cast<double>(sp.current_sum) / sp.current_data_readings / 100.0).c_str()));
      const bool no_duty = sp.duty_data_readings == 0;
      // The buffer is shared by the duty and stability cells, so each number must be drawn before
      // the next is formatted. It is filled even without readings, but the cell then shows the
      // no-response text instead.
      std::snprintf(text, sizeof text, "%u", duty_percent(sp.duty_min));
      cell(speed_column(s, 1), line, value(disabled, no_duty, sp.duty_min_ok != 0), no_duty ? no_resp : TextArg(text));
      std::snprintf(text, sizeof text, "%u", duty_percent(sp.duty_max));
      cell(speed_column(s, 2), line, value(disabled, no_duty, sp.duty_max_ok != 0), no_duty ? no_resp : TextArg(text));
      const bool no_speed = sp.speed_data_readings == 0;
      std::snprintf(
          text, sizeof text, "%d",
          stability_percent(sp.speed_min, sp.speed_max, record_.expected_fps[static_cast<std::size_t>(s) + 1]));
      cell(speed_column(s, 3), line, value(disabled, no_speed, sp.speed_min_ok != 0 && sp.speed_max_ok != 0),
           no_speed ? no_resp : TextArg(text));
    }
  }

  cairo_t* cr_;
  const GuiVelloxVoltageCurrentTestRecord& record_;
  const veltrin::config::PlanterConfig& config_;
  int row_count_;
  int first_row_;
  float gap_ = 0;
  float width_ = 0;
  float height_ = 0;
  bool volts_missing_ = false;
  std::array<bool, 2> amps_missing_{};
  std::array<bool, 2> duty_missing_{};
  std::array<bool, 2> speed_missing_{};
  std::array<Rect, kVelloxColumns> above_{};
};

}  // namespace

// One kind of reading absent at one speed makes the whole row incomplete.
bool vellox_row_complete(const GuiVelloxRowRecord& row) {
  if (row.voltage_readings == 0) return false;
  for (const GuiVelloxSpeedRecord& speed : row.speeds) {
    if (speed.current_data_readings == 0 || speed.duty_readings == 0 || speed.speed_readings == 0) return false;
  }
  return true;
}

void draw_vellox_results(cairo_t* cr, const GuiVelloxVoltageCurrentTestRecord& record,
                         const veltrin::config::PlanterConfig& config, int row_count, int first_row) {
  // A new painter for each draw starts with clear missing flags and no cells in above_, so nothing
  // carries over from the page drawn before.
  VelloxResultsPainter(cr, record, config, row_count, first_row).paint();
}

}  // namespace Gui
