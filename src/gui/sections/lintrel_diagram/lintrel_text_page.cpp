// The Lintrel module diagram's text page: the module's figures, its motors,
// the swath sections and the cab switches as plain text.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Serves as both the cell height and the step between lines, so ordinary lines touch without
// overlapping.
constexpr int kTextPageLine = 20;
// Thirty-two columns of 15 pixels after the 46-pixel label end at x = 526.
constexpr int kTextPageSwathColumns = 32;

void text_page_cell(cairo_t* cr, int x, int y, int w, const std::string& text) {
  const TextArg arg(text.c_str());
  const Rect rect{x, y, w, kTextPageLine};
  draw_label_plain(cr, &rect, 0, &arg, 14, 8, kDiagramBlack, kDiagramWhite);
}

std::string text_page_line(const char* format, double value) { return diagram_formatted(format, value); }

}  // namespace

// The order is a contract with draw_text_page(), which places lines by index: five figures, three
// speeds, then the pressures. A line added in the middle pushes the later ones into the wrong
// column.
std::vector<std::string> LintrelModuleDiagram::text_page_lines() const {
  if (!data_) return {};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const auto value = [&module](LintrelPosition position) {
    return static_cast<double>(lintrel_float(module, position));
  };
  // Only the two voltages give way to dashes when the module is silent; the other lines print
  // whatever value is stored.
  const bool talking = module_communicating();
  // A stored speed of 10 shows as 6.82 mph, or 10.97 km/h with the second factor.
  const double speed = kSpeedToMph * (metric_ ? kMilesToKm : 1.0);
  const char* unit = metric_ ? " km/h" : " mph";
  std::vector<std::string> lines;
  lines.push_back(talking ? text_page_line("controller_12v_voltage = %0.1f", value(kLnmController12v))
                          : "controller_12v_voltage = --");
  lines.push_back(talking ? text_page_line("battery_12v_voltage = %0.1f", value(kLnmBatteryAVolts))
                          : "battery_12v_voltage = --");
  lines.push_back(format_with_numbers(TextArg("height = %.0f%% (actual = %0.0f%%)"), value(kLnmHeight),
                                      value(kLnmHeightPercent)));
  lines.push_back(format_with_number(TextArg("planter_lifted = %d"), lintrel_int(module, kLnmLifted)));
  lines.push_back(text_page_line("oil_temperature = %0.0f", value(kLnmOilTemp)));
  lines.push_back(text_page_line("velocity = %0.2f", value(kLnmLnmVelocity) * speed) + unit);
  lines.push_back(text_page_line("gps_velocity = %0.2f", value(kLnmGpsVelocity) * speed) + unit);
  lines.push_back(text_page_line("radar_velocity = %0.2f", value(kLnmRadarVelocity) * speed) + unit);
  const auto& drives = data_->live().drive_section_block.drive;
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    // The motor number goes into the format text first, giving "oil_pressure1 = %0.1f", and the
    // second step fills in the value.
    const std::string format = "oil_pressure" + std::to_string(p + 1) + " = %0.1f";
    lines.push_back(text_page_line(format.c_str(),
                                   drives[static_cast<std::size_t>(3 * selected_module_ + p)].tank[0].drive_value_3));
  }
  return lines;
}

// Coordinates count from the origin that draw() moves to (6, 111), not from the corner of the
// screen.
void LintrelModuleDiagram::draw_text_page(cairo_t* cr) {
  if (!data_) return;
  // 1. Module figures: five lines, the speeds beside them, the pressures
  // beside the speeds.
  const std::vector<std::string> lines = text_page_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int column = i < 5 ? 0 : (i < 8 ? 1 : 2);
    const int line = static_cast<int>(i < 5 ? i : (i - 5) % 3);
    text_page_cell(cr, std::array{0, 200, 385}[static_cast<std::size_t>(column)], kTextPageLine * line, 190,
                   lines[i]);
  }
  // 2. and 3. The motors of the selected module with a drive state.
  const std::array<const char*, 10> heads = {"Motor", "", "Pop", "Next", "Dist", "Found", "Present", "Type", "PWM",
                                             "RPM"};
  for (std::size_t c = 0; c < heads.size(); ++c) text_page_cell(cr, 52 * static_cast<int>(c), 121, 52, heads[c]);
  const auto& drives = data_->live().drive_section_block.drive;
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    // Zero-based slot number, printed as it is; the panels show the same motor as index + 1.
    const int index = 3 * selected_module_ + p;
    const vr_drive_slot_t& slot = drives[static_cast<std::size_t>(index)];
    // A motor without a drive state leaves its line blank, since y depends on p and not on how
    // many were printed.
    if (slot.section_state == 0) continue;
    const vr_drive_tank_t& tank = slot.tank[0];
    const int y = 141 + kTextPageLine * p;
    // Cells pair with the headings by position. kVrTankDetected and kVrTankFresh are tested
    // separately, so a motor can be found yet not present.
    const std::array<std::string, 10> cells = {
        std::to_string(index),
        std::to_string(static_cast<uint16_t>(tank.status_value_1)),
        diagram_formatted("%0.0f", tank.rate),
        diagram_formatted("%0.0f", tank.reported_target),
        diagram_formatted("%0.0f", slot.report_value),
        std::to_string((tank.status & kVrTankDetected) != 0 ? 1 : 0),
        std::to_string((tank.status & kVrTankFresh) != 0 ? 1 : 0),
        std::to_string(slot.controller_state),
        diagram_formatted("%0.1f%%", slot.controller_value_3),
        diagram_formatted("%0.1f", tank.drive_value_1)};
    for (std::size_t c = 0; c < cells.size(); ++c) text_page_cell(cr, 52 * static_cast<int>(c), y, 52, cells[c]);
    const std::array<std::string, 4> stats = {std::to_string(index), diagram_formatted("%0.2f", tank.drive_value_4),
                                              diagram_formatted("%0.0f", slot.controller_value_1),
                                              diagram_formatted("%0.0f", slot.controller_value_2)};
    for (std::size_t c = 0; c < stats.size(); ++c) {
      // The figures sit 80 pixels below the motor's own line: 221, 241 and 261, the last ending
      // just above the swath block at 286.
      text_page_cell(cr, 250 + 64 * static_cast<int>(c), y + 2 * kTextPageLine + 40, 64, stats[c]);
    }
  }
  // 4. Swath sections: index, present, commanded and state.
  const SwathSectionStatus& swath = data_->live().drive_control_status;
  // A negative count shows no sections, and the cap keeps d below 32.
  const int sections = std::clamp(swath.swath_section_count, 0, kTextPageSwathColumns);
  const std::array<const char*, 4> labels = {"Swath", "Prsnt", "Cmnd", "State"};
  const int swath_y = 286;
  for (int r = 0; r < 4; ++r) {
    text_page_cell(cr, 0, swath_y + 15 * r, 46, labels[static_cast<std::size_t>(r)]);
    for (int d = 0; d < sections; ++d) {
      const SwathSectionFlags& flags = swath.swath_sections[static_cast<std::size_t>(d)];
      // Row 0 has no flag and prints the section number instead. Row 3 is inverted: a flag_c of 1
      // prints "0".
      const char* flag = r == 1   ? (flags.active_count != 0 ? "1" : "0")
                         : r == 2 ? (flags.flag_b == 1 ? "1" : "0")
                         : r == 3 ? (flags.flag_c == 1 ? "0" : "1")
                                  : nullptr;
      text_page_cell(cr, 46 + 15 * d, swath_y + 15 * r, 15, flag != nullptr ? std::string(flag) : std::to_string(d));
    }
  }
  // 5. The cab switches.
  const auto& switches = data_->live().cab_switches.switch_state;
  std::string marks = "Switches:  ";
  for (int k = 0; k < kCabSwitchCount; ++k) {
    const uint32_t state = switches[static_cast<std::size_t>(k)];
    // The first and last switches have two marks, so anything other than on shows "v"; a switch
    // between them that is neither on nor off shows "-".
    const bool ends = k == 0 || k == kCabSwitchCount - 1;
    marks += state == kCabSwitchOn ? "^ " : (ends || state == kCabSwitchOff ? "v " : "- ");
  }
  text_page_cell(cr, 0, swath_y + 60, 400, marks);
}

}  // namespace Gui
