// The harness picture of the Lintrel module diagram: the wiring of one
// Tessik connector's two branches, drawn from the connector slot's state,
// the rows' outputs and the rows' sensor status.
#include <algorithm>
#include <array>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/planter/planter_row_map.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

constexpr int kHarnessPositionCount = 16;
constexpr int kHarnessBusStartX = 104;
constexpr int kHarnessRowsMax = 54;
constexpr int kHarnessNothing = -1;
constexpr uint8_t kHarnessRowPresent = 1;
constexpr uint8_t kHarnessSidedressMode = 2;
constexpr uint8_t kHarnessTestStandMode = 4;
constexpr RgbColor kHarnessBlack{0, 0, 0};
constexpr RgbColor kHarnessWhite{1, 1, 1};
constexpr RgbColor kHarnessRed{1, 0, 0};
constexpr RgbColor kHarnessYellow{1, 1, 0};
constexpr RgbColor kHarnessGreen{0, 1, 0};
constexpr RgbColor kHarnessGrey{0.5, 0.5, 0.5};
constexpr RgbColor kHarnessFrameGreen{0.0549, 0.5569, 0.1922};
// Index 0 is the upper branch and 1 the lower, laid out as mirror images: sensor cells outermost,
// strip cells next, the bus lines innermost.
constexpr std::array<int, 2> kHarnessBusY = {65, 85};
constexpr std::array<int, 2> kHarnessSensorY = {1, 126};
constexpr std::array<int, 2> kHarnessStripY = {31, 96};
constexpr std::array<char, 6> kHarnessSensorLetters = {'P', 'V', 'L', 'W', 'R', 'F'};

// Each position takes 416 / 16 = 26 pixels, and the 23-pixel cell is centred in it with an integer
// margin of 1. Position 0 therefore starts at 113 and position 15 at 503.
int harness_cell_x(int position) {
  return 112 + 416 * position / kHarnessPositionCount + (416 / kHarnessPositionCount - 23) / 2;
}

bool harness_special(int entry) { return entry <= -2 && entry >= -4; }

void harness_source(cairo_t* cr, const RgbColor& color) { cairo_set_source_rgb(cr, color.red, color.green, color.blue); }

void harness_line(cairo_t* cr, const RgbColor& color, double x1, double y1, double x2, double y2) {
  harness_source(cr, color);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// The stroke is centred on its path, so the path is inset by half the frame width to keep the
// frame within the box. A frame of 3 on a 23 x 22 box strokes a 20 x 19 rectangle inset by 1.5.
void harness_box(cairo_t* cr, const Rect& box, const RgbColor& fill, const RgbColor& frame, int frame_width) {
  harness_source(cr, fill);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
  harness_source(cr, frame);
  cairo_set_line_width(cr, frame_width);
  const double inset = frame_width / 2.0;
  cairo_rectangle(cr, box.x + inset, box.y + inset, box.w - frame_width, box.h - frame_width);
  cairo_stroke(cr);
}

void harness_text(cairo_t* cr, const Rect& box, const std::string& text, int font, const RgbColor& color) {
  const TextArg arg(text.c_str());
  // The font size is also passed as the minimum size, so the text gets no room to shrink; callers
  // choose a size that fits.
  draw_text_box_plain(cr, &box, 0, &arg, nullptr, font, font, kHarnessBlack, color);
}

// Tells whether a strip cell's fill, red or black, needs white text. It compares exact colours, so
// a darker red would not match.
bool harness_red_text(const RgbColor& fill) { return fill == kHarnessRed || fill == kHarnessBlack; }

}  // namespace

// A row outside the highlight table is ignored. States 1, 2 and 4 give the row's strip cell a wide
// coloured frame; any other value draws the plain one.
void LintrelModuleDiagram::set_row_highlight(int row, int state) {
  if (row >= 0 && row < static_cast<int>(row_highlights_.size())) row_highlights_[static_cast<std::size_t>(row)] = state;
}

// Reads data_ without a check, so callers must first know that data is present. A row beyond the
// configured list counts as inactive.
bool LintrelModuleDiagram::row_active(int row) const {
  const auto& planter = data_->config().config.config().planter();
  return row >= 0 && row < planter.row_active_size() && planter.row_active(row);
}

// Maps each of the connector's two branches of 16 pins to a zero-based row, or kHarnessNothing
// where no row is wired. A bad harness index, absent data, an unseen or updating slot, and the
// sidedress and test stand modes all give an empty map, which is drawn as unconnected.
std::array<std::array<int, 16>, 2> LintrelModuleDiagram::harness_entries(int harness) const {
  std::array<std::array<int, 16>, 2> entries{};
  for (auto& branch : entries) branch.fill(kHarnessNothing);
  if (!data_ || harness < 0 || harness >= kTkSlots) return entries;
  const system_info_data& info = data_->live().system_info;
  const TkSlotEntry& slot = info.tk_slots[static_cast<std::size_t>(harness)];
  if (slot.seen == 0 || slot.periph_state == PERIPH_UPDATING ||
      info.system_mode == kHarnessSidedressMode || info.system_mode == kHarnessTestStandMode) {
    return entries;
  }
  // A row's output is its branch (connector x 2 + half) times 16 plus its pin.
  const PlanterConfig& config = data_->config().config.config();
  for (int row = 0; row < kHarnessRowsMax; ++row) {
    const int output = veltrin::config::row_connector_output(config, row);
    // For harness 1, output 37 is 37 / 16 - 2 = branch 0 and 37 % 16 = pin 5; output 70 gives
    // branch 2 and belongs to another connector.
    const int branch = output / kHarnessPositionCount - 2 * harness;
    // The sign of the output needs its own test: integer division rounds -1 / 16 to 0, which would
    // pass as branch 0 of harness 0 and then index with a negative remainder.
    if (output < 0 || branch < 0 || branch > 1) continue;
    int& entry = entries[static_cast<std::size_t>(branch)][static_cast<std::size_t>(output % kHarnessPositionCount)];
    // If two rows claim the same pin, the lower row keeps it.
    if (entry == kHarnessNothing) entry = row;
  }
  return entries;
}

void LintrelModuleDiagram::draw_harness(cairo_t* cr, const Rect& rect, int harness) {
  if (harness < 0 || harness >= kTkSlots) return;
  cairo_save(cr);
  // The picture's own coordinates start at x 24, the connector box's left edge, so this shift puts
  // that edge at rect.x. The save and restore around it keep the shift from reaching later
  // painters.
  cairo_translate(cr, rect.x - 24, rect.y);
  const std::array<std::array<int, 16>, 2> entries = harness_entries(harness);
  for (int branch = 0; branch < 2; ++branch) {
    draw_harness_branch(cr, harness, branch, entries[static_cast<std::size_t>(branch)]);
  }
  draw_harness_connector(cr, harness, entries);
  cairo_restore(cr);
}

// Paints one branch from the outside in, and the order matters, since later boxes cover the wires
// drawn before them. Without data, info is null, but num_rows is then 0 and the entries are empty,
// so the paths that read info or call row_active are not taken. Keep those range tests ahead of
// any new read.
void LintrelModuleDiagram::draw_harness_branch(cairo_t* cr, int harness, int branch,
                                               const std::array<int, 16>& entries) {
  const std::size_t b = static_cast<std::size_t>(branch);
  const int bus_y = kHarnessBusY[b];
  const system_info_data* info = data_ ? &data_->live().system_info : nullptr;
  const int num_rows = data_ ? static_cast<int>(data_->config().config.config().planter().num_rows()) : 0;
  const TkSlotEntry* slot = info ? &info->tk_slots[static_cast<std::size_t>(harness)] : nullptr;
  const bool present = slot != nullptr && slot->seen != 0;
  // The connector reports no diagnostics mode or harness flag of its own.
  const bool diagnostics_mode = false;
  const bool harness_flag = false;
  const uint8_t state = slot ? slot->periph_state : 0;
  const uint8_t detail = slot ? slot->comm_quality : 0;

  // 1. Sensor cells; the first one connects its position and every later one.
  int connected_from = kHarnessPositionCount;
  const bool sensors_shown = show_harness_sensor_cells_ && present &&
                             info->system_mode != kHarnessSidedressMode;
  for (int k = 0; sensors_shown && k < kHarnessPositionCount; ++k) {
    const int entry = entries[static_cast<std::size_t>(k)];
    const bool marker = entry == -3 || entry == -4;
    // The entry must lie within both the configured rows and the live row table before the table
    // is read.
    const bool row_present = entry >= 0 && entry < num_rows && entry < kSystemInfoRows &&
                             info->rows[static_cast<std::size_t>(entry)].row_presence == kHarnessRowPresent;
    if (!marker && !row_present) continue;
    // Keeps the first position with a sensor cell. If that is 3, strip positions 3 to 15 all count
    // as connected below, even those without a row.
    connected_from = std::min(connected_from, k);
    const int x = harness_cell_x(k);
    const int y = kHarnessSensorY[b];
    // The wire runs from the cell's centre to the bus, crossing the strip cell's place; the sensor
    // box covers its near end and the strip cell, painted later, covers the middle.
    harness_line(cr, kHarnessWhite, x + 12, y + 11, x + 12, bus_y);
    RgbColor fill = kHarnessWhite;
    std::string text = "!";
    if (!marker) {
      const RowInfo& row = info->rows[static_cast<std::size_t>(entry)];
      if (!row_active(entry)) {
        fill = kHarnessBlack;
      } else {
        const auto& load = data_->config().config.config().sensors().load();
        // The brightness follows the row's load sensor setting; a row beyond that list is drawn
        // dim. The hue comes from the alert level alone.
        const bool bright = entry < load.row_size() && load.row(entry).enabled();
        const uint8_t sensor_state = row.alert_level;
        // As diagnostics_mode is false here, levels 5 and 6 both give red, 3 and 4 both yellow,
        // and the rest green.
        if (sensor_state == 5 || (sensor_state == 6 && !diagnostics_mode)) {
          fill = {bright ? 1.0 : 0.5, 0, 0};
        } else if (sensor_state == 3 || (sensor_state == 4 && !diagnostics_mode)) {
          fill = bright ? kHarnessYellow : RgbColor{0.75, 0.75, 0};
        } else {
          fill = bright ? kHarnessGreen : RgbColor{0, 0.25, 0};
        }
      }
      text.clear();
      for (std::size_t kind = 0; kind < kHarnessSensorLetters.size(); ++kind) {
        // Builds the text from the sensors present, in the order of the letter table: kinds 0 and
        // 2 give "PL". More than two letters switch to the smaller font.
        if (row.sensor_present[kind] != 0) text += kHarnessSensorLetters[kind];
      }
    }
    harness_box(cr, {x, y, 23, 22}, fill, kHarnessBlack, 1);
    // Without green or blue the fill is black or some red, bright or dim, and needs white text;
    // dim green and dim yellow keep black.
    const bool light_text = fill.green == 0 && fill.blue == 0;
    harness_text(cr, {x, y, 23, 22}, text, text.size() > 2 ? 9 : 12, light_text ? kHarnessWhite : kHarnessBlack);
  }

  // 2. Strip cells.
  int last_connected = -1;
  for (int k = 0; k < kHarnessPositionCount; ++k) {
    const int entry = entries[static_cast<std::size_t>(k)];
    // A position is also connected when it lies at or after the first sensor cell, so the bus can
    // reach past the last wired row.
    const bool connected = entry >= 0 || harness_special(entry) || k >= connected_from;
    if (connected) last_connected = k;
    const int x = harness_cell_x(k);
    const int y = kHarnessStripY[b];
    harness_line(cr, connected ? kHarnessWhite : kHarnessBlack, x + 12, y + 11, x + 12, bus_y);
    RgbColor fill = kHarnessGreen;
    // The order of these tests protects the lookups: entries beyond the row count and empty ones
    // are settled first, so row_active and the live table only see configured rows.
    if (harness_special(entry) || entry >= num_rows) {
      fill = kHarnessWhite;
    } else if (entry < 0) {
      fill = kHarnessBlack;
    } else if (!row_active(entry)) {
      fill = kHarnessRed;
    } else {
      // A row beyond the live table reads as state 0 and is drawn red, the same as state 2.
      const uint8_t row_state = entry < kSystemInfoRows ? info->rows[static_cast<std::size_t>(entry)].row_presence : 0;
      if (row_state == 3) {
        fill = kHarnessYellow;
      } else if (row_state == 0 || row_state == 2) {
        fill = kHarnessRed;
      }
    }
    const int highlight = entry >= 0 && entry < kHarnessRowsMax ? row_highlights_[static_cast<std::size_t>(entry)] : 0;
    const RgbColor frame = highlight == 1   ? kHarnessRed
                           : highlight == 2 ? kHarnessWhite
                           : highlight == 4 ? kHarnessFrameGreen
                                            : kHarnessBlack;
    const bool wide = highlight == 1 || highlight == 2 || highlight == 4;
    harness_box(cr, {x, y, 23, 22}, fill, frame, wide ? 3 : 1);
    std::string text;
    int shift = 0;
    if (entry >= 0 && entry < kHarnessRowsMax) {
      text = std::to_string(entry + 1);
      // Numbers 10 to 19 are moved one pixel to the left.
      if (entry + 1 >= 10 && entry + 1 <= 19) shift = 1;
    } else if (harness_special(entry)) {
      text = "!";
    }
    harness_text(cr, {x - shift, y, 23, 22}, text, 14, harness_red_text(fill) ? kHarnessWhite : kHarnessBlack);
  }

  // 3. Bus line: black beyond the last connected position, white up to it.
  if (last_connected < kHarnessPositionCount - 1) {
    // With nothing connected, last_connected is -1 and the line starts at 87 + 12 = 99, slightly
    // inside the label box; the box is painted afterwards and covers that end.
    harness_line(cr, kHarnessBlack, harness_cell_x(last_connected) + 12, bus_y,
                 harness_cell_x(kHarnessPositionCount - 1) + 13, bus_y);
  }
  // The white part runs back from the last connected cell to the label box's right edge at 104.
  // When position 15 is connected it is the whole bus.
  if (last_connected >= 0) {
    harness_line(cr, kHarnessWhite, harness_cell_x(last_connected) + 13, bus_y, kHarnessBusStartX, bus_y);
  }

  // 4. Branch label box.
  int special_count = 0;
  int active_count = 0;
  for (int entry : entries) {
    if (harness_special(entry) || (entry >= 0 && entry >= num_rows)) ++special_count;
    if (entry >= 0 && entry < num_rows && row_active(entry)) ++active_count;
  }
  RgbColor fill = kHarnessYellow;
  RgbColor text = kHarnessBlack;
  // An absent slot and states 0, 2 and 3 blend into the panel colour. This comes before the error
  // colours, so an unseen slot is not shown red on account of its state value.
  if (!present || state == 0 || state == 2 || state == 3) {
    fill = diagram_kind_fill(DiagramKind::kPanel);
  } else if ((state == 4 || state == 5) && !diagnostics_mode) {
    fill = kHarnessRed;
    text = kHarnessWhite;
  } else if (harness_flag && detail != 3) {
    fill = kHarnessGrey;
  } else if (detail == 1 || diagnostics_mode) {
    fill = special_count > 0 && special_count == active_count ? kHarnessWhite : kHarnessGreen;
  }
  const Rect label{74, branch == 0 ? 40 : 75, 30, 35};
  harness_box(cr, label, fill, kHarnessBlack, 1);
  // Twice the harness number is even, so the letter depends on the branch alone: 0 is A and 1 is B
  // on each connector.
  harness_text(cr, label, (2 * harness + branch) % 2 == 0 ? "A" : "B", 19, text);
}

// Paints the connector box at the left, its right edge at 74 touching the two label boxes. Its
// colour is chosen separately from theirs, because it also depends on whether either branch has an
// active row.
void LintrelModuleDiagram::draw_harness_connector(cairo_t* cr, int harness,
                                                  const std::array<std::array<int, 16>, 2>& entries) {
  const TkSlotEntry* slot = data_ ? &data_->live().system_info.tk_slots[static_cast<std::size_t>(harness)] : nullptr;
  const int num_rows = data_ ? static_cast<int>(data_->config().config.config().planter().num_rows()) : 0;
  const uint8_t state = slot ? slot->periph_state : 0;
  const uint8_t detail = slot ? slot->comm_quality : 0;
  bool active_rows = false;
  for (const auto& branch : entries) {
    // The range test must precede row_active: without data num_rows is 0, so the call that would
    // read data_ is skipped.
    for (int entry : branch) active_rows = active_rows || (entry >= 0 && entry < num_rows && row_active(entry));
  }
  // Both branches share the connector slot's state and detail.
  RgbColor fill = kHarnessYellow;
  RgbColor text = kHarnessBlack;
  // An inactive connector recedes into the panel colour only when no active row is wired to it;
  // with one, the tests below choose its colour. A slot that passes them all without detail 1
  // stays yellow.
  if (slot == nullptr || slot->seen == 0 || state == PERIPH_UPDATING || (state == PERIPH_INACTIVE && !active_rows)) {
    fill = diagram_kind_fill(DiagramKind::kPanel);
  } else if (state == 0 || state == 3 || state == 4 || state == 5) {
    fill = kHarnessRed;
    text = kHarnessWhite;
  } else if (detail == 1) {
    fill = kHarnessGreen;
  }
  const Rect box{24, 40, 50, 70};
  harness_box(cr, box, fill, kHarnessBlack, 1);
  harness_text(cr, {24, 44, 50, 30}, "TK", 21, text);
  // Harness numbers count from 0 in the code and from 1 on the screen, so harness 0 is labelled 1.
  harness_text(cr, {24, 76, 50, 30}, std::to_string(harness + 1), 21, text);
}

}  // namespace Gui
