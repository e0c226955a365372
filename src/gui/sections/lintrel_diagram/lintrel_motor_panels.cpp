// The Lintrel module diagram's motor panels: the wiring check's six motor
// boxes and the selected module's table of three motors.
#include <array>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/text_drawing.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_live_records.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Each motor event constant is the code for motor 0; motors 1 and 2 use the next two codes.
// Unexpected pressure on motor 2 is therefore 752 + 2 = 754.
constexpr int kDiagramMotorEventPressureShortedLow = 746;
constexpr int kDiagramMotorEventPressureShortedHigh = 749;
constexpr int kDiagramMotorEventPressureUnexpected = 752;
constexpr int kDiagramMotorEventDriveNotPresent = 755;
constexpr int kDiagramMotorEventUnexpectedRotation = 758;
constexpr int kDiagramMotorEventUnresponsive = 764;
constexpr int kDiagramMotorEventPoorStability = 767;
constexpr int kDiagramMotorRows = 10;
constexpr int kDiagramSidedressMode = 2;
// motor_value() compares the distance with this by equality, which works because 6553.5 has an
// exact float form.
constexpr float kDiagramNoRateEvent = 6553.5f;
// The distance the rate control plans when no rate or swath event is coming.
constexpr float kDiagramNoPlannedEvent = static_cast<float>(ThreadComm::kSrmNoEventDistance) / 100.0f;
constexpr double kDiagramPsiToKpa = 6.8947625;
constexpr double kDiagramGallonsToLitres = 9.353957;
// Indexed by the same row number as motor_value() and the labels; rows are 31 pixels apart, so row
// 9 sits at 80 + 9 * 31 = 359.
constexpr std::array<int, kDiagramMotorRows> kDiagramMotorRowYs = {80, 111, 142, 173, 204, 235, 266, 297, 328, 359};

}  // namespace

// Combines what is configured with what is seen: a nonzero section_state means the motor is
// expected, and the kVrTankFresh bit means it is present. Bad indexes and missing data give
// kDisabled, so callers need no checks of their own.
DiagramKind LintrelModuleDiagram::motor_status(int module, int motor) const {
  if (!data_ || module < 0 || module >= kLintrelModules || motor < 0 || motor >= kVrDrivesPerLintrel) {
    return DiagramKind::kDisabled;
  }
  // Slots run three to a module, so module 1, motor 2 reads slot 5.
  const vr_drive_slot_t& slot = data_->live().drive_section_block.drive[static_cast<std::size_t>(3 * module + motor)];
  const bool present = (slot.tank[0].status & kVrTankFresh) != 0;
  if (slot.section_state == 0) return present ? DiagramKind::kUnexpected : DiagramKind::kDisabled;
  if (!present) return DiagramKind::kFailed;
  // Events count only for a motor that is both expected and present; the not-present event is
  // tested first, so red wins over white.
  if (module_event_active(module, kDiagramMotorEventDriveNotPresent + motor)) return DiagramKind::kFailed;
  if (module_event_active(module, kDiagramMotorEventUnexpectedRotation + motor)) return DiagramKind::kUnexpected;
  return DiagramKind::kGood;
}

// Only stores the flag; draw_small_motor_panel() paints it later. An index outside the array is
// ignored.
void LintrelModuleDiagram::set_motor_highlight(int motor, bool on) {
  if (motor >= 0 && motor < static_cast<int>(motor_highlights_.size())) {
    motor_highlights_[static_cast<std::size_t>(motor)] = on;
  }
}

DiagramValue LintrelModuleDiagram::oil_temperature() const {
  // Motor 0 alone decides whether the temperature is greyed out. kPanel has no colour of its own
  // in a value cell, so an active temperature shows on white.
  const DiagramKind kind =
      motor_status(selected_module_, 0) == DiagramKind::kDisabled ? DiagramKind::kDisabled : DiagramKind::kPanel;
  if (!data_) return {"--", "", kind};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const double fahrenheit = static_cast<double>(lintrel_float(module, kLnmOilTemp));
  // 122 F becomes (122 - 32) * 5 / 9, shown as "50.0 C".
  if (metric_) return {diagram_formatted("%.1f C", (fahrenheit - 32.0) * 5.0 / 9.0), "", kind};
  return {diagram_formatted("%.0f F", fahrenheit), "", kind};
}

// Row numbers follow the label order in draw_large_motor_panel(), so a change to one needs the
// same change in the other.
DiagramValue LintrelModuleDiagram::motor_value(int motor, int row) const {
  if (!data_ || motor < 0 || motor >= kVrDrivesPerLintrel || row < 0 || row >= kDiagramMotorRows) {
    return {"--", "", DiagramKind::kDisabled};
  }
  const DiagramKind status = motor_status(selected_module_, motor);
  // A failed or unexpected motor still gets kGood here: the column's header box carries the
  // motor's state, while a cell shows trouble with its own figure only.
  const DiagramKind plain = status == DiagramKind::kDisabled ? DiagramKind::kDisabled : DiagramKind::kGood;
  const vr_drive_slot_t& slot =
      data_->live().drive_section_block.drive[static_cast<std::size_t>(3 * selected_module_ + motor)];
  const vr_drive_tank_t& tank = slot.tank[0];
  // In sidedress mode, motor 0 takes its pressure and flow from the liquid status record; its
  // other rows still come from the drive slot.
  const bool sidedress_motor = motor == 0 && data_->live().system_info.system_mode == kDiagramSidedressMode;
  const GuiLiquidStatusRecord& sidedress = data_->live().sidedress_lintrel_liquid_block;
  const auto event = [this, motor](int first) { return event_active(first + motor); };
  const bool poor_stability = event(kDiagramMotorEventPoorStability);
  switch (row) {
    case 0: {
      DiagramKind kind = plain;
      // Tested first, so an unexpected pressure hides a shorted event on the same motor.
      if (event(kDiagramMotorEventPressureUnexpected)) {
        kind = DiagramKind::kUnexpected;
      } else if (event(kDiagramMotorEventPressureShortedLow) || event(kDiagramMotorEventPressureShortedHigh)) {
        kind = DiagramKind::kWarning;
      }
      if (sidedress_motor) {
        // An absent pressure reading greys the cell, whereas an absent flow reading in row 2 turns
        // it red.
        if (sidedress.pressure_present == 0) return {"--", "", DiagramKind::kDisabled};
        return {diagram_formatted("%.0f", sidedress.pressure * (metric_ ? kDiagramPsiToKpa : 1.0)), "", kind};
      }
      return {diagram_formatted("%.0f", tank.drive_value_3 * (metric_ ? kDiagramPsiToKpa : 1.0)), "", kind};
    }
    case 1:
      return {diagram_formatted("%.0f", slot.controller_value_3), "", plain};
    case 2: {
      DiagramKind kind = plain;
      if (event(kDiagramMotorEventUnresponsive)) {
        kind = DiagramKind::kFailed;
      } else if (event(kDiagramMotorEventUnexpectedRotation)) {
        kind = DiagramKind::kWarning;
      }
      if (sidedress_motor) {
        if (sidedress.flow_present == 0) return {"--", "", DiagramKind::kFailed};
        return {diagram_formatted("%.1f", sidedress.flow * (metric_ ? kDiagramGallonsToLitres : 1.0)), "", kind};
      }
      return {diagram_formatted("%.1f", tank.drive_value_1), "", kind};
    }
    case 3: {
      const bool liquid_drive = slot.section_state == 2 || slot.section_state == 3;
      // The liquid alarm: the rate or the pressure is off its limits.
      const bool alarm = data_->live().liquid_status.alarm == 1;
      // A section_state of 2 or 3 is nonzero, so motor_status() is not kDisabled here and the
      // alarm can't colour a disabled motor.
      const DiagramKind kind = liquid_drive && alarm ? DiagramKind::kWarning : plain;
      return {diagram_formatted("%.1f", tank.drive_value_2), "", kind};
    }
    case 4:
      return {diagram_formatted("%.0f", tank.rate), "", plain};
    case 5:
      return {diagram_formatted("%.0f", tank.reported_target), "", plain};
    case 6:
      // Both markers are in unconverted units, so they must be matched before the metric factor
      // turns 6553.5 into about 1997.5.
      if (slot.report_value == kDiagramNoRateEvent || slot.report_value == kDiagramNoPlannedEvent) {
        return {"--", "", plain};
      }
      return {diagram_formatted("%.1f", slot.report_value * (metric_ ? kFeetToMetres : 1.0)), "", plain};
    case 7:
      // A stored 0.25 reads "25.0".
      return {diagram_formatted("%.1f", tank.drive_value_4 * 100.0), "",
              poor_stability ? DiagramKind::kWarning : plain};
    case 8:
      return {diagram_formatted("%.0f", slot.controller_value_1), "", poor_stability ? DiagramKind::kWarning : plain};
    default:
      return {diagram_formatted("%.0f", slot.controller_value_2), "", poor_stability ? DiagramKind::kWarning : plain};
  }
}

void LintrelModuleDiagram::draw_small_motor_panel(cairo_t* cr) {
  cairo_save(cr);
  draw_diagram_status_box(cr, {8, 8, 222, 115}, 0, "", DiagramKind::kPanel);
  draw_panel_title(cr, {16, 8, 110, 38}, TextSpec{0, "Motor Drives", nullptr}.translated());
  if (data_) {
    for (int i = 0; i < kLintrelModules * kVrDrivesPerLintrel; ++i) {
      // Box 4 falls in column 1 of row 1, at x = 64 + 52 = 116 and y = 46 + 38 = 84.
      const Rect box{64 + 52 * (i % 3), 46 + 38 * (i / 3), 52, 34};
      draw_diagram_status_box(cr, box, 34, format_with_number(TextArg("#%d"), i + 1), motor_status(i / 3, i % 3));
    }
  }
  set_diagram_source(cr, kDiagramWhite);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < static_cast<int>(motor_highlights_.size()); ++i) {
    if (!motor_highlights_[static_cast<std::size_t>(i)]) continue;
    // cairo takes screen coordinates here, so y starts at 97, which is the box's 46 plus the
    // 51-pixel title bar that draw_diagram_status_box() adds itself.
    cairo_rectangle(cr, 65 + 52 * (i % 3), 97 + 38 * (i / 3), 52, 34);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void LintrelModuleDiagram::draw_large_motor_panel(cairo_t* cr) {
  draw_diagram_status_box(cr, {307, 8, 222, 386}, 0, "", DiagramKind::kPanel);
  draw_panel_title(cr, {315, 8, 110, 38}, TextSpec{0, "Motor Drives", nullptr}.translated());
  draw_panel_title(cr, {432, 14, 40, 28}, TextSpec{0, "Temp:", nullptr}.translated());
  const DiagramValue temperature = oil_temperature();
  draw_value_cell(cr, {472, 14, 52, 28}, temperature.text, temperature.kind);
  const std::array<const char*, kDiagramMotorRows> labels = {
      metric_ ? "kPa" : "PSI", "PWM (%)", "Act RPM",   "Cmd RPM",  "Cmd Pop",
      "Next Pop",              metric_ ? "Dist. (m)" : "Dist. (ft)", "Stability", "Avg. Err", "Abs. Err"};
  for (int row = 0; row < kDiagramMotorRows; ++row) {
    draw_panel_title(cr, {310, kDiagramMotorRowYs[static_cast<std::size_t>(row)], 63, 26},
                     TextSpec{0, labels[static_cast<std::size_t>(row)], nullptr}.translated());
  }
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    // Columns are 52 wide but step by 50, so neighbours overlap by two pixels and share a border
    // line.
    const int x = 373 + 50 * p;
    draw_diagram_status_box(cr, {x, 46, 52, 342}, 34,
                            format_with_number(TextArg("#%d"), 3 * selected_module_ + p + 1),
                            motor_status(selected_module_, p));
    // The cells go on after the column's status box, whose fill would otherwise cover them.
    for (int row = 0; row < kDiagramMotorRows; ++row) {
      const DiagramValue value = motor_value(p, row);
      draw_value_cell(cr, {x, kDiagramMotorRowYs[static_cast<std::size_t>(row)], 52, 26}, value.text, value.kind);
    }
  }
}

}  // namespace Gui
