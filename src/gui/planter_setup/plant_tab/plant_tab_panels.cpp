/*
 * Formats the Setup tab's values and paints its Field, Population and Hybrids panels. The text
 * functions take configuration values in acres, feet and inches and convert them to metric only
 * while building the string. The draw functions place their boxes relative to the panel rectangle
 * they are given. Nothing is kept between calls, so a repaint reads the configuration afresh.
 */
#include "gui/planter_setup/plant_tab/plant_tab_panels.h"

#include <glib.h>

#include <cstdio>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "gui/planter_setup/plant_tab/planter_setup_names.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"
#include "util/thousands_text.h"

namespace Gui {

namespace {

using veltrin::config::LabelColors;
using veltrin::config::PlanterConfig;
using Population = veltrin::config::PlanterConfig_Population;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr RgbColor kDimmed{0.5, 0.5, 0.5};
constexpr double kCmPerInch = 2.54;
constexpr double kMetresPerFoot = 0.3048;
// The value is the number of hectares in one acre. Areas in acres are therefore multiplied by it,
// while rates per acre are divided by it.
constexpr double kAcresPerHectare = 0.404685642;
constexpr int kSetPointCells = 8;
constexpr int kCellStep = 28;
// The slot number is found by subtracting the first of these from a row assignment, which relies
// on hybrids A to D having consecutive values.
constexpr int kFirstHybridSlotRows = Population::ASSIGNED_ROWS_HYBRID_A;
constexpr int kLastHybridSlotRows = Population::ASSIGNED_ROWS_HYBRID_D;

void draw_title(cairo_t* cr, const Rect& panel, const TextArg& title) {
  const Rect rect{panel.x, panel.y + 3, 250, 22};
  draw_label(cr, &rect, 0, &title, kAlignCentre, 16, 14, kPanelGreen, kWhite);
}

void draw_caption(cairo_t* cr, const Rect& rect, const TextArg& text) {
  draw_label(cr, &rect, 0, &text, kAlignCentre, 14, 12, kPanelGreen, kWhite);
}

void draw_value(cairo_t* cr, const Rect& rect, const char* text) {
  const TextArg value(text);
  draw_label(cr, &rect, 1, &value, kAlignCentre, 16, 14, kBoxGrey, kBlack);
}

// A set point is used by every mode but the single one (P1 only) and the
// specific-rows one (P1 to P4).
bool set_point_used(Population::Mode mode, int cell) {
  if (mode == Population::POPULATION_MODE_SINGLE_SETTING) return cell == 0;
  if (mode == Population::POPULATION_MODE_SPECIFIC_ROWS) return cell < 4;
  return true;
}

// The hybrid slot whose rows a specific-rows set point plants, or -1.
int set_point_hybrid_slot(const Population& population, int cell) {
  if (population.mode() != Population::POPULATION_MODE_SPECIFIC_ROWS || cell >= 4) return -1;
  // The assigned rows list may be shorter than four; a missing entry counts as no rows.
  const int rows = cell < population.assigned_rows_size() ? population.assigned_rows(cell)
                                                          : static_cast<int>(Population::ASSIGNED_ROWS_NONE);
  // Assignments outside hybrids A to D name no slot, so the set point keeps the plain panel
  // colours.
  if (rows < kFirstHybridSlotRows || rows > kLastHybridSlotRows) return -1;
  return rows - kFirstHybridSlotRows;
}

// Cells fill two columns from left to right, then down. P4 is cell 3: second column, second row,
// at x offset 125 and y offset 28 + 28 = 56.
void draw_set_point(cairo_t* cr, const Rect& panel, const PlanterConfig& config, int cell, bool metric) {
  const Population& population = config.population();
  const int column_x = cell % 2 == 0 ? 0 : 125;
  const int y = panel.y + 28 + kCellStep * (cell / 2);
  const Rect label_rect{panel.x + 2 + column_x, y, 26, 25};
  const Rect value_rect{panel.x + 33 + column_x, y, 86, 25};
  // An unused set point still shows its number; only the text colour marks it as inactive.
  const RgbColor text_colour = set_point_used(population.mode(), cell) ? kWhite : kDimmed;

  char label[16];
  std::snprintf(label, sizeof label, "P%d", cell + 1);
  const TextArg label_text(label);
  draw_label(cr, &label_rect, 0, &label_text, kAlignCentre, 14, 12, kPanelGreen, text_colour);

  const std::string shown = plant_tab_set_point_text(config, cell, metric);
  const TextArg value_text(shown.c_str());
  const int slot = set_point_hybrid_slot(population, cell);
  // A slot exists only for P1 to P4 in the specific-rows mode, and those are all in use, so the
  // hybrid's colours below never replace a dimmed one.
  if (slot < 0) {
    draw_label(cr, &value_rect, 0, &value_text, kAlignCentre, 14, 12, kPanelGreen, text_colour);
    return;
  }
  const LabelColors colors = veltrin::config::hybrid_slot_colors(config, slot);
  draw_label(cr, &value_rect, 1, &value_text, kAlignCentre, 14, 12, colors.background, colors.text);
}

void draw_swatch(cairo_t* cr, double x, double y, const RgbColor& fill) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 23, 20);
  cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
  // Keeps the path so that the same rectangle can be outlined. The line is 2 wide and centred on
  // the edge, so the swatch covers 25 by 22 in all.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The offset moves the swatch and the name together, so the caller alone decides the row spacing.
void draw_hybrid_row(cairo_t* cr, const Rect& panel, int offset, const RgbColor& swatch, const char* name) {
  draw_swatch(cr, panel.x + 5, panel.y + 30 + offset, swatch);
  const Rect rect{panel.x + 33, panel.y + 28 + offset, 212, 25};
  const TextArg text(name);
  draw_label(cr, &rect, 0, &text, kAlignCentre, 14, 12, kPanelGreen, kWhite);
}

}  // namespace

std::string plant_tab_set_point_text(const PlanterConfig& config, int cell, bool metric) {
  const Population& population = config.population();
  double value = cell >= 0 && cell < population.set_point_size() ? population.set_point(cell) : 0.0;
  // A hectare is larger than an acre, so the rate grows: 32000 seeds per acre become 79074 per
  // hectare.
  if (metric) value /= kAcresPerHectare;
  return insert_thousands_separators(format_with_number(TextArg("%.0lf"), value));
}

std::string plant_tab_planted_text(const veltrin::protobuf::FieldConfig& field, double planted_acres, bool metric) {
  if (planted_acres < 0) return {};
  // One scale serves both the planted area and the field size, so they stay comparable: 40 of 100
  // acres reads "16.2  of  40.5" in metric.
  const double scale = metric ? kAcresPerHectare : 1.0;
  return format_with_numbers(TextSpec{0, "%.1lf  of  %.1lf", nullptr}, planted_acres * scale, field.size() * scale);
}

std::string plant_tab_hybrids_title(const PlanterConfig& config) {
  const TextSpec title = veltrin::config::crop_seed_is_hybrid(config) ? TextSpec{0, "%s Hybrids", nullptr}
                                                                      : TextSpec{0, "%s Varieties", nullptr};
  return format_message_with_string(title, veltrin::config::active_crop(config).ryzel().name().c_str());
}

std::string plant_tab_active_rows_text(const PlanterConfig& config) {
  return active_rows_names(config).name(config.planter().active_rows()).translated();
}

// The spacing is held in inches and shown as a whole number: 30 gives "30 in" or "76 cm".
std::string plant_tab_spacing_text(const PlanterConfig& config, bool metric) {
  const double inches = config.planter().effective_row_spacing();
  if (metric) return format_with_number(TextSpec{0, "%.0f cm", nullptr}, inches * kCmPerInch);
  return format_with_number(TextSpec{0, "%.0f in", nullptr}, inches);
}

// The width is held in feet and keeps one decimal: 40 gives "40.0 ft" or "12.2 m".
std::string plant_tab_width_text(const PlanterConfig& config, bool metric) {
  const double feet = config.planter().effective_planter_width();
  if (metric) return format_with_number(TextSpec{0, "%.1f m", nullptr}, feet * kMetresPerFoot);
  return format_with_number(TextSpec{0, "%.1f ft", nullptr}, feet);
}

// The caption and the planted text choose their unit separately, so both must be given the same
// metric flag. For a negative planted area the value box is still drawn, but empty.
void draw_field_panel(cairo_t* cr, const Rect& panel, const veltrin::protobuf::FieldConfig& field, double planted_acres,
                      bool metric) {
  draw_title(cr, panel, TextSpec{0, "Field", nullptr});
  draw_caption(cr, {panel.x + 4, panel.y + 22, 242, 25}, TextSpec{0, "Name", nullptr});
  draw_value(cr, {panel.x + 4, panel.y + 47, 242, 29}, field.name().c_str());
  draw_caption(cr, {panel.x + 4, panel.y + 77, 242, 25},
               metric ? TextSpec{0, "Hectares Planted", nullptr} : TextSpec{0, "Acres Planted", nullptr});
  draw_value(cr, {panel.x + 4, panel.y + 102, 242, 29}, plant_tab_planted_text(field, planted_acres, metric).c_str());
}

void draw_population_panel(cairo_t* cr, const Rect& panel, const PlanterConfig& config, bool metric) {
  draw_title(cr, panel, TextSpec{0, "Population", nullptr});
  for (int cell = 0; cell < kSetPointCells; ++cell) draw_set_point(cr, panel, config, cell, metric);
}

// The two configurations are not interchangeable. The title and the four slot names come from
// `config`, while the drive type, the hybrid mode, the tank names and the slot colours come from
// `current`.
void draw_hybrids_panel(cairo_t* cr, const Rect& panel, const PlanterConfig& config, const PlanterConfig& current) {
  const std::string title = plant_tab_hybrids_title(config);
  draw_title(cr, panel, TextArg(title.c_str()));

  const bool advanced = current.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
  if (veltrin::config::is_kprism_or_wprism_drive(current) && !advanced) {
    // Tank 1 first, each row in its tank's colour.
    GString* name = g_string_new(nullptr);
    for (int row = 0; row < veltrin::config::kSeedTanks; ++row) {
      // Counts the tanks downwards: with two tanks the first row shows tank 1 and the second tank
      // 0, at offsets 14 and 56.
      const int tank = veltrin::config::kSeedTanks - 1 - row;
      // One string is reused for all rows, so it is emptied before each name and nothing of the
      // previous tank's name can remain.
      g_string_truncate(name, 0);
      veltrin::config::hybrid_name_for_row(name, current, -1, tank);
      draw_hybrid_row(cr, panel, 14 + 42 * row, veltrin::config::tank_colors(tank).background, name->str);
    }
    // TRUE frees the characters along with the string object; the rows have been drawn by then.
    g_string_free(name, TRUE);
    return;
  }
  // Reached only without the tank layout, whose branch returns early. The rows are 28 apart, the
  // same step as the set points in the Population panel.
  for (int slot = 0; slot < veltrin::config::kHybridLabelSlots; ++slot) {
    const RgbColor swatch = veltrin::config::hybrid_slot_colors(current, slot).background;
    draw_hybrid_row(cr, panel, 28 * slot, swatch,
                    veltrin::config::active_seed_hybrid(config, slot).ryzel().name().c_str());
  }
}

}  // namespace Gui
