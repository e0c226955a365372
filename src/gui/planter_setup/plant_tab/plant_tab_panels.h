// What the Setup tab (window 11) shows in its panels: the Planter panel's
// value texts, and the Field, Population and Hybrids panels, painted with
// one-off text boxes into the panel's rectangle (screen coordinates). GTK
// thread only.
#pragma once

#include <cairo.h>

#include <string>

#include "gui/widgets/rect.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config
namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

// The Planter panel's values: the model, the active rows (a multi-frame
// Kinze names its left and right rows rear and front), the effective row
// spacing ("%.0f in" or "%.0f cm") and planter width ("%.1f ft" or "%.1f m").
std::string plant_tab_active_rows_text(const veltrin::config::PlanterConfig& config);
std::string plant_tab_spacing_text(const veltrin::config::PlanterConfig& config, bool metric);
std::string plant_tab_width_text(const veltrin::config::PlanterConfig& config, bool metric);

// Set point `cell` (0..7; 0 beyond the list) in seeds per acre, or per
// hectare in metric, with thousands separators.
std::string plant_tab_set_point_text(const veltrin::config::PlanterConfig& config, int cell, bool metric);
// "<planted>  of  <size>" in acres (hectares in metric); empty for a
// planted area below 0, which means unknown.
std::string plant_tab_planted_text(const veltrin::protobuf::FieldConfig& field, double planted_acres, bool metric);
// "<crop> Hybrids" for a catalogue crop of the corn types, else "<crop> Varieties".
std::string plant_tab_hybrids_title(const veltrin::config::PlanterConfig& config);

// The field's name and, for a planted area of 0 acres or more, the planted
// area "of" the field's size (hectares in metric).
void draw_field_panel(cairo_t* cr, const Rect& panel, const veltrin::protobuf::FieldConfig& field, double planted_acres,
                      bool metric);
// The eight set points P1..P8, those the mode leaves unused dimmed, those
// of a hybrid in its colours.
void draw_population_panel(cairo_t* cr, const Rect& panel, const veltrin::config::PlanterConfig& config, bool metric);
// The active crop's hybrids (or varieties) of `config`: two tank rows on a
// two-tank drive of `current` outside the advanced mode, else four slots.
void draw_hybrids_panel(cairo_t* cr, const Rect& panel, const veltrin::config::PlanterConfig& config,
                        const veltrin::config::PlanterConfig& current);

}  // namespace Gui
