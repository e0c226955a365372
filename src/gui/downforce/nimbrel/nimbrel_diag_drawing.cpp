/*
 * Paints three views with cairo: the system diagram, a page of log rows and the hour counters.
 * Each is a plain function of the inputs it is handed, and keeps nothing between calls. Positions
 * are written relative to the diagram or page and shifted by a fixed origin just before drawing.
 * In the diagram, later items cover earlier ones, so pipes come first, then boxes and valves with
 * their values, and the detecting notice last. A status of 0 means no status: the item turns grey
 * and its reading is mostly left out.
 */
#include "gui/downforce/nimbrel/nimbrel_diag_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "gui/downforce/nimbrel/nimbrel_diag_tables.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_spec.h"
#include "packets/down_force_blocks.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr Point kNimbrelDiagramOrigin{1, 51};
constexpr Point kNimbrelPageOrigin{1, 97};
constexpr RgbColor kNimbrelNoStatusGrey{0.5, 0.5, 0.5};
constexpr RgbColor kNimbrelNoStatusText{0.25, 0.25, 0.25};
constexpr RgbColor kNimbrelRowLine{0, 0.25, 0};
constexpr RgbColor kNimbrelGroupLine{0.9, 0.9, 0.9};
// Pressures are held in psi and multiplied by this for metric display: 40 psi shows as 276 kPa.
constexpr double kNimbrelKpaPerPsi = 6.8947625;
constexpr int kNimbrelLogCellWidth = 105;
constexpr int kNimbrelLogRowHeight = 35;
constexpr int kNimbrelLogTop = 44;

Rect moved(const Rect& r, Point origin) { return {r.x + origin.x, r.y + origin.y, r.w, r.h}; }

void set_rgb(cairo_t* cr, RgbColor c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// Zero is caught here and painted grey; other statuses take the shared status colours.
void set_status_fill(cairo_t* cr, int status) {
  if (status == 0) {
    set_rgb(cr, kNimbrelNoStatusGrey);
  } else {
    set_status_source_color(cr, status);
  }
}

// The path is set in by one pixel on each side, so the two-pixel outline drawn along it stays
// within the rectangle. Cairo joins the four corner arcs with straight edges, and the new sub-path
// stops it from also drawing a line from an earlier point.
void rounded_path(cairo_t* cr, const Rect& r, double radius) {
  const double x = r.x + 1, y = r.y + 1, w = r.w - 2, h = r.h - 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void text_at(cairo_t* cr, const Rect& r, const TextArg& text, int size, RgbColor fg, int halign = kAlignCentre) {
  draw_label(cr, &r, 0, &text, halign, size, size - 4, kBoxGrey, fg);
}

void value_box(cairo_t* cr, const Rect& r, const std::string& text, RgbColor fill = kBoxGrey) {
  set_rgb(cr, fill);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  text_at(cr, r, TextArg(text.c_str()), 13, kBlack);
}

// A status box: rounded, outlined, filled by status, its label at the top
// (or centred over the whole box without a status).
void draw_status_box(cairo_t* cr, const Rect& r, const char* label, int status) {
  cairo_new_path(cr);
  rounded_path(cr, r, 5);
  set_status_fill(cr, status);
  // Filling normally consumes the path; it is kept here because the outline below follows the same
  // one.
  cairo_fill_preserve(cr);
  set_rgb(cr, kBlack);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const TextArg text(TextSpec{0, label, nullptr});
  if (status == 0) {
    text_at(cr, r, text, 14, kNimbrelNoStatusText);
  } else {
    // With a status the label keeps to a strip at the top, leaving the lower part for the value
    // lines.
    text_at(cr, {r.x, r.y + 2, r.w, 34}, text, 14, kBlack);
  }
}

// The circle's diameter is the rectangle's width; its height is not used. The duty box hangs below
// and overlaps the circle by 2 pixels: a width of 40 puts it at 38 below the top, 30 wide.
void valve(cairo_t* cr, const Rect& r, const char* label, int status, float duty) {
  const double radius = r.w / 2.0;
  cairo_new_path(cr);
  cairo_arc(cr, r.x + radius, r.y + radius, radius - 1, 0, 2 * M_PI);
  set_status_fill(cr, status);
  cairo_fill_preserve(cr);
  set_rgb(cr, kBlack);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  text_at(cr, {r.x, r.y + static_cast<int>(radius) - 17, r.w, 34}, TextArg(TextSpec{0, label, nullptr}), 13,
          status == 0 ? kNimbrelNoStatusText : kBlack);
  if (status == 0) return;
  value_box(cr, {r.x + 5, r.y + r.w - 2, r.w - 10, 18},
            format_with_number(TextArg("%.1f %%"), static_cast<double>(duty)), kWhite);
}

// The number and its unit are joined after the unit is translated, so the space between them must
// be part of the unit text.
std::string formatted(const char* format, double value, const char* units) {
  return format_with_number(TextArg(format), value) + TextSpec{0, units, nullptr}.translated();
}

// A value line inside an area: an optional prefix and the value box.
void value_line(cairo_t* cr, const Rect& area, int line, const char* prefix, const std::string& value) {
  const int y = area.y + area.h - 22 * (line + 1) - 2;
  int x = area.x + 4;
  if (prefix != nullptr) {
    text_at(cr, {x, y, 40, 20}, TextArg(TextSpec{0, prefix, nullptr}), 12, kBlack, kAlignLeft);
    x += 40;
  }
  // The box takes what is left up to a 4 pixel margin on the right: in an area 100 wide it is 52
  // with a prefix and 92 without.
  value_box(cr, {x, y, area.x + area.w - 4 - x, 20}, value);
}

// Must be drawn before the boxes and valves, which then cover the pipe ends. Coordinates are
// relative to the diagram and shifted inside the helper.
void plumbing(cairo_t* cr, bool detected) {
  set_rgb(cr, kBlack);
  cairo_set_line_width(cr, 3);
  const auto line = [cr](double x0, double y0, double x1, double y1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + kNimbrelDiagramOrigin.x, y0 + kNimbrelDiagramOrigin.y);
    cairo_line_to(cr, x1 + kNimbrelDiagramOrigin.x, y1 + kNimbrelDiagramOrigin.y);
    cairo_stroke(cr);
  };
  line(95, 243, 110, 243);                 // compressor, filter
  line(110, 281, 110, 291);                // compressor to tank
  line(170, 118, 170, 330);                // tank pressure down to the tank
  line(190, 330, 215, 330);                // tank to the manifold
  line(215, 150, 215, 340);                // manifold feed
  line(350, 118, 350, 150);                // down pressure to the manifold
  line(385, 198, 415, 198);                // down valves to the down bags
  line(385, 275, 415, 275);                // lift valves to the lift bags
  if (detected) line(450, 296, 450, 304);  // lift vent to the lift pressure sensor
}

}  // namespace

// An area number outside the table gives 0. The lift switch has its own status in the inputs, so
// it can show one even when there is no block; the other areas give 0 then.
int nimbrel_area_status(const NimbrelDiagramInputs& in, int area) {
  if (area < kNimbrelDiagFirstArea || area > kNimbrelDiagLastArea) return 0;
  const NimbrelDiagArea& a = nimbrel_diag_areas[static_cast<std::size_t>(area - kNimbrelDiagFirstArea)];
  if (a.source == NimbrelStatusSource::kLiftSwitch) return in.lift_switch_status;
  return in.block == nullptr ? 0 : nimbrel_group_status(*in.block, a.group);
}

void draw_nimbrel_diagram(cairo_t* cr, const NimbrelDiagramInputs& in) {
  // A default block takes the place of a missing one, so the readings below need no null check.
  static const DownForceControlState kNoBlock{};
  const DownForceControlState& b = in.block != nullptr ? *in.block : kNoBlock;
  cairo_save(cr);
  plumbing(cr, in.detected);
  // The valve manifold's outline.
  set_rgb(cr, kBlack);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 218 + kNimbrelDiagramOrigin.x, 140 + kNimbrelDiagramOrigin.y, 164, 200);
  cairo_stroke(cr);
  text_at(cr, moved({218, 336, 164, 20}, kNimbrelDiagramOrigin), TextArg(TextSpec{0, "Valve Manifold", nullptr}), 13,
          kWhite);
  const bool metric = in.metric;
  const char* kpa_min = metric ? " kPa/min" : " psi/min";
  // Applies to pressures and pressure rates alike. The unit text chosen above must switch with it,
  // or a number would carry the wrong unit.
  const double pressure_factor = metric ? kNimbrelKpaPerPsi : 1.0;
  for (int area = kNimbrelDiagFirstArea; area <= kNimbrelDiagLastArea; ++area) {
    const NimbrelDiagArea& a = nimbrel_diag_areas[static_cast<std::size_t>(area - kNimbrelDiagFirstArea)];
    const int status = nimbrel_area_status(in, area);
    // This box belongs to the electric compressor and is left out altogether without one, not
    // drawn grey.
    if (area == 21 && !in.electric_compressor) continue;
    const Rect r = moved(a.rect, kNimbrelDiagramOrigin);
    if (a.shape == NimbrelAreaShape::kValve) {
      // The area number minus 14 picks the duty cycle, so areas with the valve shape must be
      // numbered 14 to 17 in this order: down increase, down vent, lift increase, lift vent.
      // Another number would read outside the array.
      const float duties[] = {b.down_increase_duty_cycle, b.down_vent_duty_cycle, b.lift_increase_duty_cycle,
                              b.lift_vent_duty_cycle};
      valve(cr, r, a.label, status, duties[area - 14]);
      continue;
    }
    draw_status_box(cr, r, a.label, status);
    const double p = pressure_factor;
    switch (area) {
      case 7:
        // Asks the supply voltage group and not the box's own status, so the voltage can appear in
        // a grey box, or be absent from a coloured one.
        if (nimbrel_group_status(b, kNimbrelSupplyVoltageGroup) != 0)
          value_line(cr, r, 0, "Volt:", formatted("%.1f", b.module_voltage, " V"));
        break;
      case 8:
        if (status == 0) break;
        // Turns a percentage into minutes of each hour: a duty cycle of 25 shows as 15.0 min/hr.
        value_line(cr, r, 1, "Run:", formatted("%.1f", b.compressor_duty_cycle * 60.0 / 100.0, " min/hr"));
        value_line(cr, r, 0, "Fill:", formatted("%.1f", b.tank_fill_rate * p, kpa_min));
        break;
      case 9:
        if (status != 0) {
          // The temperature is held in Fahrenheit and converted only for metric display: 104 F
          // becomes 40 C.
          const double t = b.compressor_temperature;
          value_line(cr, r, 0, nullptr,
                     metric ? formatted("%.0f", (t - 32.0) * 5.0 / 9.0, " C") : formatted("%.0f", t, " F"));
        }
        break;
      case 10:
      case 12:
      case 13:
        if (status != 0) {
          // The three pressure boxes share one layout, and only the source field differs.
          const float psi = area == 10 ? b.tank_pressure : area == 12 ? b.down_pressure : b.lift_pressure;
          value_line(cr, r, 0, nullptr, formatted("%.0f", psi * p, metric ? " kPa" : " psi"));
        }
        break;
      case 11:
        if (status != 0) value_line(cr, r, 0, nullptr, in.lift_text);
        break;
      case 18:
        if (status == 0) break;
        // Usage is counted in tank fills, so the pressure factor applies to the leak rate below
        // but not here.
        value_line(cr, r, 1, "Use:", formatted("%.1f", b.tank_usage_rate, " fills/hr"));
        value_line(cr, r, 0, "Leak:", formatted("%.1f", b.tank_leak_rate * p, kpa_min));
        break;
      case 21:
        if (status != 0) value_line(cr, r, 0, nullptr, formatted("%.1f", b.compressor_voltage, " V"));
        break;
      case 22:
        if (status != 0) value_line(cr, r, 0, nullptr, formatted("%.0f", in.water_filter_hours, " hr"));
        break;
      default:
        break;
    }
  }
  // The filter beside the compressor.
  const int compressor = nimbrel_group_status(b, kNimbrelCompressorGroup);
  const Rect filter = moved({165, 206, 25, 75}, kNimbrelDiagramOrigin);
  // Any compressor status other than 0 gives plain green, so the filter tells only whether there
  // is a status, not which one.
  set_rgb(cr, compressor != 0 ? RgbColor{0, 1, 0} : kNimbrelNoStatusGrey);
  cairo_rectangle(cr, filter.x, filter.y, filter.w, filter.h);
  cairo_fill(cr);
  // The inner save limits the shift and rotation to the label. Without the matching restore the
  // notice below would be drawn rotated.
  cairo_save(cr);
  cairo_translate(cr, filter.x + filter.w / 2.0, filter.y + filter.h / 2.0);
  cairo_rotate(cr, -M_PI / 2);
  // After a quarter turn about the filter's centre the text runs upwards, so width and height
  // change places: the 25 by 75 filter gives a text box 75 wide and 25 high around the new origin.
  text_at(cr, {-filter.h / 2, -filter.w / 2, filter.h, filter.w}, TextArg(TextSpec{0, "Filter", nullptr}), 12,
          compressor != 0 ? kBlack : kNimbrelNoStatusText);
  cairo_restore(cr);
  if (!in.detected) {
    const Rect detecting = moved({225, 119, 160, 20}, kNimbrelDiagramOrigin);
    // Filled before the text because the down pressure pipe passes through this spot and would
    // show behind the words.
    set_rgb(cr, kPanelGreen);
    cairo_rectangle(cr, detecting.x, detecting.y, detecting.w, detecting.h);
    cairo_fill(cr);
    text_at(cr, detecting, TextArg(TextSpec{0, "Detecting...", nullptr}), 14, kWhite);
  }
  cairo_restore(cr);
}

std::string nimbrel_log_cell_text(const char* format, float value) {
  // Written as "not below" so that NaN, for which every comparison is false, also gives dashes,
  // along with values at or above the limit.
  if (!(value < kNimbrelNoValue)) return "--";
  return format_with_number(TextArg(format), static_cast<double>(value));
}

void draw_nimbrel_log_page(cairo_t* cr, int log, const NimbrelLogRows& rows, int first_row) {
  // A log number without a column set draws nothing, not even the headings.
  if (log < 0 || log >= static_cast<int>(nimbrel_log_columns.size())) return;
  const NimbrelLogColumns& columns = nimbrel_log_columns[static_cast<std::size_t>(log)];
  cairo_save(cr);
  for (std::size_t c = 0; c < columns.headers.size(); ++c) {
    const Rect cell =
        moved({6 + kNimbrelLogCellWidth * static_cast<int>(c), 6, kNimbrelLogCellWidth, 34}, kNimbrelPageOrigin);
    text_at(cr, cell, TextArg(TextSpec{0, columns.headers[c], nullptr}), 14, kWhite);
  }
  set_rgb(cr, kWhite);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 6 + kNimbrelPageOrigin.x, kNimbrelLogTop + kNimbrelPageOrigin.y);
  // The length is five columns of 105.
  cairo_rel_line_to(cr, 525, 0);
  cairo_stroke(cr);
  // The row count is capped at the view's size before it is used to index the rows.
  const int count = std::min(rows.count, static_cast<int32_t>(kNimbrelViewRows));
  // The last page may be short, and a first row at or past the count leaves just the headings. The
  // first row must be zero or more, as it is used as an index.
  for (int i = 0; i < kNimbrelDiagLogRowsPerPage && first_row + i < count; ++i) {
    const NimbrelLogEntry& entry = rows.rows[static_cast<std::size_t>(first_row + i)];
    const int y = kNimbrelLogTop + kNimbrelLogRowHeight * i;
    // Thin lines go between rows only; the first row already has the white heading line above it.
    if (i > 0) {
      set_rgb(cr, kNimbrelRowLine);
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, 6 + kNimbrelPageOrigin.x, y + kNimbrelPageOrigin.y + 0.5);
      cairo_rel_line_to(cr, 525, 0);
      cairo_stroke(cr);
    }
    for (int c = 0; c < 5; ++c) {
      // Column 0 is the entry's index, so the formats and values are one behind the columns:
      // column 3 uses number 2 of each.
      const std::string text = c == 0 ? format_with_number(TextArg("%d"), static_cast<int>(entry.index))
                                      : nimbrel_log_cell_text(columns.formats[static_cast<std::size_t>(c - 1)],
                                                              entry.values[static_cast<std::size_t>(c - 1)]);
      text_at(cr,
              moved({6 + kNimbrelLogCellWidth * c, y, kNimbrelLogCellWidth, kNimbrelLogRowHeight}, kNimbrelPageOrigin),
              TextArg(text.c_str()), 16, kWhite);
    }
  }
  cairo_restore(cr);
}

void draw_nimbrel_hour_counters(cairo_t* cr, const NimbrelHourCounters& f) {
  // A null label marks an empty place. It is skipped before the format is read, so that may be
  // null too.
  struct Cell {
    const char* label;
    float value;
    const char* format;
  };
  struct Group {
    const char* heading;
    std::array<Cell, 5> cells;
  };
  // Each group has five places and a cell's place sets its column, so the empty cells matter: they
  // put the two service counters in the second and fourth columns.
  const Group groups[] = {
      {nullptr,
       {{{"Planting\nHours", f.planting_hours, "%.1f"},
         {"Tank Fills", f.tank_fills, "%.0f"},
         {"Compressor\nOn Time", f.compressor_on_time, "%.1f"},
         {"Tank Limited\nHours", f.tank_limited_hours, "%.1f"},
         {"Auto Control\nHours", f.auto_control_hours, "%.1f"}}}},
      {"Total Control Hours",
       {{{"Standard", f.standard_total_control_hours, "%.1f"},
         {"Light", f.light_total_control_hours, "%.1f"},
         {"Heavy", f.heavy_total_control_hours, "%.1f"},
         {"Custom", f.custom_total_control_hours, "%.1f"},
         {"Manual", f.manual_total_control_hours, "%.1f"}}}},
      {"Stable Control Hours",
       {{{"Standard", f.standard_stable_control_hours, "%.1f"},
         {"Light", f.light_stable_control_hours, "%.1f"},
         {"Heavy", f.heavy_stable_control_hours, "%.1f"},
         {"Custom", f.custom_stable_control_hours, "%.1f"},
         {nullptr, 0.0f, nullptr}}}},
      {"Service Counters (Select to Reset)",
       {{{nullptr, 0.0f, nullptr},
         {"H2O Filter", f.h2o_filter_service_hours, "%.1f"},
         {nullptr, 0.0f, nullptr},
         {"Compressor", f.compressor_service_hours, "%.1f"},
         {nullptr, 0.0f, nullptr}}}},
  };
  cairo_save(cr);
  for (int i = 0; i < 4; ++i) {
    const Group& g = groups[i];
    const int top = 82 * i;
    if (g.heading != nullptr)
      text_at(cr, moved({5, top + 2, 528, 23}, kNimbrelPageOrigin), TextArg(TextSpec{0, g.heading, nullptr}), 16,
              kWhite);
    // Half a column, rounded up, centres the four cells of the third group under the rows of five.
    const int shift = i == 2 ? 53 : 0;
    for (int k = 0; k < 5; ++k) {
      const Cell& cell = g.cells[static_cast<std::size_t>(k)];
      if (cell.label == nullptr) continue;
      // The first group has no heading, so its labels start higher and have 44 pixels for two
      // lines. The others get 24 below their heading. Both end at the same height, where the value
      // box begins.
      const Rect label =
          i == 0 ? Rect{105 * k + shift + 6, top + 3, 103, 44} : Rect{105 * k + shift + 6, top + 23, 103, 24};
      text_at(cr, moved(label, kNimbrelPageOrigin), TextArg(TextSpec{0, cell.label, nullptr}), 14, kWhite);
      value_box(cr, moved({105 * k + shift + 17, top + 47, 80, 25}, kNimbrelPageOrigin),
                format_with_number(TextArg(cell.format), static_cast<double>(cell.value)));
    }
    // The divider lies 80 below the group's top, 2 pixels before the next group starts; the last
    // group needs none.
    if (i < 3) {
      set_rgb(cr, kNimbrelGroupLine);
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, 15 + kNimbrelPageOrigin.x, top + 80 + kNimbrelPageOrigin.y);
      cairo_rel_line_to(cr, 508, 0);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace Gui
