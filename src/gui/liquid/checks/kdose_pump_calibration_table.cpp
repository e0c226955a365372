/*
 * Draws a pump calibration run as a grid: a duty-cycle column, then six columns for the minimum
 * rate stage and six for the maximum. The layout is worked out first from the step counts in the
 * record, and cells, colours and rules are then placed from it. Values are judged in the record's
 * own gallon and psi units; the metric factors touch only the printed text. A stage's fills come
 * before the rules across them, which they would otherwise cover. Nothing is kept between calls,
 * so a redraw depends on the arguments alone.
 */
#include "gui/liquid/checks/kdose_pump_calibration_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "packets/gui_test_records.h"

namespace Gui {

namespace {

using PumpTable = KDosePumpCalibrationTable;
using PumpPoint = KDosePumpCalibrationRecord::Point;
using PumpStep = KDosePumpCalibrationRecord::Step;

constexpr RgbColor kPumpTableWhite{1, 1, 1};
constexpr RgbColor kPumpTableGreen{0, 1, 0};
constexpr RgbColor kPumpTableYellow{1, 1, 0};
constexpr double kPumpTableKphPerMph = 1.609344;

// Caps the recorded count, so draw's index into point.step stays below kKDosePumpCalibrationSteps
// whatever the record holds.
int pump_steps(const PumpPoint& point) {
  return static_cast<int>(std::min<uint32_t>(point.steps_started, kKDosePumpCalibrationSteps));
}

// The highlight wins over the verdict: a chosen step's cell is white even where its value is out
// of range.
RgbColor pump_cell_colour(bool highlighted, bool acceptable) {
  return highlighted ? kPumpTableWhite : acceptable ? kPumpTableGreen : kPumpTableYellow;
}

std::string pump_number(int decimals, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A filled cell with its text, black, inset by two pixels on each side.
void pump_cell(cairo_t* cr, const Rect& cell, RgbColor fill, const std::string& text, int font = 16,
               int min_font = 12) {
  cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
  cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
  cairo_fill(cr);
  const Rect inner{cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4};
  const TextArg shown(text.c_str());
  draw_text_box(cr, &inner, 0, &shown, nullptr, kAlignCentre, font, min_font, 0, fill, kBlack);
}

void pump_line(cairo_t* cr, double width, double x0, double y0, double x1, double y1) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// The order must match the column numbers draw passes to its cell lambda: 0 flow, 1 stability, 2
// and 3 ball, 4 and 5 pressure. The metric list below keeps the same order.
const char* const kPumpImperialHeaders[PumpTable::kStageColumns] = {"Pump\ngpm", "Flow\nStab", "Ball\nMin",
                                                                     "Ball\nMax", "Min\nPSI",  "Max\nPSI"};
const char* const kPumpMetricHeaders[PumpTable::kStageColumns] = {"Pump\nlpm", "Flow\nStab", "Ball\nMin",
                                                                   "Ball\nMax", "Min\nkPa",  "Max\nkPa"};

std::string pump_rate_header(const PumpPoint& point, bool minimum, bool metric) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %.2f %s @ %.1f %s\n(%.3f %s)",
                TextSpec{0, minimum ? "Minimum" : "Maximum", nullptr}.translated(),
                metric ? point.rate * kKDoseLitresHectarePerGallonAcre : point.rate, metric ? "lph" : "gpa",
                metric ? point.speed * kPumpTableKphPerMph : point.speed, metric ? "km/h" : "mph",
                metric ? point.expected_flow * kKDoseLitresPerGallon : point.expected_flow,
                metric ? "ltr/min" : "gal/min");
  return text;
}

}  // namespace

// The stage with more steps sets the row count, so both share one grid. With 8 and 6 steps and
// dc_begin 0, skip is 1 and 7 rows remain; an area 400 high then gives rows of 400 / (7 + 3) = 40.
KDosePumpTableLayout KDosePumpCalibrationTable::layout(const KDosePumpCalibrationRecord& record, const Rect& area) {
  KDosePumpTableLayout l;
  l.area = area;
  int n = std::max(pump_steps(record.point[0]), pump_steps(record.point[1]));
  // Without the n > 0 test a run with no steps would end up with -1 rows.
  if (n > 0 && record.dc_begin == 0) {
    l.skip = 1;
    --n;
  }
  l.rows = n;
  // Integer division: an area 532 wide gives columns of 40 and leaves 12 pixels over at the right.
  l.column_width = area.w / kColumns;
  l.row_height = static_cast<double>(area.h) / (n + 3);
  return l;
}

// The error is in whole percent and both ends count as acceptable: target 0.5 with error 10 takes
// about 0.45 to 0.55. A target of 0 accepts a flow of 0 alone.
bool KDosePumpCalibrationTable::flow_acceptable(double target, double error_percent, double flow) {
  return target * (1 - error_percent / 100) <= flow && flow <= target * (1 + error_percent / 100);
}

void KDosePumpCalibrationTable::draw(cairo_t* cr, const KDosePumpCalibrationRecord& record, bool metric,
                                     const Rect& area) const {
  const KDosePumpTableLayout l = layout(record, area);
  const int cw = l.column_width;
  const double rh = l.row_height;
  const int header_y = area.y + static_cast<int>(1.5 * rh);
  const int header_h = static_cast<int>(1.5 * rh);
  const int row_h = static_cast<int>(rh);
  const int bottom = area.y + area.h;

  // Cells start one pixel right of their column and are one pixel narrower, which leaves room for
  // the vertical rules.
  pump_cell(cr, {l.column_x(0) + 1, header_y, cw - 1, header_h}, kPumpTableGreen,
            TextSpec{0, "Duty\nCycle", nullptr}.translated(), 14, 10);
  for (int r = 0; r < l.rows; ++r) {
    // Counts from the run's real first step, so a skipped step still shifts the value: dc_begin 0,
    // dc_inc 5 and skip 1 give 5% in row 0 and 10% in row 1.
    const uint32_t duty = static_cast<uint32_t>(l.skip + r) * record.dc_inc + record.dc_begin;
    bool chosen = false;
    // Either stage can turn the duty cell white; found_duty_cycle counts only when that stage's
    // found flag is set.
    for (const PumpPoint& point : record.point) chosen = chosen || (point.found != 0 && point.found_duty_cycle == duty);
    char text[16];
    std::snprintf(text, sizeof text, "%u%%", duty);
    pump_cell(cr, {l.column_x(0) + 1, l.row_y(r), cw - 1, row_h}, pump_cell_colour(chosen, true), text);
  }

  const double flow_factor = metric ? kKDoseLitresPerGallon : 1.0;
  const double pressure_factor = metric ? kKDoseKilopascalsPerPsi : 1.0;
  for (int s = 0; s < 2; ++s) {
    const PumpPoint& point = record.point[s];
    const int steps = pump_steps(point);
    const int first_column = 1 + kStageColumns * s;
    const int stage_x = l.column_x(first_column);
    // Starts at the foot of the header bands, so a stage that draws no step rows gets column rules
    // no lower than that.
    int lines_bottom = area.y + static_cast<int>(3 * rh);
    if (steps > 0) {
      pump_cell(cr, {stage_x + 1, area.y, kStageColumns * cw - 1, static_cast<int>(1.5 * rh)}, kPumpTableGreen,
                pump_rate_header(point, s == 0, metric), 14, 10);
      const char* const* headers = metric ? kPumpMetricHeaders : kPumpImperialHeaders;
      for (int k = 0; k < kStageColumns; ++k) {
        pump_cell(cr, {l.column_x(first_column + k) + 1, header_y, cw - 1, header_h}, kPumpTableGreen,
                  TextSpec{0, headers[k], nullptr}.translated(), 14, 10);
      }
    }
    // j indexes the record's steps and r the screen rows. A stage with fewer steps than the other
    // leaves its lower rows empty.
    for (int j = l.skip; j < steps; ++j) {
      const int r = j - l.skip;
      const PumpStep& step = point.step[j];
      const int y = l.row_y(r);
      const Rect wide{stage_x + 1, y, kStageColumns * cw - 1, row_h};
      lines_bottom = y + row_h;
      if (step.status == KDosePumpCalibration::NO_KDOSE_DATA) {
        pump_cell(cr, wide, kPumpTableYellow, TextSpec{0, "No kDose HD module data was received", nullptr}.translated());
        continue;
      }
      if (step.status == KDosePumpCalibration::HIGH_PUMP_PRESSURE) {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f %s %s", step.pump_pressure_max * pressure_factor, metric ? "kPa" : "PSI",
                      TextSpec{0, "pump pressure", nullptr}.translated());
        pump_cell(cr, wide, kPumpTableYellow, text);
        // Pulls the column rules up to the top of this row so they don't cut through the wide
        // message; a later step moves them down again.
        lines_bottom = y;
        continue;
      }
      // Compared with j, not r: with skip 1, step 3 is drawn in row 2.
      const bool chosen = point.found_step == static_cast<uint32_t>(j);
      const auto cell = [&](int k, bool acceptable, const std::string& text) {
        pump_cell(cr, {l.column_x(first_column + k) + 1, y, cw - 1, row_h}, pump_cell_colour(chosen, acceptable), text);
      };
      cell(0, flow_acceptable(point.expected_flow, point.allowed_error, step.flow),
           pump_number(3, step.flow * flow_factor));
      // With no status received there is just the flow to show; the other five cells of the row
      // stay unpainted.
      if (step.status_count == 0) continue;
      cell(1, true, pump_number(0, step.flow_stability) + "%");
      // The ball limit is exclusive, while both pressure limits below still accept a value equal
      // to them.
      cell(2, step.ball_min < record.ball_limit, pump_number(0, step.ball_min));
      cell(3, step.ball_max < record.ball_limit, pump_number(0, step.ball_max));
      cell(4, step.row_pressure_min >= record.pressure_minimum, pump_number(0, step.row_pressure_min * pressure_factor));
      cell(5, step.pump_pressure_max <= record.pressure_maximum,
           pump_number(0, step.pump_pressure_max * pressure_factor));
    }
    lines_bottom = std::min(lines_bottom, bottom);
    // Starts at 1 because the stage's left edge gets the thick rule drawn at the end.
    for (int k = 1; k < kStageColumns; ++k) {
      const double x = l.column_x(first_column + k);
      pump_line(cr, 1, x, header_y, x, lines_bottom);
    }
  }

  const double left = area.x;
  const double right = area.x + area.w;
  pump_line(cr, 1, left, header_y, right, header_y);
  // Runs to l.rows inclusive, one rule more than there are rows, to close the last one. The
  // truncation matches row_y, so rules and cells line up.
  for (int k = 0; k <= l.rows; ++k) {
    const double y = area.y + static_cast<int>((3 + k) * rh);
    pump_line(cr, 1, left, y, right, y);
  }
  pump_line(cr, 3, l.column_x(1), area.y, l.column_x(1), bottom);
  pump_line(cr, 3, l.column_x(1 + kStageColumns), area.y, l.column_x(1 + kStageColumns), bottom);
}

}  // namespace Gui
