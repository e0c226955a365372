/*
 * Shows the stored voltage and current measurements of the LNMs as up to six pages: three module
 * grids, the drive motors and two pages of swath sections. record_ holds the data and page_ the
 * position; page validity is worked out from the record, so pages for outputs that were not tested
 * are skipped. Opening the screen picks the first failed check, and Up and Down go through
 * turn_page, which also refreshes the arrows. draw paints the common head and then hands over to
 * the one routine that fits page_.
 */
#include "gui/lintrel/health_checks/lintrel_voltage_test_results_screen.h"

#include <gtk/gtk.h>

#include <array>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/widgets/text_box.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kVoltageArrowLit = 8;
constexpr int kVoltageArrowUnlit = 0;
constexpr int kVoltageTextColour = 1;
// Three columns of kVoltageSectionRows; the column positions in draw_swath_sections must change
// along with either number.
constexpr int kVoltageSectionsPerPage = 24;
constexpr int kVoltageSectionRows = 8;

// The values are more than names: 0 to 2 index kVoltageGridCaptions, 0 to 4 index the check list
// in lintrel_voltage_first_page, and the two swath pages must stay adjacent for the section offset
// in draw.
enum VoltagePage : int {
  kNoLoadPage = 0,
  kFullLoadPage = 1,
  kSensorPage = 2,
  kMotorsPage = 3,
  kFirstSwathPage = 4,
  kSecondSwathPage = 5,
};

struct VoltageGridRow {
  const char* label;
  const char* unit;
};

// Row order must match kLintrelPowerQuantityFields and the row numbers taken by limit_value,
// because one row index is used for the label, the limit and the reading.
constexpr std::array<VoltageGridRow, kLintrelPowerQuantities> kVoltageGridRows = {{
    {"Voltage A", " V"},
    {"Current A", " A"},
    {"Voltage B", " V"},
    {"Current B", " A"},
    {"Sensor Power", " V"},
    {"CAN Power", " V"},
    {"Ground Diff", " V"},
}};

struct VoltageCaption {
  const char* name;
  const char* description;
};

constexpr VoltageCaption kVoltageGridCaptions[] = {
    {"No Load:", "Measurements taken when all outputs\nfrom the LNM(s) are Inactive"},
    {"Full Load:", "Measurements taken when all outputs\nfrom the LNM(s) are Active"},
    {"Sensor:", "Measurements taken when Sensor\noutputs from the LNM(s) are Active"},
};

void draw_voltage_caption(cairo_t* cr, int y, const char* name, const char* description) {
  draw_lintrel_result_text(cr, {30, y, 150, 36}, translate(name), 28, 20, kAlignCentre);
  draw_lintrel_result_text(cr, {180, y, 350, 36}, translate(description), 18, 16, kAlignCentre);
}

// Shifts both ends by 1 and 51, so a line given from (280, 96) to (280, 354) is stroked from (281,
// 147) to (281, 405). Save and restore keep the colour and line width from leaking into later
// drawing.
void draw_voltage_line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 1 + x1, 51 + y1);
  cairo_line_to(cr, 1 + x2, 51 + y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// All five flags must be nonzero, so a record of zeros counts as not passed.
bool voltage_checks_passed(const GuiLnmPowerTestRecord& record) {
  return record.no_load_test_passed != 0 && record.full_load_test_passed != 0 &&
         record.sensor_output_test_passed != 0 && record.drive_motor_test_passed != 0 &&
         record.swath_section_test_passed != 0;
}

}  // namespace

// The no load and full load pages exist for any record. The sensor page depends on the drive
// motors having been tested, just like the motors page.
bool lintrel_voltage_page_valid(const GuiLnmPowerTestRecord& record, int page) {
  switch (page) {
    case kNoLoadPage:
    case kFullLoadPage: return true;
    case kSensorPage:
    case kMotorsPage: return record.drive_motors_tested != 0;
    case kFirstSwathPage: return record.swath_sections_tested != 0;
    // With 24 tested sections the first page holds them all; the 25th brings in the second page.
    case kSecondSwathPage: return record.swath_sections_tested > kVoltageSectionsPerPage;
    default: return false;
  }
}

// Position in the list equals page number: if no load and full load passed and the sensor check is
// 0, the result is page 2. Both swath pages share one flag, so a swath failure opens page 4
// whichever section caused it. With nothing failed it is page 0.
int lintrel_voltage_first_page(const GuiLnmPowerTestRecord& record) {
  const int32_t checks[] = {record.no_load_test_passed, record.full_load_test_passed,
                            record.sensor_output_test_passed, record.drive_motor_test_passed,
                            record.swath_section_test_passed};
  for (int page = 0; page < 5; ++page) {
    if (checks[page] == 0) return page;
  }
  return kNoLoadPage;
}

LintrelVoltageTestResultsScreen::LintrelVoltageTestResultsScreen(int32_t window_id) : LintrelResultsScreen(window_id, kTestWindow) {}

// Order matters: the first page is chosen from record_ after show_results has run, and the arrows
// are worked out from page_ and record_ last.
void LintrelVoltageTestResultsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_results(data, widget, "Voltage / Current - Summary", true);
  page_ = lintrel_voltage_first_page(record_);
  update_enter_label();
}

void LintrelVoltageTestResultsScreen::update(GuiData data, int) {
  if (!data) return;
  // Assigns the plain record part of record_; the limit and pass checks called on it while drawing
  // then work on the new values. Null data leaves the earlier record in place.
  static_cast<GuiLnmPowerTestRecord&>(record_) = data->tests().lintrel_test_log.power;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Steps from page_ until it meets a valid page, or returns -1 past either end. With no motors
// tested and 12 swath sections, going down from page 1 skips 2 and 3 and gives 4; from 4 it gives
// -1, as page 5 needs more than 24 sections. The direction must be -1 or +1, since 0 would never
// advance.
int LintrelVoltageTestResultsScreen::neighbour_page(int direction) const {
  for (int page = page_ + direction; page >= 0 && page < kPages; page += direction) {
    if (lintrel_voltage_page_valid(record_, page)) return page;
  }
  return -1;
}

// Without a neighbour the page stays, so pressing an unlit arrow has no effect. The arrows are
// recomputed after page_ changes because they describe the new page's neighbours.
void LintrelVoltageTestResultsScreen::turn_page(int direction) {
  const int page = neighbour_page(direction);
  if (page < 0) return;
  page_ = page;
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Uses the same search as turn_page, so an arrow is lit exactly when a press would move.
void LintrelVoltageTestResultsScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), kVoltageTextColour, neighbour_page(-1) >= 0 ? kVoltageArrowLit : kVoltageArrowUnlit);
  set_down_button(TextArg(), kVoltageTextColour, neighbour_page(+1) >= 0 ? kVoltageArrowLit : kVoltageArrowUnlit);
}

void LintrelVoltageTestResultsScreen::draw(cairo_t* cr) {
  // The head gives the outcome of all five checks together, whichever page is showing; a page
  // without a failure can therefore stand under a failed result.
  draw_lintrel_results_head(cr, voltage_checks_passed(record_), record_.test_date);
  draw_frame(cr);
  if (page_ <= kSensorPage) {
    draw_module_grid(cr);
  } else if (page_ == kMotorsPage) {
    draw_drive_motors(cr);
  } else {
    // Page 4 starts at section index 0 and page 5 at (5 - 4) * 24 = 24.
    draw_swath_sections(cr, (page_ - kFirstSwathPage) * kVoltageSectionsPerPage);
  }
}

// Serves pages 0 to 2 only: the selections below treat whatever is neither no load nor full load
// as the sensor page, and the caption table has just three entries.
void LintrelVoltageTestResultsScreen::draw_module_grid(cairo_t* cr) const {
  const LintrelPowerLimits limits = page_ == kNoLoadPage     ? LintrelPowerTestResults::no_load_limits()
                                    : page_ == kFullLoadPage ? LintrelPowerTestResults::full_load_limits()
                                                             : LintrelPowerTestResults::sensor_output_limits();
  const auto& readings = page_ == kNoLoadPage     ? record_.no_load
                         : page_ == kFullLoadPage ? record_.full_load
                                                  : record_.sensor_output;
  draw_lintrel_filled_cell(cr, {184, 66, 94, 28}, translate("Acceptable"), kLintrelCellGrey, 16, 14);
  draw_lintrel_result_text(cr, {288, 66, 82, 28}, translate("LNM #1"), 16, 14, kAlignCentre);
  draw_lintrel_result_text(cr, {384, 66, 82, 28}, translate("LNM #2"), 16, 14, kAlignCentre);
  for (int row = 0; row < kLintrelPowerQuantities; ++row) {
    const VoltageGridRow& grid_row = kVoltageGridRows[static_cast<std::size_t>(row)];
    // Rows are 36 apart with cells 28 high, leaving a gap of 8; row 2, "Voltage B", starts at 174.
    const int y = 102 + 36 * row;
    draw_lintrel_result_text(cr, {50, y, 130, 28}, translate(grid_row.label), 16, 14, kAlignLeft);
    // A limit is not a reading, so it is drawn with both flags true, as a present and passing
    // value.
    draw_lintrel_measured_cell(cr, {184, y, 94, 28}, LintrelPowerTestResults::limit_value(limits, row),
                               grid_row.unit, true, true);
    for (int module = 0; module < kLintrelTestModules; ++module) {
      const bool ok = page_ == kNoLoadPage     ? record_.no_load_ok(module, row)
                      : page_ == kFullLoadPage ? record_.full_load_ok(module, row)
                                               : record_.sensor_output_ok(module, row);
      // The member pointer picks the quantity for this row out of the module's readings, so one
      // loop covers all quantities.
      const float value = readings[static_cast<std::size_t>(module)].*
                          kLintrelPowerQuantityFields[static_cast<std::size_t>(row)];
      // A module at or beyond lnm_count is passed as not measured: with one LNM, the "LNM #2"
      // column at x 384 has no readings to show.
      draw_lintrel_measured_cell(cr, {288 + 96 * module, y, 82, 28}, value, grid_row.unit, module < record_.lnm_count,
                                 ok);
    }
  }
  // The separators stand in the gaps between columns: the limits end at 278 and LNM #1 begins at
  // 288, then ends at 370 before LNM #2 at 384.
  draw_voltage_line(cr, 280, 96, 280, 354);
  draw_voltage_line(cr, 376, 96, 376, 354);
  const VoltageCaption& caption = kVoltageGridCaptions[page_];
  draw_voltage_caption(cr, 370, caption.name, caption.description);
}

void LintrelVoltageTestResultsScreen::draw_drive_motors(cairo_t* cr) const {
  draw_lintrel_result_text(cr, {190, 55, 82, 34}, translate("PWM\nVoltage"), 16, 14, kAlignCentre);
  draw_lintrel_result_text(cr, {287, 55, 82, 34}, translate("PWM\nCurrent"), 16, 14, kAlignCentre);
  draw_lintrel_result_text(cr, {384, 55, 82, 34}, translate("Sensor\nVoltage"), 16, 14, kAlignCentre);
  draw_lintrel_filled_cell(cr, {45, 97, 140, 28}, translate("Acceptable"), kLintrelCellGrey, 16, 14);
  // The limits row shows those of motor 0, while each motor's cells below are judged by checks
  // called with that motor's own index.
  const LintrelDriveMotorLimits& limits = record_.drive_motor_limits(0);
  draw_lintrel_measured_cell(cr, {190, 97, 82, 28}, limits.pwm_voltage_min, " V", true, true);
  draw_lintrel_measured_cell(cr, {287, 97, 82, 28}, limits.pwm_current_max, " A", true, true);
  draw_lintrel_measured_cell(cr, {384, 97, 82, 28}, limits.sensor_voltage_min, " V", true, true);
  draw_voltage_line(cr, 45, 131, 465, 131);
  for (int motor = 0; motor < kLintrelDriveMotors; ++motor) {
    const LintrelDriveMotorPowerResult& result = record_.drive_motors[static_cast<std::size_t>(motor)];
    const int y = 139 + 36 * motor;
    const bool tested = result.tested != 0;
    // Motors are indexed from 0 but labelled from 1.
    draw_lintrel_result_text(cr, {50, y, 130, 28}, lintrel_motor_label(motor + 1), 16, 14, kAlignLeft);
    draw_lintrel_measured_cell(cr, {190, y, 82, 28}, result.pwm_voltage, " V", tested,
                               record_.drive_motor_pwm_voltage_ok(motor));
    draw_lintrel_measured_cell(cr, {287, y, 82, 28}, result.pwm_current, " A", tested,
                               record_.drive_motor_pwm_current_ok(motor));
    draw_lintrel_measured_cell(cr, {384, y, 82, 28}, result.sensor_voltage, " V", tested,
                               record_.drive_motor_sensor_voltage_ok(motor));
  }
  draw_voltage_caption(cr, 371, "Motors:", "Measurements taken when each\nMotor Output from the LNM is Active");
}

// Draws 24 consecutive sections from first_section, filling each column downwards before the next.
// Sections that were not tested keep their place and are drawn as such, so a section's position on
// the page is fixed.
void LintrelVoltageTestResultsScreen::draw_swath_sections(cairo_t* cr, int first_section) const {
  using ClutchType = veltrin::config::PlanterConfig_SwathControl;
  draw_lintrel_filled_cell(cr, {140, 60, 110, 28}, translate("Acceptable"), kLintrelCellGrey, 14, 12);
  // With the three output harness both limits come from section 0. For other clutch types the
  // voltage minimum still does, but the current maximum is taken from swath_clutch_current_limit.
  const LintrelSectionLimits shown =
      record_.swath_clutch_type == ClutchType::CLUTCH_TYPE_THREE_OUTPUT_HARNESS
          ? record_.swath_section_limits(0)
          : LintrelSectionLimits{record_.swath_section_limits(0).pwm_voltage_min, record_.swath_clutch_current_limit()};
  draw_lintrel_measured_cell(cr, {245, 60, 80, 28}, shown.pwm_voltage_min, " V", true, true);
  draw_lintrel_measured_cell(cr, {331, 60, 62, 28}, shown.pwm_current_max, " A", true, true);
  draw_voltage_line(cr, 10, 99, 530, 99);
  static constexpr int kColumnX[] = {1, 180, 359};
  for (int k = 0; k < kVoltageSectionsPerPage; ++k) {
    const int section = first_section + k;
    const LintrelSectionPowerResult& result = record_.swath_sections[static_cast<std::size_t>(section)];
    // For k = 17 the column is 17 / 8 = 2, so x is 359, and the row is 17 % 8 = 1, so y is 140. On
    // the second page that is section index 41, labelled 42.
    const int x = kColumnX[k / kVoltageSectionRows];
    const int y = 108 + 32 * (k % kVoltageSectionRows);
    const bool tested = result.tested != 0;
    draw_lintrel_result_text(cr, {x, y, 27, 28}, std::to_string(section + 1), 14, 12, kAlignCentre);
    // Number, voltage and current take up 175 of the 179 between columns: 27 for the number, 80
    // for the voltage, a gap of 6 and 62 for the current. Widening a cell would run into the next
    // column.
    draw_lintrel_measured_cell(cr, {x + 27, y, 80, 28}, result.pwm_voltage, " V", tested,
                               record_.swath_section_pwm_voltage_ok(section));
    draw_lintrel_measured_cell(cr, {x + 113, y, 62, 28}, result.pwm_current, " A", tested,
                               record_.swath_section_pwm_current_ok(section));
  }
  draw_voltage_caption(cr, 370, "Swath:", "Measurements taken when each\nSwath Output from the LNM is Active");
}

void LintrelVoltageTestResultsScreen::browse_up() { turn_page(-1); }

void LintrelVoltageTestResultsScreen::browse_down() { turn_page(+1); }

}  // namespace Gui
