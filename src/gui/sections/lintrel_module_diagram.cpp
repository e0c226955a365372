/*
 * Paints the status diagram of one selected Lintrel control module, turning live readings,
 * configuration and event states into coloured boxes and text. update() has to run first: it
 * stores the data, the unit choice and the row lists that the other methods read. Status methods
 * reduce these to a DiagramKind or a DiagramValue, and the draw methods place and colour the
 * result. draw() shows either the text page or the panels, with overlays painted last. Painters
 * differ in whether they add the 51-pixel title bar offset, so a rectangle made for one may not
 * suit another.
 */
#include "gui/sections/lintrel_module_diagram.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/row_rules.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/row_control_conditions.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

// The diagram sits below the 51-pixel title bar.
constexpr int kDiagramTop = 51;
// Six rows of four give 24 cells to a module, so module 1 begins at section 24, which is labelled
// 25.
constexpr int kSwathGridRows = 6;
constexpr int kSwathGridColumns = 4;
constexpr int kSectionsPerModule = kSwathGridRows * kSwathGridColumns;
constexpr int kDiagramRowsMax = 54;
constexpr int kDiagramDriveSlots = 6;
constexpr int kEventLiftNotResponding = 786;
constexpr int kEventHeightNotPresent = 736;
constexpr int kEventHeightUnexpected = 738;
constexpr int kEventUpdateFailure = 700;
constexpr int kEventModuleNotPresent = 701;
constexpr int kEventModuleConflict = 780;
constexpr int kEventVoltageLow = 703;
constexpr int kEventVoltageHigh = 704;
constexpr uint8_t kPeriphNotCommunicating = 3;
constexpr RgbColor kDiagramBlack{0, 0, 0};
constexpr RgbColor kDiagramWhite{1, 1, 1};
constexpr RgbColor kDiagramYellow{1, 1, 0};
constexpr RgbColor kLegendGreen{0.0353, 0.3922, 0.1294};
constexpr RgbColor kPrimaryBlue{0, 0, 0.7843};
constexpr RgbColor kDiagramGrey{0.5, 0.5, 0.5};
constexpr double kDiagramPi = 3.14159265358979;
// 3600 / 5280, the step from feet per second to miles per hour: a stored 44 becomes 30.0.
constexpr double kSpeedToMph = 0.6818182;
constexpr double kMilesToKm = 1.609344;
constexpr double kFeetToMetres = 0.3048;
constexpr double kLowAuxiliaryVolts = 10.5;
// One acre is this many hectares, so a per-acre figure is divided by it, not multiplied, to get
// the per-hectare one: 30000 becomes 74132.
constexpr double kAcresPerHectare = 0.404685642;
constexpr int kEventSpeedSource = 742;
constexpr int kEventRadarNotCalibrated = 784;
constexpr int kEventAccelOutOfRange = 745;
constexpr int kEventAuxVoltageLow = 710;
constexpr int kEventAuxVoltageHigh = 711;
constexpr int kEventGroundVoltageHigh = 712;
constexpr int kEventDrawAHigh = 714;
constexpr int kEventDrawBHigh = 716;

// Rectangles in diagram space that must follow the boxes they frame. The first three take in swath
// grid rows 0, 2 and 4; the fourth covers the right half of row 5, from column 2 at 15 + 2 * 35 =
// 85.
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
// Takes the places between those of set A: swath rows 1 and 3, the left half of row 5 and the
// second battery's two lines in the power box.
constexpr std::array<Rect, 8> kHighlightSetB = {{{15, 72, 134, 24},
                                                 {15, 132, 134, 24},
                                                 {15, 192, 64, 24},
                                                 {173, 288, 126, 40},
                                                 {376, 49, 42, 25},
                                                 {480, 49, 42, 25},
                                                 {373, 111, 48, 26},
                                                 {477, 111, 48, 26}}};

void set_diagram_source(cairo_t* cr, const RgbColor& color) { cairo_set_source_rgb(cr, color.red, color.green, color.blue); }

// Expects screen coordinates, so a caller holding a diagram rectangle adds kDiagramTop itself.
void draw_diagram_text(cairo_t* cr, const Rect& rect, const std::string& text, int font, int min_font,
                       const RgbColor& color) {
  const TextArg arg(text.c_str());
  draw_text_box_plain(cr, &rect, 0, &arg, nullptr, font, min_font, kDiagramBlack, color);
}

// A kind-coloured box with a black frame and its centred text.
void draw_diagram_status_box(cairo_t* cr, const Rect& box, int text_height, const std::string& text, DiagramKind kind) {
  // Fill and frame share the same outer edge: the two-pixel line runs one pixel inside the fill,
  // and cairo spreads it evenly to both sides.
  set_diagram_source(cr, diagram_kind_fill(kind));
  cairo_rectangle(cr, box.x + 1, box.y + kDiagramTop, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, box.x + 2, box.y + kDiagramTop + 1, box.w - 2, box.h - 2);
  cairo_stroke(cr);
  // The text gets at most text_height pixels from the top, which keeps a tall panel's title at its
  // head; a panel with no title passes 0.
  draw_diagram_text(cr, {box.x + 4, box.y + kDiagramTop + 2, box.w - 6, std::min(box.h - 3, text_height)}, text, 16,
                    12, diagram_kind_text(kind));
}

// Black, 3 pixels wide with square caps, in screen coordinates.
void draw_diagram_wire(cairo_t* cr, double x1, double y1, double x2, double y2) {
  // Colour, width and cap stay set in the cairo context after the call; the square cap lasts until
  // the enclosing cairo_restore().
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A label left-aligned beside its value box; row style 3 keeps a good
// value green, any other shows it white; style 1 greys a disabled value.
void draw_label_value_row(cairo_t* cr, const Rect& row, int label_width, const std::string& label,
                          const DiagramValue& value, DiagramKind label_kind, int row_style, int margin) {
  const TextArg label_text(label.c_str());
  // The margin shortens the label; draw_speed() passes 14 in place of 3 to leave room for the
  // primary marker between label and value.
  const Rect label_rect{row.x + 6, row.y + kDiagramTop, label_width - margin, 20};
  draw_label_plain(cr, &label_rect, 0, &label_text, 10, 10, kDiagramBlack, diagram_kind_text(label_kind));
  DiagramKind kind = value.kind;
  // An ordinary good value is shown black on white, so that green stays reserved for style 3 rows
  // such as the acceleration.
  if (kind == DiagramKind::kGood && row_style != 3) kind = DiagramKind::kUnexpected;
  RgbColor fill = diagram_kind_fill(kind);
  RgbColor text = diagram_kind_text(kind);
  if (row_style == 1 && kind == DiagramKind::kDisabled) {
    fill = kDiagramGrey;
    text = kDiagramBlack;
  }
  const Rect box{row.x + label_width + 9, row.y + kDiagramTop, row.w - label_width - 16, 20};
  set_diagram_source(cr, fill);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
  cairo_stroke(cr);
  draw_diagram_text(cr, box, value.text + value.unit, 16, 12, text);
}

// Black, 3 pixels wide, in diagram space.
void draw_separator(cairo_t* cr, int x1, int y1, int x2, int y2) {
  draw_diagram_wire(cr, x1 + 1, y1 + kDiagramTop, x2 + 1, y2 + kDiagramTop);
}

void draw_primary_marker(cairo_t* cr, int x, int y, int w) {
  const double radius = w / 2.0;
  const double cx = x + radius;
  const double cy = y + kDiagramTop + radius;
  set_diagram_source(cr, kPrimaryBlue);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kDiagramPi);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramWhite);
  // Painting a white disc one pixel smaller over the blue one leaves a thin blue ring.
  cairo_arc(cr, cx, cy, radius - 1, 0, 2 * kDiagramPi);
  cairo_fill(cr);
  draw_diagram_text(cr, {x, y + kDiagramTop, w, w}, "P", 16, 6, kDiagramBlack);
}

// A value cell: its own palette (yellow, red, grey for kinds 3, 4, 6,
// white for the others) with black centred text.
void draw_value_cell(cairo_t* cr, const Rect& cell, const std::string& text, DiagramKind kind) {
  // Good, unexpected and panel kinds all stay white, so only trouble or absence stands out in a
  // table of figures.
  RgbColor fill = kDiagramWhite;
  if (kind == DiagramKind::kWarning) fill = kDiagramYellow;
  if (kind == DiagramKind::kFailed) fill = {1, 0, 0};
  if (kind == DiagramKind::kDisabled) fill = kDiagramGrey;
  const Rect box{cell.x + 6, cell.y + 53, cell.w - 10, cell.h - 6};
  set_diagram_source(cr, fill);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
  cairo_stroke(cr);
  draw_diagram_text(cr, box, text, 16, 6, kDiagramBlack);
}

std::string formatted(const char* format, double value) { return format_with_number(TextArg(format), value); }

}  // namespace

// No default label, so a compiler can warn when a kind is added without a colour; the last return
// catches values outside the enum.
RgbColor diagram_kind_fill(DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kPanel:
      return {0.2588, 0.5686, 0.2078};
    case DiagramKind::kGood:
      return {0, 1, 0};
    case DiagramKind::kWarning:
      return {1, 1, 0};
    case DiagramKind::kFailed:
      return {1, 0, 0};
    case DiagramKind::kUnexpected:
      return {1, 1, 1};
    case DiagramKind::kDisabled:
      return {0, 0, 0};
  }
  return {0, 0, 0};
}

RgbColor diagram_kind_text(DiagramKind kind) {
  return kind == DiagramKind::kFailed || kind == DiagramKind::kDisabled ? kDiagramWhite : kDiagramBlack;
}

// Order matters: rebuild_module_rows() reads data_, so the new data must be stored first. Passing
// null empties the row lists and turns metric units off.
void LintrelModuleDiagram::update(GuiData data) {
  data_ = data;
  metric_ = data && data->display_config().display_units == 1;
  rebuild_module_rows();
}

// Every position other than 1 gives module 0's list. The reference stays good, but the next
// update() replaces what it holds.
const std::vector<int>& LintrelModuleDiagram::rows_of_module(int position) const {
  return module_rows_[position == 1 ? 1 : 0];
}

// Sorts planter row numbers into one list per module, using the variable rate sections when drives
// are enabled and the swath sections otherwise. Rows are added in rising order, and a row with no
// section or an unknown one is left out.
void LintrelModuleDiagram::rebuild_module_rows() {
  // Clearing comes first so that each early return leaves empty lists, not those of the previous
  // data.
  for (auto& rows : module_rows_) rows.clear();
  if (!data_ || !row_control_present(*data_)) return;
  const PlanterConfig& config = data_->config().config.config();
  const int num_rows = static_cast<int>(config.planter().num_rows());
  if (data_->live().manual_rate.enabled_drives > 0) {
    const auto& sections = config.variable_rate().row_section();
    for (int row = 0; row < num_rows && row < sections.size(); ++row) {
      const int s = sections.Get(row);
      // Sections 0 to 5 go three to a module, so 4 / 3 puts section 4 in module 1. Sections 6 to 9
      // go two to a module: (8 - 6) / 2 puts section 8 there as well.
      if (s >= 0 && s <= 5) module_rows_[static_cast<std::size_t>(s / 3)].push_back(row);
      if (s >= 6 && s <= 9) module_rows_[static_cast<std::size_t>((s - 6) / 2)].push_back(row);
    }
    // Stops here so the swath sections can't list the same rows a second time.
    return;
  }
  if (data_->live().system_info.system_mode == 2 || data_->live().drive_control_status.swath_section_count == 0) {
    return;
  }
  const auto& sections = config.swath_control().row_swath_section();
  for (int row = 0; row < num_rows && row < sections.size(); ++row) {
    const int s = sections.Get(row);
    // Twenty-seven sections to a module: 26 goes to module 0 and 27 to module 1. Anything outside
    // 0 to 53 would index past the two lists.
    if (s >= 0 && s <= 53) module_rows_[static_cast<std::size_t>(s / 27)].push_back(row);
  }
}

// The clamp is what lets the rest of the class use selected_module_ as an index without checking
// it.
void LintrelModuleDiagram::set_selected_module(int module) {
  selected_module_ = std::clamp(module, 0, kLintrelModules - 1);
}

bool LintrelModuleDiagram::event_active(int code) const { return module_event_active(selected_module_, code); }

// Unknown modules, codes outside the table and missing data all read as inactive, so callers can
// ask before checking data_.
bool LintrelModuleDiagram::module_event_active(int module, int code) const {
  if (!data_ || module < 0 || module >= kLintrelModules) return false;
  const int index = code - kLintrelFirstEventCode;
  if (index < 0 || index >= kLintrelEventCodes) return false;
  const GuiLintrelModule& record = data_->live().motion.modules[static_cast<std::size_t>(module)];
  return record.event_states[static_cast<std::size_t>(index)] == 1;
}

// A true result also proves that data_ is set, which module_value() and others rely on before
// reading the record.
bool LintrelModuleDiagram::module_communicating() const {
  if (!data_) return false;
  const uint8_t state = data_->live().system_info.lnm[static_cast<std::size_t>(selected_module_)].periph_state;
  return state != 0 && state != kPeriphNotCommunicating;
}

bool LintrelModuleDiagram::section_used(int section) const {
  if (!data_) return false;
  const veltrin::config::ConfigRef& ref = data_->config().config;
  const PlanterConfig& config = ref.config();
  const auto& planter = config.planter();
  // The limit is applied while the count is still unsigned, so a huge value can't turn negative in
  // the cast.
  const int rows = static_cast<int>(std::min<uint32_t>(planter.num_rows(), kDiagramRowsMax));
  for (int row = 0; row < rows && row < planter.row_active_size(); ++row) {
    if (planter.row_active(row) && veltrin::config::row_swath_section_index(ref, row) == section) return true;
  }
  return false;
}

// Compares what the section count expects with what flag_b detects, after ruling out sections with
// no active row and hydraulic control.
DiagramKind LintrelModuleDiagram::swath_cell_kind(int section) const {
  // With no data section_used() is false, so sections 0 to 53 turn black here and never reach the
  // kGood below.
  if (section <= kDiagramRowsMax - 1 && !section_used(section)) return DiagramKind::kDisabled;
  if (!data_ || section < 0 || section >= kSwathStatusEntries) return DiagramKind::kGood;
  const SwathSectionStatus& record = data_->live().drive_control_status;
  const auto style = data_->config().config.config().swath_control().control_style();
  if (style == veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE) return DiagramKind::kDisabled;
  // In the section layout a section's output is the section itself.
  const bool output_valid = section < record.swath_section_count;
  const bool detected = record.swath_sections[static_cast<std::size_t>(section)].flag_b != 0;
  // With a count of 16, a silent section 15 is red, a detected section 16 is white and a silent
  // section 16 is black.
  if (detected) return output_valid ? DiagramKind::kGood : DiagramKind::kUnexpected;
  return output_valid ? DiagramKind::kFailed : DiagramKind::kDisabled;
}

bool LintrelModuleDiagram::planter_has_drive() const {
  if (!data_) return false;
  const vr_drive_state_t& rates = data_->live().manual_rate;
  for (int slot = 0; slot < kDiagramDriveSlots && slot < static_cast<int>(rates.drive.size()); ++slot) {
    if (rates.drive[static_cast<std::size_t>(slot)].section_state != 0) return true;
  }
  return std::any_of(rates.serial.begin(), rates.serial.end(),
                     [](const vr_serial_drive_t& drive) { return drive.enabled == 1; });
}

// Events outrank configuration, and among them the order decides the colour: not responding, then
// height missing, then height unexpected.
DiagramKind LintrelModuleDiagram::lift_switch_kind() const {
  if (event_active(kEventLiftNotResponding)) return DiagramKind::kWarning;
  if (event_active(kEventHeightNotPresent)) return DiagramKind::kFailed;
  if (event_active(kEventHeightUnexpected)) return DiagramKind::kUnexpected;
  if (!data_) return DiagramKind::kDisabled;
  const auto& lift = data_->config().config.config().sensors().lift();
  const bool calibrated =
      lift.lowered_percentage() != 0 || lift.lifted_percentage() != 0 || lift.planting_percentage() != 0;
  return planter_has_drive() || calibrated ? DiagramKind::kGood : DiagramKind::kDisabled;
}

// Red from an update failure or a missing module outranks white from a conflict. With no event, a
// nonzero periph_state is enough for green.
DiagramKind LintrelModuleDiagram::module_kind() const {
  if (event_active(kEventUpdateFailure) || event_active(kEventModuleNotPresent)) return DiagramKind::kFailed;
  if (event_active(kEventModuleConflict)) return DiagramKind::kUnexpected;
  if (!data_) return DiagramKind::kDisabled;
  return data_->live().system_info.lnm[static_cast<std::size_t>(selected_module_)].periph_state != 0
             ? DiagramKind::kGood
             : DiagramKind::kDisabled;
}

// Draws the 24 sections of the selected module as a grid. In each row the wires come first and the
// cells are painted over them.
void LintrelModuleDiagram::draw_swath_grid(cairo_t* cr) {
  cairo_save(cr);
  draw_diagram_status_box(cr, {8, 8, 156, 215}, 30, TextSpec{0, "Swath Control", nullptr}.translated(), DiagramKind::kPanel);
  const bool hydraulic =
      data_ && data_->config().config.config().swath_control().control_style() ==
                   veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE;
  for (int r = 0; r < kSwathGridRows; ++r) {
    const double wire_y = 99 + 30 * r;
    if (r == 0) {
      // The top wire runs on to x = 174, where the module box begins; the lower rows stop at 156
      // and climb 30 pixels to the row above.
      draw_diagram_wire(cr, 18, wire_y, 174, wire_y);
    } else {
      draw_diagram_wire(cr, 18, wire_y, 156, wire_y);
      draw_diagram_wire(cr, 156, wire_y, 156, wire_y - 30);
    }
    for (int c = 0; c < kSwathGridColumns; ++c) {
      // Module 1, row 2, column 3 is section 24 + 8 + 3 = 35, labelled 36.
      const int section = kSectionsPerModule * selected_module_ + kSwathGridColumns * r + c;
      const Rect cell{15 + 35 * c, 42 + 30 * r, 29, 24};
      draw_diagram_status_box(cr, cell, cell.h, std::to_string(section + 1), swath_cell_kind(section));
      const bool unset = data_ && section < kSwathStatusEntries &&
                         data_->live().drive_control_status.swath_sections[static_cast<std::size_t>(section)].flag_c ==
                             0;
      // A flag_c of 0 gets a white frame, laid exactly over the box's black one, unless the
      // planter uses hydraulic control.
      if (unset && !hydraulic) {
        set_diagram_source(cr, kDiagramWhite);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, cell.x + 2, cell.y + kDiagramTop + 1, 27, 22);
        cairo_stroke(cr);
      }
    }
  }
  cairo_restore(cr);
}

void LintrelModuleDiagram::draw_lift_switch(cairo_t* cr) {
  const DiagramKind kind = lift_switch_kind();
  draw_diagram_status_box(cr, {8, 227, 156, 50}, 25, TextSpec{0, "Lift Switch", nullptr}.translated(), kind);
  const GuiLintrelModule* module =
      data_ ? &data_->live().motion.modules[static_cast<std::size_t>(selected_module_)] : nullptr;
  // Without data the box says "Lowered", because only a stored value of 1 counts as lifted.
  const bool lifted = module != nullptr && lintrel_int(*module, kLnmLifted) == 1;
  const std::string state = TextSpec{0, lifted ? "Lifted" : "Lowered", nullptr}.translated();
  std::string value = "--";
  // The height needs a module that is communicating, while the lifted state is taken from the
  // record either way.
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
  draw_diagram_status_box(cr, {173, 8, 126, 104}, 104, title, kind);
  // The vertical wire that the serial, speed and power branches join; they all start from x = 169,
  // so moving it means moving them too.
  draw_separator(cr, 169, 48, 169, 319);
  DiagramValue volts = module_value(kLnmController12v, "%.1f", 1.0, "V");
  if (module_communicating()) {
    volts.kind = event_active(kEventVoltageLow) || event_active(kEventVoltageHigh) ? DiagramKind::kFailed
                                                                                   : DiagramKind::kGood;
  }
  draw_label_value_row(cr, {173, 86, 126, 20}, 54, TextSpec{0, "Volt:", nullptr}.translated(), volts, kind, 2, 3);
}

// Common source for voltages, currents and speeds. kDisabled in the result is the sign that
// nothing was read; gps_speed(), radar_speed() and power_value() stop on it before they look at
// the record.
DiagramValue LintrelModuleDiagram::module_value(int position, const char* format, double factor,
                                                const char* unit) const {
  if (!module_communicating()) return {"--", "", DiagramKind::kDisabled};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const double value = static_cast<double>(lintrel_float(module, static_cast<LintrelPosition>(position))) * factor;
  return {formatted(format, value), unit, DiagramKind::kGood};
}

DiagramValue LintrelModuleDiagram::gps_speed() const {
  DiagramValue value = module_value(kLnmGpsVelocity, "%.1f", kSpeedToMph * (metric_ ? kMilesToKm : 1.0),
                                    metric_ ? " km/h" : " mph");
  // Going on would replace kDisabled with yellow and read the record without knowing that data_ is
  // set.
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const bool stable = lintrel_int(module, kLnmGpsStable) != 0;
  // Green needs a stable signal and no speed source event; losing either gives yellow.
  value.kind = !event_active(kEventSpeedSource) && stable ? DiagramKind::kGood : DiagramKind::kWarning;
  return value;
}

DiagramValue LintrelModuleDiagram::radar_speed() const {
  DiagramValue value = module_value(kLnmRadarVelocity, "%.1f", kSpeedToMph * (metric_ ? kMilesToKm : 1.0),
                                    metric_ ? " km/h" : " mph");
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const bool stable = lintrel_int(module, kLnmRadarStable) != 0;
  value.kind = stable && !event_active(kEventRadarNotCalibrated) ? DiagramKind::kGood : DiagramKind::kWarning;
  return value;
}

DiagramValue LintrelModuleDiagram::forward_acceleration() const {
  if (!module_communicating()) return {"--", "", DiagramKind::kDisabled};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  // The baseline is taken off first: 3.5 - 0.5 gives 3.0 ft/s^2, shown as 0.9 m/s^2 in metric.
  const double accel = static_cast<double>(lintrel_float(module, kLnmForwardAccel)) -
                       static_cast<double>(lintrel_float(module, kLnmBaselineAccel));
  // Starts as unexpected, which the row draws white, and stays so while the module is not
  // accelerating. Red for out of range outranks the green of acceleration.
  DiagramValue value{formatted("%.1f", accel * (metric_ ? kFeetToMetres : 1.0)), metric_ ? " m/s^2" : " ft/s^2",
                     DiagramKind::kUnexpected};
  if (event_active(kEventAccelOutOfRange)) {
    value.kind = DiagramKind::kFailed;
  } else if (lintrel_int(module, kLnmAccelerating) != 0) {
    value.kind = DiagramKind::kGood;
  }
  return value;
}

// Rows follow the labels in draw_power(): volts and amps of A, volts and amps of B, then the
// ground voltage.
DiagramValue LintrelModuleDiagram::power_value(int row) const {
  static constexpr std::array<LintrelPosition, 5> kPositions = {kLnmBatteryAVolts, kLnmBatteryAAmps, kLnmBatteryBVolts,
                                                                kLnmBatteryBAmps, kLnmAuxHarnessGnd};
  if (row < 0 || row >= static_cast<int>(kPositions.size())) return {"--", "", DiagramKind::kDisabled};
  const bool draw_row = row == 1 || row == 3;
  DiagramValue value = module_value(kPositions[static_cast<std::size_t>(row)], "%.1f", 1.0, draw_row ? "A" : "V");
  if (value.kind == DiagramKind::kDisabled) return value;
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const float reading = lintrel_float(module, kPositions[static_cast<std::size_t>(row)]);
  if (row == 0 || row == 2) {
    // One pair of voltage events serves both supplies, so either event turns both rows red. A
    // reading of 0 is red, 10.4 yellow and 10.5 good.
    if (event_active(kEventAuxVoltageLow) || event_active(kEventAuxVoltageHigh) || reading <= 0.0f) {
      value.kind = DiagramKind::kFailed;
    } else if (reading < kLowAuxiliaryVolts) {
      value.kind = DiagramKind::kWarning;
    }
  } else if (row == 1 || row == 3) {
    if (event_active(row == 1 ? kEventDrawAHigh : kEventDrawBHigh)) value.kind = DiagramKind::kFailed;
  } else if (event_active(kEventGroundVoltageHigh)) {
    value.kind = DiagramKind::kFailed;
  }
  return value;
}

// Returns the kinds for the box, the first drive and the second drive, in that order. The box
// can't be derived from the drives' kinds: with both drives good it is red in some entries and
// green in another.
std::array<DiagramKind, 3> LintrelModuleDiagram::serial_kinds() const {
  using K = DiagramKind;
  // By the drives' state and flag bits A B C D, as the index A*8 + B*4 + C*2 + D.
  static constexpr std::array<std::array<K, 3>, 16> kSerialTable = {{
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 0 0 0
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 0 0 1
      {K::kFailed, K::kGood, K::kGood},            // 0 0 1 0
      {K::kGood, K::kDisabled, K::kGood},          // 0 0 1 1
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 1 0 0
      {K::kPanel, K::kDisabled, K::kDisabled},     // 0 1 0 1
      {K::kGood, K::kFailed, K::kFailed},          // 0 1 1 0
      {K::kGood, K::kWarning, K::kGood},           // 0 1 1 1
      {K::kFailed, K::kGood, K::kGood},            // 1 0 0 0
      {K::kGood, K::kFailed, K::kFailed},          // 1 0 0 1
      {K::kFailed, K::kGood, K::kGood},            // 1 0 1 0
      {K::kGood, K::kFailed, K::kGood},            // 1 0 1 1
      {K::kGood, K::kGood, K::kDisabled},          // 1 1 0 0
      {K::kGood, K::kGood, K::kWarning},           // 1 1 0 1
      {K::kGood, K::kGood, K::kFailed},            // 1 1 1 0
      {K::kGood, K::kGood, K::kGood},              // 1 1 1 1
  }};
  if (!data_) return kSerialTable[0];
  const vr_drive_state_t& rates = data_->live().manual_rate;
  // Each module owns two neighbouring serial entries: module 1 has 2 and 3.
  const auto& first = rates.serial[static_cast<std::size_t>(2 * selected_module_)];
  const auto& second = rates.serial[static_cast<std::size_t>(2 * selected_module_ + 1)];
  // Any nonzero byte becomes 1, which keeps the index within 0 to 15.
  const auto bit = [](uint8_t value) { return value != 0 ? 1 : 0; };
  // First drive enabled but not detected, second enabled and detected: 8 + 0 + 2 + 1 = 11, which
  // gives a good box, a failed first drive and a good second.
  const int index = bit(first.enabled) * 8 + bit(first.detected) * 4 + bit(second.enabled) * 2 + bit(second.detected);
  return kSerialTable[static_cast<std::size_t>(index)];
}

DiagramKind LintrelModuleDiagram::serial_box_kind() const { return serial_kinds()[0]; }

DiagramKind LintrelModuleDiagram::serial_drive_kind(int drive) const {
  return serial_kinds()[drive == 2 ? 2 : 1];
}

void LintrelModuleDiagram::draw_serial_out(cairo_t* cr) {
  const std::array<DiagramKind, 3> kinds = serial_kinds();
  draw_diagram_status_box(cr, {8, 281, 156, 77}, 25, TextSpec{0, "Serial Out", nullptr}.translated(), kinds[0]);
  // Drawn after the box and before the rows, so the wire crosses the box but the first drive's
  // value box covers part of it.
  draw_separator(cr, 169, 319, 8, 319);
  for (int drive = 0; drive < 2; ++drive) {
    DiagramValue value{"--", " Pop", kinds[static_cast<std::size_t>(drive + 1)]};
    if (data_) {
      const auto& serial = data_->live().manual_rate.serial[static_cast<std::size_t>(2 * selected_module_ + drive)];
      value.text = formatted("%.0f", metric_ ? serial.reported_target / kAcresPerHectare : serial.reported_target);
    }
    const std::string label = format_with_number(TextSpec{0, "Mot. %d:", nullptr}, drive + 1);
    // Style 1 makes a disabled drive grey instead of black.
    draw_label_value_row(cr, {8, 309 + 23 * drive, 156, 20}, 54, label, value, kinds[0], 1, 3);
  }
}

void LintrelModuleDiagram::draw_speed(cairo_t* cr) {
  draw_diagram_status_box(cr, {173, 116, 126, 97}, 22, TextSpec{0, "Speed", nullptr}.translated(), DiagramKind::kGood);
  draw_separator(cr, 169, 164, 173, 164);
  const int primary =
      data_ ? static_cast<int>(data_->config().config.config().gps().primary_speed_source()) : 0;
  // The row that may hold the marker gets a narrower label: it ends at 213, the marker takes 214
  // to 228 and the value starts at 230. A source other than 0 or 1 narrows both labels but draws
  // no marker.
  const int gps_margin = primary != 1 ? 14 : 3;
  const int radar_margin = primary != 0 ? 14 : 3;
  draw_label_value_row(cr, {173, 141, 126, 20}, 48, TextSpec{0, "GPS:", nullptr}.translated(), gps_speed(),
                       DiagramKind::kGood, 2, gps_margin);
  draw_label_value_row(cr, {173, 164, 126, 20}, 48, TextSpec{0, "Radar:", nullptr}.translated(), radar_speed(),
                       DiagramKind::kGood, 2, radar_margin);
  draw_label_value_row(cr, {173, 187, 126, 20}, 52, TextSpec{0, "Fwd Accel:", nullptr}.translated(),
                       forward_acceleration(), DiagramKind::kGood, 3, 3);
  // draw_primary_marker() adds kDiagramTop, so the screen position has it taken off first. Source
  // 1 marks the radar row, source 0 the GPS row.
  if (primary == 1) draw_primary_marker(cr, 214, 218 - kDiagramTop, 14);
  if (primary == 0) draw_primary_marker(cr, 214, 195 - kDiagramTop, 14);
}

void LintrelModuleDiagram::draw_power(cairo_t* cr) {
  draw_diagram_status_box(cr, {173, 217, 126, 166}, 22, TextSpec{0, "Power Input", nullptr}.translated(),
                          DiagramKind::kGood);
  draw_separator(cr, 169, 300, 173, 300);
  const std::array<const char*, 5> labels = {"Volt A:", "Draw A:", "Volt B:", "Draw B:", "CAN GND to\nAUX GND:"};
  const std::array<int, 5> ys = {242, 262, 288, 308, 334};
  for (std::size_t row = 0; row < labels.size(); ++row) {
    draw_label_value_row(cr, {173, ys[row], 126, 20}, 62, TextSpec{0, labels[row], nullptr}.translated(),
                         power_value(static_cast<int>(row)), DiagramKind::kGood, 2, 3);
  }
}

// Works in screen coordinates and fills its area solidly, hiding whatever was drawn there; draw()
// therefore calls it last.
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
  // Frames the three table rows from Stability on: 297 + 51 = 348, and 3 * 31 = 93 pixels high.
  if (show_stability_help_) cairo_rectangle(cr, 308, 348, 222, 93);
  // Grows each rectangle to leave three pixels around the painted box: {15, 42, 134, 24} becomes
  // {13, 90, 140, 30}.
  const auto frame = [cr](const Rect& r) { cairo_rectangle(cr, r.x - 2, r.y + 48, r.w + 6, r.h + 6); };
  if (highlight_a_) std::for_each(kHighlightSetA.begin(), kHighlightSetA.end(), frame);
  if (highlight_b_) std::for_each(kHighlightSetB.begin(), kHighlightSetB.end(), frame);
  // The rectangles gather in one path, and this single stroke draws them all.
  cairo_stroke(cr);
}

// The text page replaces the whole diagram. Otherwise boxes are painted first and overlays after,
// since cairo simply paints over what is there.
void LintrelModuleDiagram::draw(cairo_t* cr) {
  cairo_save(cr);
  if (show_text_page_) {
    const std::string title = format_with_number(TextArg("Lintrel Control Module %d"), selected_module_ + 1);
    draw_diagram_text(cr, {1, 51, 540, 55}, title, 18, 12, kDiagramWhite);
    // draw_text_page() counts from this new origin; the title is drawn before the shift. The
    // restore below undoes it on this path, which returns early.
    cairo_translate(cr, 6, 111);
    draw_text_page(cr);
    cairo_restore(cr);
    return;
  }
  draw_swath_grid(cr);
  draw_lift_switch(cr);
  draw_serial_out(cr);
  // The timing panel takes the right-hand area, so the module, speed, power and motor boxes are
  // left out while it shows.
  if (timing_calibration_mode_) {
    draw_timing_panel(cr);
  } else {
    draw_module(cr);
    draw_speed(cr);
    draw_power(cr);
    draw_large_motor_panel(cr);
  }
  if (show_stability_help_) draw_stability_help(cr);
  // Frames go over the panels and the help, but under the legend.
  draw_highlights(cr);
  if (show_legend_) draw_legend(cr);
  cairo_restore(cr);
}

namespace {

// Motor events are numbered in runs of three. Each constant names the first, and the motor number
// is added to it: drive 1 not present is 755 + 1 = 756.
constexpr int kDiagramMotorEventPressureShortedLow = 746;
constexpr int kDiagramMotorEventPressureShortedHigh = 749;
constexpr int kDiagramMotorEventPressureUnexpected = 752;
constexpr int kDiagramMotorEventDriveNotPresent = 755;
constexpr int kDiagramMotorEventUnexpectedRotation = 758;
constexpr int kDiagramMotorEventUnresponsive = 764;
constexpr int kDiagramMotorEventPoorStability = 767;
constexpr int kDiagramMotorRows = 10;
constexpr int kDiagramSidedressMode = 2;
constexpr float kDiagramNoRateEvent = 6553.5f;
constexpr double kDiagramPsiToKpa = 6.8947625;
constexpr double kDiagramGallonsToLitres = 9.353957;
constexpr std::array<int, kDiagramMotorRows> kDiagramMotorRowYs = {80, 111, 142, 173, 204, 235, 266, 297, 328, 359};

}  // namespace

// Reads two facts from the drive slot, expected (section_state) and present (kVrTankFresh).
// Expected and absent is red, present but not expected is white, neither is black; only when both
// hold do the events get a say.
DiagramKind LintrelModuleDiagram::motor_status(int module, int motor) const {
  if (!data_ || module < 0 || module >= kLintrelModules || motor < 0 || motor >= kVrDrivesPerLintrel) {
    return DiagramKind::kDisabled;
  }
  // Module 1, motor 0 is slot 3. The factor 3 has to agree with kVrDrivesPerLintrel.
  const vr_drive_slot_t& slot = data_->live().manual_rate.drive[static_cast<std::size_t>(3 * module + motor)];
  const bool present = (slot.tank[0].status & kVrTankFresh) != 0;
  if (slot.section_state == 0) return present ? DiagramKind::kUnexpected : DiagramKind::kDisabled;
  if (!present) return DiagramKind::kFailed;
  if (module_event_active(module, kDiagramMotorEventDriveNotPresent + motor)) return DiagramKind::kFailed;
  if (module_event_active(module, kDiagramMotorEventUnexpectedRotation + motor)) return DiagramKind::kUnexpected;
  return DiagramKind::kGood;
}

void LintrelModuleDiagram::set_motor_highlight(int motor, bool on) {
  if (motor >= 0 && motor < static_cast<int>(motor_highlights_.size())) {
    motor_highlights_[static_cast<std::size_t>(motor)] = on;
  }
}

// Returns a temperature even when motor 0 is disabled; only the cell's colour changes to grey.
// Without data it returns dashes.
DiagramValue LintrelModuleDiagram::oil_temperature() const {
  const DiagramKind kind =
      motor_status(selected_module_, 0) == DiagramKind::kDisabled ? DiagramKind::kDisabled : DiagramKind::kPanel;
  if (!data_) return {"--", "", kind};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const double fahrenheit = static_cast<double>(lintrel_float(module, kLnmOilTemp));
  if (metric_) return {formatted("%.1f C", (fahrenheit - 32.0) * 5.0 / 9.0), "", kind};
  return {formatted("%.0f F", fahrenheit), "", kind};
}

// Gives the text and colour for one cell of the motor table. Units are converted here, so the
// painter needs only the finished text.
DiagramValue LintrelModuleDiagram::motor_value(int motor, int row) const {
  if (!data_ || motor < 0 || motor >= kVrDrivesPerLintrel || row < 0 || row >= kDiagramMotorRows) {
    return {"--", "", DiagramKind::kDisabled};
  }
  const DiagramKind status = motor_status(selected_module_, motor);
  // Only a disabled motor greys its cells. Other states show in the column's header box, and a
  // cell turns yellow or red for its own events.
  const DiagramKind plain = status == DiagramKind::kDisabled ? DiagramKind::kDisabled : DiagramKind::kGood;
  const vr_drive_slot_t& slot =
      data_->live().manual_rate.drive[static_cast<std::size_t>(3 * selected_module_ + motor)];
  const vr_drive_tank_t& tank = slot.tank[0];
  // Sidedress figures replace pressure and flow for motor 0 only; motors 1 and 2 keep reading
  // their drive slots.
  const bool sidedress_motor = motor == 0 && data_->live().system_info.system_mode == kDiagramSidedressMode;
  const GuiLiquidStatusRecord& sidedress = data_->live().sidedress_status;
  // Turns a family's first code into this motor's code on the selected module: 767 for motor 2
  // tests 769.
  const auto event = [this, motor](int first) { return event_active(first + motor); };
  const bool poor_stability = event(kDiagramMotorEventPoorStability);
  switch (row) {
    case 0: {
      DiagramKind kind = plain;
      if (event(kDiagramMotorEventPressureUnexpected)) {
        kind = DiagramKind::kUnexpected;
      } else if (event(kDiagramMotorEventPressureShortedLow) || event(kDiagramMotorEventPressureShortedHigh)) {
        kind = DiagramKind::kWarning;
      }
      if (sidedress_motor) {
        if (sidedress.pressure_present == 0) return {"--", "", DiagramKind::kDisabled};
        return {formatted("%.0f", sidedress.pressure * (metric_ ? kDiagramPsiToKpa : 1.0)), "", kind};
      }
      return {formatted("%.0f", tank.drive_value_3 * (metric_ ? kDiagramPsiToKpa : 1.0)), "", kind};
    }
    case 1:
      return {formatted("%.0f", slot.controller_value_3), "", plain};
    case 2: {
      DiagramKind kind = plain;
      // Unresponsive outranks unexpected rotation. Here the rotation event is yellow, although
      // motor_status() shows the same event as white.
      if (event(kDiagramMotorEventUnresponsive)) {
        kind = DiagramKind::kFailed;
      } else if (event(kDiagramMotorEventUnexpectedRotation)) {
        kind = DiagramKind::kWarning;
      }
      if (sidedress_motor) {
        if (sidedress.flow_present == 0) return {"--", "", DiagramKind::kFailed};
        return {formatted("%.1f", sidedress.flow * (metric_ ? kDiagramGallonsToLitres : 1.0)), "", kind};
      }
      return {formatted("%.1f", tank.drive_value_1), "", kind};
    }
    case 3: {
      // Only these two section states react to the liquid rate status; being nonzero, they also
      // mean that the motor isn't disabled.
      const bool liquid_drive = slot.section_state == 2 || slot.section_state == 3;
      const DiagramKind kind =
          liquid_drive && data_->live().liquid_status.rate_status == 1 ? DiagramKind::kWarning : plain;
      return {formatted("%.1f", tank.drive_value_2), "", kind};
    }
    case 4:
      return {formatted("%.0f", tank.rate), "", plain};
    case 5:
      return {formatted("%.0f", tank.reported_target), "", plain};
    case 6:
      // Tested before conversion: in metres the marker would be about 1997.5 and pass for a real
      // distance.
      if (slot.report_value == kDiagramNoRateEvent) return {"--", "", plain};
      return {formatted("%.1f", slot.report_value * (metric_ ? kFeetToMetres : 1.0)), "", plain};
    case 7:
      // Shown times 100, so 0.07 reads "7.0". The poor stability event colours this row and the
      // two after it together.
      return {formatted("%.1f", tank.drive_value_4 * 100.0), "", poor_stability ? DiagramKind::kWarning : plain};
    case 8:
      return {formatted("%.0f", slot.controller_value_1), "", poor_stability ? DiagramKind::kWarning : plain};
    default:
      return {formatted("%.0f", slot.controller_value_2), "", poor_stability ? DiagramKind::kWarning : plain};
  }
}

// Shows the motors of all modules at once and so ignores selected_module_. It isn't part of
// draw(), and it saves and restores the cairo state itself.
void LintrelModuleDiagram::draw_small_motor_panel(cairo_t* cr) {
  cairo_save(cr);
  draw_diagram_status_box(cr, {8, 8, 222, 115}, 0, "", DiagramKind::kPanel);
  draw_diagram_text(cr, {16, 8 + kDiagramTop, 110, 38}, TextSpec{0, "Motor Drives", nullptr}.translated(), 16, 12,
                    kDiagramWhite);
  if (data_) {
    for (int i = 0; i < kLintrelModules * kVrDrivesPerLintrel; ++i) {
      const Rect box{64 + 52 * (i % 3), 46 + 38 * (i / 3), 52, 34};
      draw_diagram_status_box(cr, box, 34, format_with_number(TextArg("#%d"), i + 1), motor_status(i / 3, i % 3));
    }
  }
  set_diagram_source(cr, kDiagramWhite);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < static_cast<int>(motor_highlights_.size()); ++i) {
    if (!motor_highlights_[static_cast<std::size_t>(i)]) continue;
    // The rectangle goes straight to cairo, so it carries the shift of 1 and 51 that the status
    // box painter adds: 64 becomes 65 and 46 becomes 97.
    cairo_rectangle(cr, 65 + 52 * (i % 3), 97 + 38 * (i / 3), 52, 34);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void LintrelModuleDiagram::draw_large_motor_panel(cairo_t* cr) {
  draw_diagram_status_box(cr, {307, 8, 222, 386}, 0, "", DiagramKind::kPanel);
  draw_diagram_text(cr, {315, 8 + kDiagramTop, 110, 38}, TextSpec{0, "Motor Drives", nullptr}.translated(), 16, 12,
                    kDiagramWhite);
  draw_diagram_text(cr, {432, 14 + kDiagramTop, 40, 28}, TextSpec{0, "Temp:", nullptr}.translated(), 16, 10,
                    kDiagramWhite);
  const DiagramValue temperature = oil_temperature();
  draw_value_cell(cr, {472, 14, 52, 28}, temperature.text, temperature.kind);
  // The kPa and metre labels switch on metric_ together with the values in rows 0 and 6.
  const std::array<const char*, kDiagramMotorRows> labels = {
      metric_ ? "kPa" : "PSI", "PWM (%)", "Act RPM",   "Cmd RPM",  "Cmd Pop",
      "Next Pop",              metric_ ? "Dist. (m)" : "Dist. (ft)", "Stability", "Avg. Err", "Abs. Err"};
  for (int row = 0; row < kDiagramMotorRows; ++row) {
    draw_diagram_text(cr, {310, kDiagramMotorRowYs[static_cast<std::size_t>(row)] + kDiagramTop, 63, 26},
                      TextSpec{0, labels[static_cast<std::size_t>(row)], nullptr}.translated(), 14, 9, kDiagramWhite);
  }
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    const int x = 373 + 50 * p;
    // Motor numbers run on across modules: the second column of module 1 is 3 + 1 + 1 = #5.
    draw_diagram_status_box(cr, {x, 46, 52, 342}, 34,
                            format_with_number(TextArg("#%d"), 3 * selected_module_ + p + 1),
                            motor_status(selected_module_, p));
    for (int row = 0; row < kDiagramMotorRows; ++row) {
      const DiagramValue value = motor_value(p, row);
      draw_value_cell(cr, {x, kDiagramMotorRowYs[static_cast<std::size_t>(row)], 52, 26}, value.text, value.kind);
    }
  }
}

namespace {

constexpr RgbColor kTimingPanelGreen{0.2588, 0.5686, 0.2078};
// With a 21-pixel step from 224, a thirteenth row would start at 476, below the panel's edge at
// 475.
constexpr int kTimingRowsShown = 12;

void draw_timing_cell(cairo_t* cr, int x, int y, int w, const std::string& text) {
  draw_diagram_text(cr, {x, y, w, 20}, text, 16, 10, kDiagramWhite);
}

std::string timing_text(double value) { return value < 0 ? "--" : formatted("%.3f", value); }

void draw_framed_panel(cairo_t* cr, const Rect& rect) {
  set_diagram_source(cr, kTimingPanelGreen);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 2);
  // cairo_fill() clears the path, so the frame needs a rectangle of its own, one pixel in to keep
  // the line inside the panel.
  cairo_rectangle(cr, rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2);
  cairo_stroke(cr);
}

}  // namespace

// Works in screen coordinates throughout. The upper part holds summary delays, the lower part one
// line per row of the selected module.
void LintrelModuleDiagram::draw_timing_panel(cairo_t* cr) {
  draw_framed_panel(cr, {173, 55, 364, 420});
  draw_timing_cell(cr, 267, 56, 84, "Start");
  draw_timing_cell(cr, 356, 56, 84, "Stop");
  draw_timing_cell(cr, 445, 56, 84, "Variation");
  draw_timing_cell(cr, 178, 77, 84, "Run-Cal");
  draw_timing_cell(cr, 178, 98, 84, "Auto-Cal");
  if (data_) {
    const auto& swath = data_->config().config.config().swath_control();
    draw_timing_cell(cr, 267, 77, 84, timing_text(swath.start_delay_recommendation()));
    draw_timing_cell(cr, 356, 77, 84, timing_text(swath.stop_delay_recommendation()));
    draw_timing_cell(cr, 445, 77, 84, timing_text(swath.stop_delay_variation_recommendation()));
    const SwathClutchCalStatus& cal = data_->live().swath_clutch_calibration;
    draw_timing_cell(cr, 267, 98, 84, formatted("%.3f", cal.field_start_delay));
    draw_timing_cell(cr, 356, 98, 84, formatted("%.3f", cal.field_stop_delay));
  }
  draw_timing_cell(cr, 445, 98, 84, "--");
  draw_timing_cell(cr, 249, 140, 279, "Measured Timings");
  draw_timing_cell(cr, 249, 161, 137, "10 Cycle");
  draw_timing_cell(cr, 391, 161, 137, "50 Cycle");
  draw_timing_cell(cr, 178, 182, 66, "Row");
  const std::array<const char*, 4> heads = {"Start", "Stop", "Start", "Stop"};
  const std::array<int, 4> xs = {249, 320, 391, 462};
  for (std::size_t c = 0; c < heads.size(); ++c) draw_timing_cell(cr, xs[c], 182, 66, heads[c]);
  if (!data_) return;
  const std::vector<int>& rows = rows_of_module(selected_module_);
  const auto& cal_rows = data_->live().swath_clutch_calibration.rows;
  int y = 224;
  for (int n = 0; n < kTimingRowsShown; ++n) {
    // The offset picks the first row shown. If negative, the cast makes it huge and the loop ends
    // at once.
    const std::size_t at = static_cast<std::size_t>(timing_row_offset_ + n);
    if (at >= rows.size()) break;
    const int row = rows[at];
    // Rows without a calibration entry are passed over with no gap, though each still uses one of
    // the twelve turns.
    if (row < 0 || row >= static_cast<int>(cal_rows.size())) continue;
    const SwathClutchCalRowStatus& timing = cal_rows[static_cast<std::size_t>(row)];
    draw_timing_cell(cr, 178, y, 66, std::to_string(row + 1));
    const std::array<float, 4> values = {timing.start_delay_10, timing.stop_delay_10, timing.start_delay_50,
                                         timing.stop_delay_50};
    for (std::size_t c = 0; c < values.size(); ++c) draw_timing_cell(cr, xs[c], y, 66, formatted("%.3f", values[c]));
    y += 21;
  }
}

void LintrelModuleDiagram::draw_stability_help(cairo_t* cr) {
  draw_framed_panel(cr, {9, 183, 294, 290});
  // The ranges are fixed text and drive nothing: cell colours come from the poor stability event,
  // not from these limits.
  const TextArg text(
      "Stability  : Stability of Motor Speed\n                :   0 to   10  Good\n                : 10 to   50  "
      "Moderate\n                : 50 to 260  Poor\n\nAvg. Err. : Average Error of Motor Speed\n                : "
      "-130 to  -60  Poor\n                :   -60 to  -15  Moderate\n                :   -15 to   15  Good\n     "
      "           :    15 to   60  Moderate\n                :    60 to 130  Poor\n\nAbs. Err. : Absolute Error of "
      "Motor Speed\n                :     0 to     70  Good\n                :   70 to   500  Moderate\n          "
      "      : 500 to 2600  Poor");
  const Rect rect{12, 183, 289, 290};
  draw_label_plain(cr, &rect, 0, &text, 14, 8, kDiagramBlack, kDiagramWhite);
}

namespace {

constexpr int kTextPageLine = 20;
constexpr int kTextPageSwathColumns = 32;

void text_page_cell(cairo_t* cr, int x, int y, int w, const std::string& text) {
  const TextArg arg(text.c_str());
  const Rect rect{x, y, w, kTextPageLine};
  draw_label_plain(cr, &rect, 0, &arg, 14, 8, kDiagramBlack, kDiagramWhite);
}

std::string text_page_line(const char* format, double value) { return formatted(format, value); }

}  // namespace

std::vector<std::string> LintrelModuleDiagram::text_page_lines() const {
  if (!data_) return {};
  const GuiLintrelModule& module = data_->live().motion.modules[static_cast<std::size_t>(selected_module_)];
  const auto value = [&module](LintrelPosition position) {
    return static_cast<double>(lintrel_float(module, position));
  };
  // Guards only the voltages; the lines after them show the last stored values even from a silent
  // module.
  const bool talking = module_communicating();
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
  const auto& drives = data_->live().manual_rate.drive;
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    const std::string format = "oil_pressure" + std::to_string(p + 1) + " = %0.1f";
    lines.push_back(text_page_line(format.c_str(),
                                   drives[static_cast<std::size_t>(3 * selected_module_ + p)].tank[0].drive_value_3));
  }
  return lines;
}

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
  const auto& drives = data_->live().manual_rate.drive;
  for (int p = 0; p < kVrDrivesPerLintrel; ++p) {
    const int index = 3 * selected_module_ + p;
    const vr_drive_slot_t& slot = drives[static_cast<std::size_t>(index)];
    // Skipped motors keep their place: motor 2 stays at y = 181 even if the two before it are
    // absent.
    if (slot.section_state == 0) continue;
    const vr_drive_tank_t& tank = slot.tank[0];
    const int y = 141 + kTextPageLine * p;
    // Ten cells for ten headings, matched by position. status_value_1 is cut to its low 16 bits
    // and printed without a sign.
    const std::array<std::string, 10> cells = {
        std::to_string(index),
        std::to_string(static_cast<uint16_t>(tank.status_value_1)),
        formatted("%0.0f", tank.rate),
        formatted("%0.0f", tank.reported_target),
        formatted("%0.0f", slot.report_value),
        std::to_string((tank.status & kVrTankDetected) != 0 ? 1 : 0),
        std::to_string((tank.status & kVrTankFresh) != 0 ? 1 : 0),
        std::to_string(slot.controller_state),
        formatted("%0.1f%%", slot.controller_value_3),
        formatted("%0.1f", tank.drive_value_1)};
    for (std::size_t c = 0; c < cells.size(); ++c) text_page_cell(cr, 52 * static_cast<int>(c), y, 52, cells[c]);
    const std::array<std::string, 4> stats = {std::to_string(index), formatted("%0.2f", tank.drive_value_4),
                                              formatted("%0.0f", slot.controller_value_1),
                                              formatted("%0.0f", slot.controller_value_2)};
    for (std::size_t c = 0; c < stats.size(); ++c) {
      // With p = 1 the second table's line is at 161 + 40 + 40 = 241.
      text_page_cell(cr, 250 + 64 * static_cast<int>(c), y + 2 * kTextPageLine + 40, 64, stats[c]);
    }
  }
  // 4. Swath sections: index, present, commanded and state.
  const SwathSectionStatus& swath = data_->live().drive_control_status;
  // The clamp turns a negative count into no columns and cuts a large one at 32.
  const int sections = std::clamp(swath.swath_section_count, 0, kTextPageSwathColumns);
  const std::array<const char*, 4> labels = {"Swath", "Prsnt", "Cmnd", "State"};
  const int swath_y = 286;
  for (int r = 0; r < 4; ++r) {
    text_page_cell(cr, 0, swath_y + 15 * r, 46, labels[static_cast<std::size_t>(r)]);
    for (int d = 0; d < sections; ++d) {
      const SwathSectionFlags& flags = swath.swath_sections[static_cast<std::size_t>(d)];
      // Row 0 keeps the section number, counted from 0; the other rows replace it with a flag.
      std::string text = std::to_string(d);
      if (r == 1) text = flags.flag_b != 0 ? "1" : "0";
      if (r == 2) text = flags.active_count == 1 ? "1" : "0";
      // Inverted, so "1" marks a flag_c other than 1; a flag_c of 0 is also what gets the white
      // frame in draw_swath_grid().
      if (r == 3) text = flags.flag_c == 1 ? "0" : "1";
      text_page_cell(cr, 46 + 15 * d, swath_y + 15 * r, 15, text);
    }
  }
  // 5. The cab switches.
  const auto& switches = data_->live().cab_switches.switch_state;
  std::string marks = "Switches:  ";
  for (int k = 0; k < kCabSwitchCount; ++k) {
    const uint32_t state = switches[static_cast<std::size_t>(k)];
    const bool ends = k == 0 || k == kCabSwitchCount - 1;
    // An end switch is either "^" or "v"; a switch in between can also show "-" when its state is
    // neither on nor off.
    marks += state == kCabSwitchOn ? "^ " : (ends || state == kCabSwitchOff ? "v " : "- ");
  }
  text_page_cell(cr, 0, swath_y + 60, 400, marks);
}

}  // namespace Gui
