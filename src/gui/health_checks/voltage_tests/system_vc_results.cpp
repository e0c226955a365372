/*
 * Lays out and paints a table whose columns depend on which systems were tested and whose lines
 * are filled with module slots in order. draw_system_results checks its pointers, then a painter
 * builds the geometry from the record's flags, scans the listed planter for readings that did not
 * arrive, draws the two header lines and finally the locations chosen by system_page. Kalvorn data
 * is indexed by location, Vellox and tank data by planter row, so a location is first mapped
 * through system_slot_row. Paging and drawing must agree on the table's line count and on the
 * lines a location takes.
 */
#include "gui/health_checks/voltage_tests/system_vc_results.h"

#include <glib.h>

#include <array>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/health_checks/voltage_tests/krotor_vc_results.h"
#include "gui/screen_base/base_screen.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kSystemFirstDataLine = 2;
constexpr int kSystemRows = 54;
constexpr int kSystemLocations = 55;
constexpr int kSystemColumns = 10;

// Columns come in pairs that start at even values, and each pair exists or is absent as a whole. x
// and pair rely on this, and the values index the exists list in SystemTable in the same order.
enum SystemColumn : int {
  kSysRow = 0,
  kSysPass = 1,
  kSysKalvornActive = 2,
  kSysKalvornIdle = 3,
  kSysVelloxMin = 4,
  kSysVelloxAvg = 5,
  kSysTank = 6,
  kSysTankPass = 7,
  kSysKRotorMin = 8,
  kSysKRotorAvg = 9,
};

bool listed_true(const google::protobuf::RepeatedField<bool>& list, int row) {
  return row >= 0 && row < list.size() && list.Get(row);
}

// Turns the tested flags into cell rectangles. Absent columns take no space, so a caller may ask
// x, cell or pair only for columns whose system flag is set.
class SystemTable {
 public:
  explicit SystemTable(const SystemResultsView& view) : record_(*view.record) {
    kalvorn_ = record_.kalvorn_tested != 0;
    vellox_ = record_.vellox_tested != 0;
    krotor_ = record_.krotor_tested != 0;
    kprism_ = record_.second_tank != 0;
    const std::array<bool, kSystemColumns> exists{true,    true,    kalvorn_, kalvorn_, vellox_,
                                                  vellox_, kprism_, kprism_,  krotor_,  krotor_};
    // Present columns are numbered from the left without holes, absent ones get -1. With only
    // Vellox tested, columns 0, 1, 4 and 5 become positions 0 to 3. The row pair always exists, so
    // n is at least 2 and can be divided by.
    int position = 0;
    for (int c = 0; c < kSystemColumns; ++c) {
      position_[static_cast<std::size_t>(c)] = exists[static_cast<std::size_t>(c)] ? position++ : -1;
    }
    const Rect& panel = kConfigContent;
    const float f = static_cast<float>(panel.w) * 0.12f;
    const auto n = static_cast<float>(position);
    lines_ = system_results_lines(view);
    // Gaps share 12% of the panel's width. With all ten columns the last has 19 gaps to its left,
    // which is n + 9, so the table ends at the right edge.
    gap_ = f / (n + 9.0f);
    width_ = (static_cast<float>(panel.w) - f) / n;
    // The lines + 4 gaps are two above, one between neighbouring lines, one extra under the header
    // and two below: 2 + 9 + 1 + 2 = 14 for ten lines.
    height_ = (static_cast<float>(panel.h) - static_cast<float>(lines_ + 4) * gap_) / static_cast<float>(lines_);
  }

  bool kalvorn() const { return kalvorn_; }
  bool vellox() const { return vellox_; }
  bool krotor() const { return krotor_; }
  bool kprism() const { return kprism_; }
  int lines() const { return lines_; }

  int x(int column) const {
    const int p = position_[static_cast<std::size_t>(column)];
    // A position has two leading gaps and one per column before it, plus two more at each pair
    // boundary passed. Position 4 passes two boundaries: 4 + 2 + 4 = 10 gaps.
    const int gaps = p + 2 + 2 * ((p >= 2) + (p >= 4) + (p >= 6) + (p >= 8));
    return kConfigContent.x + static_cast<int>(static_cast<float>(gaps) * gap_ + static_cast<float>(p) * width_);
  }
  int y(int line) const {
    const float extra = line >= 2 ? gap_ : 0.0f;
    return kConfigContent.y + static_cast<int>(2.0f * gap_ + extra + static_cast<float>(line) * (height_ + gap_));
  }
  Rect cell(int column, int top) const { return {x(column), top, static_cast<int>(width_), static_cast<int>(height_)}; }
  Rect pair(int column, int line) const {
    return {x(column), y(line), static_cast<int>(2.0f * width_ + gap_), static_cast<int>(height_)};
  }

 private:
  const GuiSystemVoltageCurrentTestRecord& record_;
  bool kalvorn_ = false;
  bool vellox_ = false;
  bool krotor_ = false;
  bool kprism_ = false;
  std::array<int, kSystemColumns> position_{};
  int lines_ = 10;
  float gap_ = 0;
  float width_ = 0;
  float height_ = 0;
};

int lines_of_location(const SystemResultsView& view, int location) {
  const bool row = system_slot_row(*view.system_info, location) >= 0;
  return row && view.record->krotor_tested != 0 ? view.tanks : 1;
}

class SystemResultsPainter {
 public:
  SystemResultsPainter(cairo_t* cr, const SystemResultsView& view)
      : cr_(cr), view_(view), record_(*view.record), table_(view) {
    // This holds only from eight columns up, where cells are narrow, so the texts break over two
    // lines. It must be known before the two texts below are made.
    short_texts_ = table_.kalvorn() && table_.vellox() && (table_.krotor() || table_.kprism());
    no_resp_ = vc_text(short_texts_ ? "No\nResp" : "No Resp");
    pass_text_ = vc_text(short_texts_ ? "Pass\nFail" : "Pass/Fail");
    missing_groups();
  }

  void paint() {
    header();
    for (const SystemPageLine& entry : system_page(view_)) location(entry.location, entry.line);
  }

 private:
  const veltrin::config::PlanterConfig::Planter& planter() const { return view_.config->planter(); }
  bool row_active(int row) const { return listed_true(planter().row_active(), row); }
  bool kalvorn_enabled(int row) const { return listed_true(view_.config->kalvorn().row_enabled(), row); }

  // Covers the listed locations and rows, not just the page, so the header colours stay the same
  // from page to page. Inactive rows are left out, as are rows with Kalvorn off for the Kalvorn
  // columns, so their lack of readings does not mark a group as missing.
  void missing_groups() {
    for (int location = 0; location < view_.location_count && location < kSystemLocations; ++location) {
      const int row = system_slot_row(*view_.system_info, location);
      if (row < 0 || !row_active(row) || !kalvorn_enabled(row)) continue;
      const GuiSystemKalvornRecord& k = record_.kalvorn[location];
      active_missing_ = active_missing_ || k.active_updates == 0;
      idle_missing_ = idle_missing_ || k.idle_updates == 0;
    }
    for (int row = 0; row < view_.location_count - 1 && row < kSystemRows; ++row) {
      if (!row_active(row)) continue;
      const GuiSystemRowRecord& r = record_.rows[row];
      vellox_missing_ = vellox_missing_ || r.vellox.voltage.voltage_readings == 0;
      for (int tank = 0; tank < view_.tanks; ++tank)
        krotor_missing_ = krotor_missing_ || r.tanks[tank].voltage_readings == 0;
    }
  }

  static DiagState group(bool missing, uint32_t flag) { return missing ? DiagState::MISSING : pass_palette(flag != 0); }

  Rect draw_pair(int column, DiagState palette, const TextArg& text) {
    const Rect rect = table_.pair(column, 0);
    draw_result_cell(cr_, rect, palette, text);
    return rect;
  }
  void draw_child(const Rect& parent, int column, DiagState palette, const TextArg& text) {
    const Rect rect = table_.cell(column, table_.y(1));
    draw_result_cell(cr_, rect, palette, text);
    draw_connector(cr_, parent, rect);
    // Remembered so that the first location's number cell can be joined to the header; header()
    // must therefore run before location().
    if (column == kSysRow) column0_above_ = rect;
  }

  void header() {
    const bool kalvorn = table_.kalvorn();
    const Rect row = draw_pair(kSysRow, DiagState::READY, vc_text(kalvorn ? "Row/Location" : "Row"));
    draw_child(row, kSysRow, DiagState::READY, vc_text(kalvorn ? (short_texts_ ? "Row\nLoc" : "Row/Loc") : "Num"));
    draw_child(row, kSysPass, DiagState::READY, pass_text_);
    if (table_.kprism()) {
      const Rect tank = draw_pair(kSysTank, DiagState::READY, vc_text("kPrism Select Tank"));
      draw_child(tank, kSysTank, DiagState::READY, vc_text("Tank"));
      draw_child(tank, kSysTankPass, DiagState::READY, pass_text_);
    }
    if (kalvorn) {
      const bool any = active_missing_ || idle_missing_;
      const Rect volts = draw_pair(kSysKalvornActive, group(any, record_.kalvorn_pass), vc_text("Kalvorn Volts"));
      draw_child(volts, kSysKalvornActive, group(active_missing_, record_.kalvorn_active_ok), vc_text("Active"));
      draw_child(volts, kSysKalvornIdle, group(idle_missing_, record_.kalvorn_idle_ok), vc_text("Idle"));
    }
    if (table_.vellox()) {
      const Rect volts = draw_pair(kSysVelloxMin, group(vellox_missing_, record_.vellox_pass), vc_text("Vellox"));
      draw_child(volts, kSysVelloxMin, group(vellox_missing_, record_.vellox_min_ok), vc_text("V min"));
      draw_child(volts, kSysVelloxAvg, group(vellox_missing_, record_.vellox_avg_ok), vc_text("V avg"));
    }
    if (table_.krotor()) {
      const Rect volts = draw_pair(kSysKRotorMin, group(krotor_missing_, record_.krotor_pass),
                                   vc_text(table_.kprism() ? "kPrism Select Volts" : "kRotor Volts"));
      draw_child(volts, kSysKRotorMin, group(krotor_missing_, record_.krotor_min_ok), vc_text("Min"));
      draw_child(volts, kSysKRotorAvg, group(krotor_missing_, record_.krotor_avg_ok), vc_text("Avg"));
    }
  }

  // A cell joined to the cell before it on its line.
  void next_cell(Rect* left, int column, int top, DiagState palette, const TextArg& text,
                 const RgbColor* fill = nullptr, const RgbColor* fill_text = nullptr) {
    const Rect rect = table_.cell(column, top);
    draw_result_cell(cr_, rect, palette, text, fill, fill_text);
    draw_result_row_connector(cr_, *left, rect);
    *left = rect;
  }

  // The order decides: a disabled row stays disabled even without readings, and a missing reading
  // hides the pass flag.
  static DiagState value_palette(bool disabled, bool no_reading, uint32_t flag) {
    if (disabled) return DiagState::DISABLED;
    return no_reading ? DiagState::MISSING : pass_palette(flag != 0);
  }

  // Needs voltage_data_readings above zero, which the callers check first. A sum of 4800 over 10
  // readings is 480, and 480 / 40 shows as 12.0.
  std::string volts_average(const GuiSystemDeviceVoltageRecord& device) const {
    return vc_decimals(1, static_cast<double>(device.voltage_sum) / device.voltage_data_readings / 40.0);
  }

  void location(int location, int line) {
    const int row = system_slot_row(*view_.system_info, location);
    const bool is_row = row >= 0;
    const bool disabled = is_row && !row_active(row);
    const bool kalvorn_off = is_row && !kalvorn_enabled(row);
    const GuiSystemKalvornRecord& k = record_.kalvorn[location];
    const bool kalvorn_counts = k.active_updates > 0 && k.idle_updates > 0;
    const GuiSystemRowRecord* r = is_row ? &record_.rows[row] : nullptr;
    bool krotor_missing = false;
    if (r != nullptr && table_.krotor()) {
      for (int tank = 0; tank < view_.tanks; ++tank)
        krotor_missing = krotor_missing || r->tanks[tank].voltage_readings == 0;
    }
    const bool missing =
        (table_.kalvorn() && !kalvorn_off && !kalvorn_counts) ||
        (is_row && !disabled && ((table_.vellox() && r->vellox.voltage.voltage_readings == 0) || krotor_missing));
    const bool passed = (!table_.kalvorn() || k.pass != 0) && (!is_row || r->vellox.row_pass != 0);
    const DiagState palette = disabled ? DiagState::DISABLED : missing ? DiagState::MISSING : pass_palette(passed);
    const int lines = is_row && table_.krotor() ? view_.tanks : 1;
    // Centres the row's shared cells over its tank lines: with tops at 100 and 140 they start at
    // 120.
    const int top = is_row ? (table_.y(line) + table_.y(line + lines - 1)) / 2 : table_.y(line);

    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(row + 1));
    Rect left = table_.cell(kSysRow, top);
    draw_result_cell(cr_, left, palette, is_row ? TextArg(number) : TextArg("PDM"));
    draw_connector(cr_, column0_above_, left);
    column0_above_ = left;
    next_cell(&left, kSysPass, top, palette, disabled ? vc_text("Disab") : vc_text(passed ? "Pass" : "Fail"));
    if (table_.kalvorn()) {
      const DiagState kp = disabled || kalvorn_off ? DiagState::DISABLED
                           : kalvorn_counts        ? pass_palette(k.pass_shown != 0)
                                                   : DiagState::MISSING;
      next_cell(&left, kSysKalvornActive, top, kp, TextArg(vc_decimals(2, k.active_min / 100.0).c_str()));
      next_cell(&left, kSysKalvornIdle, top, kp, TextArg(vc_decimals(2, k.idle_min / 100.0).c_str()));
    }
    // Everything further right belongs to a planter row, so a slot without one ends here and r is
    // non-null below.
    if (r == nullptr) return;
    if (table_.vellox()) {
      const GuiSystemDeviceVoltageRecord& v = r->vellox.voltage;
      const bool none = v.voltage_readings == 0;
      // Readings can exist while none went into the average; then the minimum is shown and the
      // average cell says No Resp, which also avoids dividing by zero.
      const bool no_average = none || v.voltage_data_readings == 0;
      next_cell(&left, kSysVelloxMin, top, value_palette(disabled, none, v.voltage_min_ok),
                none ? no_resp_ : TextArg(vc_decimals(1, v.voltage_min / 40.0).c_str()));
      next_cell(&left, kSysVelloxAvg, top, value_palette(disabled, no_average, v.voltage_avg_ok),
                no_average ? no_resp_ : TextArg(volts_average(v).c_str()));
    }
    if (!table_.krotor()) return;
    for (int tank = 0; tank < view_.tanks; ++tank)
      tank_line(*r, row, tank, table_.y(line + lines - 1 - tank), left, disabled);
  }

  void tank_line(const GuiSystemRowRecord& r, int row, int tank, int top, Rect left, bool disabled) {
    const GuiSystemDeviceVoltageRecord& t = r.tanks[tank];
    const bool none = t.voltage_readings == 0;
    const DiagState palette = disabled ? DiagState::DISABLED : none ? DiagState::MISSING : pass_palette(t.pass != 0);
    if (table_.kprism()) {
      // The text is copied into name before the GString and its buffer are freed. An empty hybrid
      // name falls back to the tank name, then to a question mark.
      std::string name;
      GString* text = g_string_new("");
      veltrin::config::hybrid_name_for_row(text, *view_.config, row, tank);
      name = text->str;
      g_string_free(text, TRUE);
      if (name.empty()) name = veltrin::config::tank_name(tank);
      if (name.empty()) name = "?";
      const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
      next_cell(&left, kSysTank, top, palette, TextArg(krotor_tank_label(name).c_str()), &colours.background,
                &colours.text);
      next_cell(&left, kSysTankPass, top, palette,
                disabled ? vc_text("Disab") : vc_text(t.pass != 0 ? "Pass" : "Fail"));
    }
    const bool no_average = none || t.voltage_data_readings == 0;
    next_cell(&left, kSysKRotorMin, top, value_palette(disabled, none, t.voltage_min_ok),
              none ? no_resp_ : TextArg(vc_decimals(1, t.voltage_min / 40.0).c_str()));
    next_cell(&left, kSysKRotorAvg, top, value_palette(disabled, no_average, t.voltage_avg_ok),
              no_average ? no_resp_ : TextArg(volts_average(t).c_str()));
  }

  cairo_t* cr_;
  const SystemResultsView& view_;
  const GuiSystemVoltageCurrentTestRecord& record_;
  SystemTable table_;
  bool short_texts_ = false;
  TextArg no_resp_;
  TextArg pass_text_;
  bool active_missing_ = false;
  bool idle_missing_ = false;
  bool vellox_missing_ = false;
  bool krotor_missing_ = false;
  Rect column0_above_{};
};

}  // namespace

int system_slot_row(const system_info_data& info, int location) {
  if (location < 0 || location >= kSystemLocations) return -1;
  // Reading the byte as signed makes 0xFF come out as -1; negative values and values past the last
  // row all mean no row, so a result of 0 or more can index the row records.
  const auto row = static_cast<int8_t>(info.srm_row[static_cast<std::size_t>(location)]);
  return row >= 0 && row < kSystemRows ? row : -1;
}

int system_row_slot(const system_info_data& info, int row) {
  if (row < 0 || row >= kSystemRows) return -1;
  const auto slot = static_cast<int8_t>(info.row_srm[static_cast<std::size_t>(row)]);
  return slot >= 0 && slot < kSystemLocations ? slot : -1;
}

// The eleventh line leaves room for location 0: if it has no row it takes one line, and eight
// remain for rows, the same as on later pages.
int system_results_lines(const SystemResultsView& view) {
  return view.record != nullptr && view.record->kalvorn_tested != 0 && view.first_location == 0 ? 11 : 10;
}

std::vector<SystemPageLine> system_page(const SystemResultsView& view) {
  std::vector<SystemPageLine> page;
  if (view.record == nullptr || view.system_info == nullptr) return page;
  const int lines = system_results_lines(view);
  int line = kSystemFirstDataLine;
  for (int location = view.first_location; location < view.location_count && location < kSystemLocations; ++location) {
    const int needed = lines_of_location(view, location);
    if (line + needed > lines) break;
    page.push_back({location, line});
    line += needed;
  }
  return page;
}

void draw_system_results(cairo_t* cr, const SystemResultsView& view) {
  // The painter dereferences all three pointers without asking again, so nothing is drawn if one
  // is null.
  if (view.record == nullptr || view.system_info == nullptr || view.config == nullptr) return;
  SystemResultsPainter(cr, view).paint();
}

}  // namespace Gui
