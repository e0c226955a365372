/*
 * Paints one Lintrel module's picture with cairo and sorts the planter's rows between two module
 * positions. update stores the GUI data, the unit flag and the row lists; the draw methods read
 * that stored data afresh on each call, so update has to run before a draw can show new values.
 * The selected module's index picks its records in the live data, its pair of serial drives and
 * its block of swath sections. draw chooses the panels from flags the owner sets, while colours
 * and readings come from the kind and value methods. With no data the panels drawn here still
 * appear, with fallback kinds and "--" for the readings.
 */
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

constexpr int kSwathGridRows = 6;
constexpr int kSwathGridColumns = 4;
constexpr int kSectionsPerModule = kSwathGridRows * kSwathGridColumns;
// Event codes, not array positions: module_event_active subtracts kLintrelFirstEventCode to find
// the slot. Either of these two turns the module's voltage red.
constexpr int kEventVoltageLow = 703;
constexpr int kEventVoltageHigh = 704;
constexpr uint8_t kPeriphNotCommunicating = 3;
// Serves as both the top of the "Comm:" row and the limit of the title's height (63 - 8 = 55), so
// moving the row keeps the title clear of it.
constexpr int kModuleCommRowY = 63;
constexpr RgbColor kLegendGreen{0.0353, 0.3922, 0.1294};
constexpr double kDiagramAcresPerHectare = 0.404685642;

// Rectangles in the panels' own coordinates, to be changed along with the layout they frame. {15,
// 42, 134, 24} spans the four cells of the first swath row (3 * 35 + 29 = 134), {85, 192, 64, 24}
// the last two cells of the sixth, and {173, 242, 126, 40} the Volt A and Draw A rows.
constexpr std::array<Rect, 11> kHighlightSetA = {{{15, 42, 134, 24},
                                                  {15, 102, 134, 24},
                                                  {15, 162, 134, 24},
                                                  {85, 192, 64, 24},
                                                  {173, 242, 126, 40},
                                                  {8, 227, 156, 50},
                                                  {475, 17, 46, 22},
                                                  {428, 49, 42, 25},
                                                  {373, 80, 152, 26},
                                                  {425, 111, 48, 26},
                                                  {373, 142, 152, 26}}};
// The counterpart of set A: swath rows two and four, the first two cells of row six, and the Volt
// B and Draw B rows at 288 and 308.
constexpr std::array<Rect, 8> kHighlightSetB = {{{15, 72, 134, 24},
                                                 {15, 132, 134, 24},
                                                 {15, 192, 64, 24},
                                                 {173, 288, 126, 40},
                                                 {376, 49, 42, 25},
                                                 {480, 49, 42, 25},
                                                 {373, 111, 48, 26},
                                                 {477, 111, 48, 26}}};

}  // namespace

// The rows are rebuilt last because rebuild_module_rows reads data_. Null data is accepted: it
// clears the row lists and drops the unit flag back to false.
void LintrelModuleDiagram::update(GuiData data) {
  data_ = data;
  metric_ = data && data->display_config().display_units == 1;
  rebuild_module_rows();
}

// Any position other than 1 yields the first module's rows, so the index cannot leave the array.
// The reference stays valid, but the next update changes its contents.
const std::vector<int>& LintrelModuleDiagram::rows_of_module(int position) const {
  return module_rows_[position == 1 ? 1 : 0];
}

// Both lists are cleared before the early returns, so missing data or a planter without row
// control leaves them empty instead of keeping old rows. Rows are appended in ascending order.
void LintrelModuleDiagram::rebuild_module_rows() {
  for (auto& rows : module_rows_) rows.clear();
  if (!data_ || !row_control_present(*data_)) return;
  const PlanterConfig& config = data_->config().config.config();
  const int num_rows = static_cast<int>(config.planter().num_rows());
  // Enabled drives take precedence: once there is one, rows are sorted by their drive section and
  // the swath layout is not looked at. The loop also stops at the end of the configured list,
  // which may be shorter than the row count.
  if (data_->live().drive_section_block.enabled_drives > 0) {
    const auto& sections = config.variable_rate().row_section();
    for (int row = 0; row < num_rows && row < sections.size(); ++row) {
      const int s = sections.Get(row);
      // Sections 0 to 5 split in threes and 6 to 9 in twos: section 4 gives 4 / 3 = 1, the second
      // module, and section 7 gives (7 - 6) / 2 = 0, the first. A section outside 0 to 9 puts the
      // row in neither list.
      if (s >= 0 && s <= 5) module_rows_[static_cast<std::size_t>(s / 3)].push_back(row);
      if (s >= 6 && s <= 9) module_rows_[static_cast<std::size_t>((s - 6) / 2)].push_back(row);
    }
    return;
  }
  // Without drives the rows depend on swath sections, so system mode 2 or a section count of zero
  // leaves both lists empty.
  if (data_->live().system_info.system_mode == 2 || data_->live().drive_control_status.swath_section_count == 0) {
    return;
  }
  const auto& sections = config.swath_control().row_swath_section();
  for (int row = 0; row < num_rows && row < sections.size(); ++row) {
    const int s = sections.Get(row);
    // Sections 0 to 26 go to the first module and 27 to 53 to the second; section 30 gives 30 / 27
    // = 1. The range check keeps the index at 0 or 1.
    if (s >= 0 && s <= 53) module_rows_[static_cast<std::size_t>(s / 27)].push_back(row);
  }
}

// The clamp lets the other methods index per-module records with selected_module_ without checking
// it again.
void LintrelModuleDiagram::set_selected_module(int module) {
  selected_module_ = std::clamp(module, 0, kLintrelModules - 1);
}

bool LintrelModuleDiagram::event_active(int code) const { return module_event_active(selected_module_, code); }

// Missing data, a module out of range and a code outside the known span all answer false, so
// callers may test events before checking data_. Only a stored state of exactly 1 counts as
// active.
bool LintrelModuleDiagram::module_event_active(int module, int code) const {
  if (!data_ || module < 0 || module >= kLintrelModules) return false;
  const int index = code - kLintrelFirstEventCode;
  if (index < 0 || index >= kLintrelEventCodes) return false;
  const GuiLintrelModule& record = data_->live().motion.modules[static_cast<std::size_t>(module)];
  return record.event_states[static_cast<std::size_t>(index)] == 1;
}

// True also implies that data_ is set, which module_value and other readers rely on when they
// dereference it after this test.
bool LintrelModuleDiagram::module_communicating() const {
  if (!data_) return false;
  const uint8_t state = data_->live().system_info.lnm[static_cast<std::size_t>(selected_module_)].periph_state;
  return state != 0 && state != kPeriphNotCommunicating;
}

void LintrelModuleDiagram::draw_swath_grid(cairo_t* cr) {
  cairo_save(cr);
  draw_diagram_status_box(cr, {8, 8, 156, 215}, 30, TextSpec{0, "Swath Control", nullptr}.translated(),
                          DiagramKind::kPanel);
  // Under hydraulic control the white "unset" outlines further down are left out.
  const bool hydraulic = data_ && data_->config().config.config().swath_control().control_style() ==
                                      veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE;
  for (int r = 0; r < kSwathGridRows; ++r) {
    // The wires form one trunk: each row's line ends at x = 156 and is joined upwards to the row
    // above, and only the first row runs on to 174, towards the module box.
    const double wire_y = 99 + 30 * r;
    if (r == 0) {
      draw_diagram_wire(cr, 18, wire_y, 174, wire_y);
    } else {
      draw_diagram_wire(cr, 18, wire_y, 156, wire_y);
      draw_diagram_wire(cr, 156, wire_y, 156, wire_y - 30);
    }
    for (int c = 0; c < kSwathGridColumns; ++c) {
      // Zero-based across modules: module 1, row 2, column 3 gives 24 + 8 + 3 = 35, and the cell
      // is labelled 36.
      const int section = kSectionsPerModule * selected_module_ + kSwathGridColumns * r + c;
      const Rect cell{15 + 35 * c, 42 + 30 * r, 29, 24};
      draw_diagram_status_box(cr, cell, cell.h, std::to_string(section + 1), swath_cell_kind(section));
      // The bound on section guards the status array, and a section beyond it gets no outline.
      const bool unset =
          data_ && section < kSwathStatusEntries &&
          data_->live().drive_control_status.swath_sections[static_cast<std::size_t>(section)].flag_c == 0;
      if (unset && !hydraulic) {
        set_diagram_source(cr, kDiagramWhite);
        cairo_set_line_width(cr, 2);
        // The outline is drawn straight through cairo, so kDiagramTop is added here, while the
        // status box above takes the cell without it.
        cairo_rectangle(cr, cell.x + 2, cell.y + kDiagramTop + 1, 27, 22);
        cairo_stroke(cr);
      }
    }
  }
  cairo_restore(cr);
}

// The box and both texts share one kind, so the text colour always suits the fill.
void LintrelModuleDiagram::draw_lift_switch(cairo_t* cr) {
  const DiagramKind kind = lift_switch_kind();
  draw_diagram_status_box(cr, {8, 227, 156, 50}, 25, TextSpec{0, "Lift Switch", nullptr}.translated(), kind);
  const GuiLintrelModule* module =
      data_ ? &data_->live().motion.modules[static_cast<std::size_t>(selected_module_)] : nullptr;
  // With no data the state reads "Lowered". The word does not depend on communication, whereas the
  // height percentage below does and stays "--" while the module is silent.
  const bool lifted = module != nullptr && lintrel_int(*module, kLnmLifted) == 1;
  const std::string state = TextSpec{0, lifted ? "Lifted" : "Lowered", nullptr}.translated();
  std::string value = "--";
  if (module != nullptr && module_communicating()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(lintrel_float(*module, kLnmHeight)));
    value = text;
  }
  draw_diagram_text(cr, {14, 307, 68, 16}, state, 16, 12, diagram_kind_text(kind));
  draw_diagram_text(cr, {92, 307, 68, 16}, value, 16, 12, diagram_kind_text(kind));
  draw_diagram_wire(cr, 170, 303, 165, 303);
}

void LintrelModuleDiagram::draw_module(cairo_t* cr) {
  const DiagramKind kind = module_kind();
  const std::string title =
      format_with_number(TextSpec{0, "Lintrel Ctl\nModule %d\nCAN", nullptr}, selected_module_ + 1);
  // The title keeps above the two rows.
  draw_diagram_status_box(cr, {173, 8, 126, 104}, kModuleCommRowY - 8, title, kind);
  draw_separator(cr, 169, 48, 169, 319);
  draw_label_value_row(cr, {173, kModuleCommRowY, 126, 20}, 54, TextSpec{0, "Comm:", nullptr}.translated(),
                       comm_quality(), kind, 2, 3);
  // module_value returns kGood or, for a silent module, "--" as kDisabled. The event colouring is
  // applied only while communicating, so the placeholder keeps its disabled look.
  DiagramValue volts = module_value(kLnmController12v, "%.1f", 1.0, "V");
  if (module_communicating()) {
    volts.kind =
        event_active(kEventVoltageLow) || event_active(kEventVoltageHigh) ? DiagramKind::kFailed : DiagramKind::kGood;
  }
  draw_label_value_row(cr, {173, 86, 126, 20}, 54, TextSpec{0, "Volt:", nullptr}.translated(), volts, kind, 2, 3);
}

// kinds[0] colours the box, and kinds[1] and kinds[2] the two motor rows.
void LintrelModuleDiagram::draw_serial_out(cairo_t* cr) {
  const std::array<DiagramKind, 3> kinds = serial_kinds();
  draw_diagram_status_box(cr, {8, 281, 156, 77}, 25, TextSpec{0, "Serial Out", nullptr}.translated(), kinds[0]);
  draw_separator(cr, 169, 319, 8, 319);
  for (int drive = 0; drive < 2; ++drive) {
    DiagramValue value{"--", " Pop", kinds[static_cast<std::size_t>(drive + 1)]};
    if (data_) {
      // Each module owns two consecutive serial entries: module 1 uses entries 2 and 3.
      const auto& serial =
          data_->live().drive_section_block.serial[static_cast<std::size_t>(2 * selected_module_ + drive)];
      // The constant is the number of hectares in an acre, so dividing turns a per-acre figure
      // into a per-hectare one: 30000 becomes about 74132. The text needs only data_, not a
      // communicating module.
      value.text = diagram_formatted(
          "%.0f", metric_ ? serial.reported_target / kDiagramAcresPerHectare : serial.reported_target);
    }
    const std::string label = format_with_number(TextSpec{0, "Mot. %d:", nullptr}, drive + 1);
    draw_label_value_row(cr, {8, 309 + 23 * drive, 156, 20}, 54, label, value, kinds[0], 1, 3);
  }
}

void LintrelModuleDiagram::draw_speed(cairo_t* cr) {
  draw_diagram_status_box(cr, {173, 116, 126, 97}, 22, TextSpec{0, "Speed", nullptr}.translated(), DiagramKind::kGood);
  draw_separator(cr, 169, 164, 173, 164);
  // Source 0 marks the GPS row and 1 the radar row; with no data it falls back to 0.
  const int primary = data_ ? static_cast<int>(data_->config().config.config().gps().primary_speed_source()) : 0;
  // The primary source's row gets a margin of 14, the marker's size, and the other row 3. A source
  // other than 0 or 1 gives both rows 14 and draws no marker.
  const int gps_margin = primary != 1 ? 14 : 3;
  const int radar_margin = primary != 0 ? 14 : 3;
  draw_label_value_row(cr, {173, 141, 126, 20}, 48, TextSpec{0, "GPS:", nullptr}.translated(), gps_speed(),
                       DiagramKind::kGood, 2, gps_margin);
  draw_label_value_row(cr, {173, 164, 126, 20}, 48, TextSpec{0, "Radar:", nullptr}.translated(), radar_speed(),
                       DiagramKind::kGood, 2, radar_margin);
  draw_label_value_row(cr, {173, 187, 126, 20}, 52, TextSpec{0, "Fwd Accel:", nullptr}.translated(),
                       forward_acceleration(), DiagramKind::kGood, 3, 3);
  if (primary == 1) draw_primary_marker(cr, 214, 218 - kDiagramTop, 14);
  if (primary == 0) draw_primary_marker(cr, 214, 195 - kDiagramTop, 14);
}

void LintrelModuleDiagram::draw_power(cairo_t* cr) {
  draw_diagram_status_box(cr, {173, 217, 126, 166}, 22, TextSpec{0, "Power Input", nullptr}.translated(),
                          DiagramKind::kGood);
  draw_separator(cr, 169, 300, 173, 300);
  // Labels and ys are matched by index with the positions in power_value, so a row added or moved
  // here has to change there too.
  const std::array<const char*, 6> labels = {
      "Volt A:", "Draw A:", "Volt B:", "Draw B:", "CAN GND to\nAUX GND:", "Sensor:"};
  const std::array<int, 6> ys = {242, 262, 288, 308, 334, 357};
  for (std::size_t row = 0; row < labels.size(); ++row) {
    draw_label_value_row(cr, {173, ys[row], 126, 20}, 62, TextSpec{0, labels[row], nullptr}.translated(),
                         power_value(static_cast<int>(row)), DiagramKind::kGood, 2, 3);
  }
}

// The filled background hides whatever lies beneath it, which is why draw paints the legend last.
void LintrelModuleDiagram::draw_legend(cairo_t* cr) {
  set_diagram_source(cr, kLegendGreen);
  cairo_rectangle(cr, 2, 316, 536, 161);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramWhite);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 2, 316, 536, 161);
  cairo_stroke(cr);
  struct LegendRow {
    DiagramKind kind;
    const char* sample;
    const char* text;
  };
  const std::array<LegendRow, 5> rows = {{
      {DiagramKind::kGood, "1", "Green:  Device working Correctly, communications are good"},
      {DiagramKind::kWarning, "2", "Yellow:  Device or a sub-component is not 100% functional."},
      {DiagramKind::kFailed, "3", "Red:  Device has failed, or is expected but not detected."},
      {DiagramKind::kUnexpected, "!", "White:  Unexpected.  Device is detected, but is not expected."},
      {DiagramKind::kDisabled, "5", "Black:  Disabled.  Row has been disabled in planter config."},
  }};
  // Five rows of 26 bring y from 318 to 448, where the primary marker's line goes; it ends at 474,
  // inside the frame's bottom edge at 477.
  int y = 318;
  for (const LegendRow& row : rows) {
    set_diagram_source(cr, diagram_kind_fill(row.kind));
    cairo_rectangle(cr, 8, y + 2, 22, 22);
    cairo_fill(cr);
    draw_diagram_text(cr, {8, y + 2, 22, 22}, row.sample, 16, 12, diagram_kind_text(row.kind));
    const TextArg text(TextSpec{0, row.text, nullptr});
    const Rect text_rect{38, y, 506, 26};
    draw_label_plain(cr, &text_rect, 0, &text, 16, 10, kDiagramBlack, kDiagramWhite);
    y += 26;
  }
  // The marker's y is passed less kDiagramTop, as in draw_speed, while the text beside it uses y
  // directly.
  draw_primary_marker(cr, 8, y + 2 - kDiagramTop, 22);
  const TextArg primary(TextSpec{0, "Primary: Primary Control Speed", nullptr});
  const Rect primary_rect{38, y, 506, 26};
  draw_label_plain(cr, &primary_rect, 0, &primary, 16, 10, kDiagramBlack, kDiagramWhite);
}

void LintrelModuleDiagram::draw_highlights(cairo_t* cr) {
  if (!highlight_a_ && !highlight_b_ && !timing_calibration_mode_ && !show_stability_help_) return;
  set_diagram_source(cr, kDiagramYellow);
  cairo_set_line_width(cr, 4);
  if (timing_calibration_mode_) cairo_rectangle(cr, 9, 59, 156, 215);
  if (show_stability_help_) cairo_rectangle(cr, 308, 348, 222, 93);
  // Shifts a panel rectangle to its place on the context and widens it: {15, 42, 134, 24} becomes
  // x 13, y 90, 140 by 30. The frames gather in one path that the single stroke at the end draws.
  const auto frame = [cr](const Rect& r) { cairo_rectangle(cr, r.x - 2, r.y + 48, r.w + 6, r.h + 6); };
  if (highlight_a_) std::for_each(kHighlightSetA.begin(), kHighlightSetA.end(), frame);
  if (highlight_b_) std::for_each(kHighlightSetB.begin(), kHighlightSetB.end(), frame);
  cairo_stroke(cr);
}

// Later calls paint over earlier ones: panels first, then the stability help, the highlights, and
// the legend on top.
void LintrelModuleDiagram::draw(cairo_t* cr) {
  cairo_save(cr);
  if (show_text_page_) {
    // The title is placed before the translate, so it keeps the caller's origin while the page
    // text moves. This branch returns early and needs its own cairo_restore to balance the save.
    const std::string title = format_with_number(TextArg("Lintrel Control Module %d"), selected_module_ + 1);
    draw_diagram_text(cr, {1, 51, 540, 55}, title, 18, 12, kDiagramWhite);
    cairo_translate(cr, 6, 111);
    draw_text_page(cr);
    cairo_restore(cr);
    return;
  }
  draw_swath_grid(cr);
  draw_lift_switch(cr);
  draw_serial_out(cr);
  // In timing calibration the timing panel takes the place of the module, speed, power and large
  // motor panels; the swath grid, lift switch and serial boxes stay.
  if (timing_calibration_mode_) {
    draw_timing_panel(cr);
  } else {
    draw_module(cr);
    draw_speed(cr);
    draw_power(cr);
    draw_large_motor_panel(cr);
  }
  if (show_stability_help_) draw_stability_help(cr);
  draw_highlights(cr);
  if (show_legend_) draw_legend(cr);
  cairo_restore(cr);
}

}  // namespace Gui
