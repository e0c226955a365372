/*
 * Paints one page of the kRotor results table with cairo, for one or two tanks a row.
 * draw_krotor_results checks the view and runs a painter that first scans all rows for missing
 * readings, then draws three header lines and up to eight data lines. Cell positions come from
 * KRotorTable, which works in logical columns and closes the gap when there is no Tank column. The
 * header must be drawn before the rows, because it leaves behind the rectangles that the first
 * data cells are connected to.
 */
#include "gui/health_checks/voltage_tests/krotor_vc_results.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/screen_base/base_screen.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kKRotorHeaderLines = 3;
constexpr int kKRotorDataLines = 8;
// Five leading columns plus four for each of two speeds. above_ is sized by this, so the count has
// to grow with any new column.
constexpr int kKRotorLogicalColumns = 13;

// Logical columns (with two tanks); one tank drops the Tank column.
enum KRotorColumn : int {
  kColRow = 0,
  kColTank = 1,
  kColPass = 2,
  kColVoltsMin = 3,
  kColVoltsAvg = 4,
  kColFirstSpeed = 5,  // Amps Avg, Duty Min, Duty Max, Stab; then the second speed
};

class KRotorTable {
 public:
  explicit KRotorTable(int tanks) : tanks_(tanks) {
    const Rect& panel = kConfigContent;
    // Twelve percent of the panel width goes to gaps and the rest to columns. At a width of 1000
    // with two tanks, 120 is split into 19 gaps of about 6.3, and 880 into 13 columns of about
    // 67.7.
    const float f = static_cast<float>(panel.w) * 0.12f;
    gap_ = tanks == 2 ? f / 19.0f : f / 18.0f;
    width_ = (static_cast<float>(panel.w) - f) / (tanks == 2 ? 13.0f : 12.0f);
    // Eleven lines are three header and eight data lines. The 15 gaps are two at the top, ten
    // between lines, one extra below the header and two at the bottom.
    height_ = (static_cast<float>(panel.h) - 15.0f * gap_) / 11.0f;
  }

  // The column's position after the move of a missing Tank column.
  int placed(int column) const { return tanks_ == 2 || column < kColTank ? column : column - 1; }
  // The whole offset is computed in floating point and cut to a pixel once, so rounding errors do
  // not add up across the columns.
  int x(int column) const {
    const int c = placed(column);
    const int gaps = c + 2 + (c > 2 ? 1 : 0) + (c > 4 ? 1 : 0) + (c > 8 ? 1 : 0);
    return kConfigContent.x + static_cast<int>(static_cast<float>(gaps) * gap_ + static_cast<float>(c) * width_);
  }
  int y(int line) const {
    // The extra gap sets the data lines apart from the header and applies to every line from 3 on.
    const float extra = line >= kKRotorHeaderLines ? gap_ : 0.0f;
    return kConfigContent.y + static_cast<int>(2.0f * gap_ + extra + static_cast<float>(line) * (height_ + gap_));
  }
  Rect cell(int column, int line) const { return {x(column), y(line), static_cast<int>(width_), cell_height()}; }
  // The width runs from the left edge of the first column to the right edge of the last, so a
  // group covers the gaps between its columns.
  Rect span(int first, int last, int line) const {
    return {x(first), y(line), x(last) + static_cast<int>(width_) - x(first), cell_height()};
  }
  int cell_height() const { return static_cast<int>(height_); }

 private:
  int tanks_;
  float gap_;
  float width_;
  float height_;
};

struct KRotorMissing {
  bool volts = false;
  std::array<bool, 2> amps{};
  std::array<bool, 2> duty{};
  std::array<bool, 2> speed{};
};

// A null config, or a row beyond the configured list, counts as inactive. Such a row is painted as
// disabled and does not mark a header group as missing.
bool row_listed_active(const veltrin::config::PlanterConfig* config, int row) {
  if (config == nullptr) return false;
  const auto& planter = config->planter();
  return row < planter.row_active_size() && planter.row_active(row);
}

// One active drive without a reading is enough to mark its group. The scan covers all rows of the
// view and not just the visible page, so the header colours stay the same while paging.
KRotorMissing missing_groups(const KRotorResultsView& view) {
  KRotorMissing missing;
  for (int row = 0; row < view.row_count; ++row) {
    if (!row_listed_active(view.config, row)) continue;
    for (int tank = 0; tank < view.tanks; ++tank) {
      const GuiKRotorDriveRecord& drive = view.drive(row, tank);
      missing.volts = missing.volts || drive.voltage_seen == 0;
      for (std::size_t s = 0; s < 2; ++s) {
        missing.amps[s] = missing.amps[s] || drive.speeds[s].current_recorded == 0;
        missing.duty[s] = missing.duty[s] || drive.speeds[s].duty_seen == 0;
        missing.speed[s] = missing.speed[s] || drive.speeds[s].speed_seen == 0;
      }
    }
  }
  return missing;
}

// A missing reading outranks the flag, so a group with gaps in its data does not appear as passed
// or failed.
DiagState group_palette(bool missing, uint32_t flag) { return missing ? DiagState::MISSING : pass_palette(flag != 0); }

class KRotorResultsPainter {
 public:
  KRotorResultsPainter(cairo_t* cr, const KRotorResultsView& view)
      : cr_(cr), view_(view), table_(view.tanks), missing_(missing_groups(view)) {}

  void paint() {
    header();
    rows();
  }

 private:
  // The first speed takes columns 5 to 8 and the second 9 to 12; speed 1 with offset 3 gives 5 + 4
  // + 3 = 12.
  int speed_column(int speed, int offset) const { return kColFirstSpeed + 4 * speed + offset; }

  void cell(int column, int line, DiagState palette, const TextArg& text, const RgbColor* fill = nullptr,
            const RgbColor* fill_text = nullptr) {
    Rect rect = table_.cell(column, line);
    draw_result_cell(cr_, rect, palette, text, fill, fill_text);
    connect(column, rect);
  }
  // Remembers the latest rectangle in each logical column and links the new one to it. An empty
  // rectangle means nothing has been drawn there yet, so no connector is made.
  void connect(int column, const Rect& rect) {
    Rect& above = above_[static_cast<std::size_t>(column)];
    if (!above.empty()) draw_connector(cr_, above, rect);
    above = rect;
  }
  Rect group(int first, int last, int line, DiagState palette, const TextArg& text) {
    const Rect rect = table_.span(first, last, line);
    draw_result_cell(cr_, rect, palette, text);
    return rect;
  }
  // A child is linked to its group rather than to above_, then stored there as the starting point
  // for the data cells below it.
  void child(const Rect& parent, int column, int line, DiagState palette, const TextArg& text) {
    const Rect rect = table_.cell(column, line);
    draw_result_cell(cr_, rect, palette, text);
    draw_connector(cr_, parent, rect);
    above_[static_cast<std::size_t>(column)] = rect;
  }

  void header() {
    const GuiKRotorOverall& flags = *view_.overall;
    const bool two = view_.tanks == 2;
    const Rect row_group = group(kColRow, kColPass, 1, DiagState::READY, vc_text(two ? "Row/Tank" : "Row"));
    child(row_group, kColRow, 2, DiagState::READY, vc_text(two ? "Row" : "Num"));
    if (two) child(row_group, kColTank, 2, DiagState::READY, vc_text("Tank"));
    child(row_group, kColPass, 2, DiagState::READY, vc_text("Pass\nFail"));
    const Rect volts =
        group(kColVoltsMin, kColVoltsAvg, 1, group_palette(missing_.volts, flags.voltage_ok), vc_text("Volts"));
    child(volts, kColVoltsMin, 2, group_palette(missing_.volts, flags.response_flag_1), vc_text("Min"));
    child(volts, kColVoltsAvg, 2, group_palette(missing_.volts, flags.response_flag_2), vc_text("Avg"));
    for (int s = 0; s < 2; ++s) {
      const auto i = static_cast<std::size_t>(s);
      const auto& speed = flags.speeds[i];
      // The speed heading on top is marked missing when any of its three groups is, while each
      // group below reflects its own readings alone.
      const bool any_missing = missing_.amps[i] || missing_.duty[i] || missing_.speed[i];
      const Rect top = group(speed_column(s, 0), speed_column(s, 3), 0, group_palette(any_missing, speed.ok),
                             TextArg(view_.speed_headers[i].c_str()));
      const Rect amps = group(speed_column(s, 0), speed_column(s, 0), 1,
                              group_palette(missing_.amps[i], speed.current_ok[0]), vc_text("Amps"));
      draw_connector(cr_, top, amps);
      const Rect duty = group(speed_column(s, 1), speed_column(s, 2), 1, group_palette(missing_.duty[i], speed.duty_ok),
                              vc_text("Duty Cycle"));
      draw_connector(cr_, top, duty);
      const Rect rps = group(speed_column(s, 3), speed_column(s, 3), 1,
                             group_palette(missing_.speed[i], speed.speed_ok), vc_text("RPS"));
      draw_connector(cr_, top, rps);
      child(amps, speed_column(s, 0), 2, group_palette(missing_.amps[i], speed.current_ok[1]), vc_text("Avg"));
      child(duty, speed_column(s, 1), 2, group_palette(missing_.duty[i], speed.duty_ok), vc_text("Min\n%"));
      child(duty, speed_column(s, 2), 2, group_palette(missing_.duty[i], speed.duty_ok), vc_text("Max\n%"));
      child(rps, speed_column(s, 3), 2, group_palette(missing_.speed[i], speed.speed_ok), vc_text("Stab\n%"));
    }
  }

  void rows() {
    int line = kKRotorHeaderLines;
    const int last_line = kKRotorHeaderLines + kKRotorDataLines;
    for (int row = view_.first_row; row < view_.row_count && line + view_.tanks <= last_line; ++row) {
      one_row(row, line);
      line += view_.tanks;
    }
  }

  void one_row(int row, int first_line) {
    const bool disabled = !row_listed_active(view_.config, row);
    bool complete = true;
    // The row counts as complete only if every tank's drive is. The drive callback is also called
    // for disabled rows, so it must return a valid record for each index below row_count.
    for (int tank = 0; tank < view_.tanks; ++tank) complete = complete && krotor_drive_complete(view_.drive(row, tank));
    const DiagState row_palette = disabled    ? DiagState::DISABLED
                                  : !complete ? DiagState::MISSING
                                              : pass_palette(view_.row_pass(row));
    // Tanks are drawn from the highest index down, which puts tank 1 on the upper line and tank 0
    // below it.
    for (int tank = view_.tanks - 1; tank >= 0; --tank) {
      const int line = first_line + (view_.tanks - 1 - tank);
      const GuiKRotorDriveRecord& drive = view_.drive(row, tank);
      const bool tank_complete = view_.tanks == 1 ? complete : krotor_drive_complete(drive);
      const DiagState tank_palette = disabled         ? DiagState::DISABLED
                                     : !tank_complete ? DiagState::MISSING
                                                      : pass_palette(view_.tank_pass(row, tank));
      // The row number is drawn once, at tank 0, when line has reached the row's last line and
      // both ends of its span are known.
      if (tank == 0) row_number(row, first_line, line, row_palette);
      if (view_.tanks == 2) tank_cell(row, tank, line, tank_palette);
      const bool passed = view_.tank_pass(row, tank);
      cell(kColPass, line, tank_palette, disabled ? vc_text("Disab") : vc_text(passed ? "Pass" : "Fail"));
      values(drive, line, disabled);
    }
  }

  void row_number(int row, int first_line, int line, DiagState palette) {
    Rect rect = table_.cell(kColRow, line);
    // Centres the number between the row's first and last line: tops at 100 and 140 give 120. With
    // one tank the lines coincide and the position is unchanged.
    rect.y = (table_.y(first_line) + table_.y(line)) / 2;
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(row + 1));
    draw_result_cell(cr_, rect, palette, TextArg(text));
    connect(kColRow, rect);
  }

  void tank_cell(int row, int tank, int line, DiagState palette) {
    std::string name;
    if (view_.config != nullptr) {
      GString* text = g_string_new("");
      veltrin::config::hybrid_name_for_row(text, *view_.config, row, tank);
      // The text is copied into name before the GString is freed, because TRUE releases its
      // character buffer too.
      name = text->str;
      g_string_free(text, TRUE);
    }
    // The configured hybrid name comes first, then the tank's general name, then a question mark,
    // so the cell is not left blank.
    if (name.empty()) name = veltrin::config::tank_name(tank);
    if (name.empty()) name = "?";
    const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
    // The temporary label lives until the end of this statement, which covers the drawing done
    // inside cell.
    cell(kColTank, line, palette, TextArg(krotor_tank_label(name).c_str()), &colours.background, &colours.text);
  }

  // Disabled outranks missing, and missing outranks the pass flag.
  DiagState value_palette(bool disabled, bool no_reading, uint32_t flag) const {
    if (disabled) return DiagState::DISABLED;
    return no_reading ? DiagState::MISSING : pass_palette(flag != 0);
  }

  void values(const GuiKRotorDriveRecord& drive, int line, bool disabled) {
    const TextArg no_resp = vc_text("No\nResp");
    const bool no_volts = drive.voltage_seen == 0;
    // The raw voltage is divided by 40: a minimum of 463 is 11.575 before formatting.
    cell(kColVoltsMin, line, value_palette(disabled, no_volts, drive.voltage_min_ok),
         no_volts ? no_resp : TextArg(vc_decimals(1, drive.voltage_min / 40.0).c_str()));
    // The average also needs a recorded sample, which keeps the division below from having a zero
    // divisor. A sum of 4815 over 10 samples gives 481.5, or about 12.04 after dividing by 40.
    const bool no_average = no_volts || drive.voltage_recorded == 0;
    cell(kColVoltsAvg, line, value_palette(disabled, no_average, drive.voltage_avg_ok),
         no_average
             ? no_resp
             : TextArg(vc_decimals(1, static_cast<double>(drive.voltage_sum) / drive.voltage_recorded / 40.0).c_str()));
    for (int s = 0; s < 2; ++s) {
      const GuiKRotorSpeedRecord& speed = drive.speeds[static_cast<std::size_t>(s)];
      // Without recorded samples the division is skipped. Otherwise a sum of 1500 over 10 samples
      // gives 150, shown as 1.50; the cast to double keeps the fraction of the average.
      const bool no_amps = speed.current_recorded == 0;
      cell(speed_column(s, 0), line, value_palette(disabled, no_amps, speed.current_ok),
           no_amps
               ? no_resp
               : TextArg(
                     vc_decimals(2, static_cast<double>(speed.current_sum) / speed.current_recorded / 100.0).c_str()));
      const bool no_duty = speed.duty_recorded == 0;
      char text[16];
      std::snprintf(text, sizeof text, "%u", duty_percent(speed.duty_min));
      cell(speed_column(s, 1), line, value_palette(disabled, no_duty, speed.duty_min_ok),
           no_duty ? no_resp : TextArg(text));
      // The buffer is reused for the maximum, so the cell for the minimum has to be drawn before
      // this overwrites it.
      std::snprintf(text, sizeof text, "%u", duty_percent(speed.duty_max));
      cell(speed_column(s, 2), line, value_palette(disabled, no_duty, speed.duty_max_ok),
           no_duty ? no_resp : TextArg(text));
      const bool no_stability = speed.speed_recorded == 0;
      std::snprintf(text, sizeof text, "%d",
                    stability_percent(speed.speed_min, speed.speed_max, view_.wanted_rps[static_cast<std::size_t>(s)]));
      cell(speed_column(s, 3), line, value_palette(disabled, no_stability, speed.speed_ok),
           no_stability ? no_resp : TextArg(text));
    }
  }

  cairo_t* cr_;
  // Held by reference, so the view must outlive the painter; draw_krotor_results ensures this by
  // using a temporary painter within its own call.
  const KRotorResultsView& view_;
  KRotorTable table_;
  KRotorMissing missing_;
  std::array<Rect, kKRotorLogicalColumns> above_{};
};

}  // namespace

// A drive is complete when it has voltage and, at both speeds, current, duty and speed readings.
// These are the same counts that missing_groups tests, so a row and the header agree on what is
// missing; change them together.
bool krotor_drive_complete(const GuiKRotorDriveRecord& drive) {
  if (drive.voltage_seen == 0) return false;
  for (const GuiKRotorSpeedRecord& speed : drive.speeds) {
    if (speed.current_recorded == 0 || speed.duty_seen == 0 || speed.speed_seen == 0) return false;
  }
  return true;
}

// Short names are padded to six, with the odd space on the right: "ABC" gets one space before and
// two after. Names of six to eight stay as they are and longer ones are cut to eight.
std::string krotor_tank_label(std::string name) {
  if (name.size() < 6) name.insert(0, (6 - name.size()) / 2, ' ');
  if (name.size() < 6) name.append(6 - name.size(), ' ');
  if (name.size() > 8) name.resize(8);
  return name;
}

void draw_krotor_results(cairo_t* cr, const KRotorResultsView& view) {
  // The header dereferences overall, and calling an empty std::function throws, so an incomplete
  // view draws nothing. A null config is allowed and shows the rows as disabled.
  if (view.overall == nullptr || !view.drive || !view.tank_pass || !view.row_pass) return;
  KRotorResultsPainter(cr, view).paint();
}

}  // namespace Gui
