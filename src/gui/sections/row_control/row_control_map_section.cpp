/*
 * Draws and refreshes a detail panel with a map tile above three figures. The constructor lays out
 * six text boxes, label and value side by side in the table, and update fills the value boxes from
 * live data while draw paints frames, tile and text in that order. The tile belongs to the
 * dashboard button collection and is looked up on each use, so the panel also works when there is
 * none. Display units are taken in update before the figures that depend on them.
 */
#include "gui/sections/row_control/row_control_map_section.h"

#include <array>

#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/row_control/row_control_control_plan_section.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kMapControlWindow = 77;
constexpr int32_t kNoFigure = 0;
constexpr int32_t kFigureUnknown = 13;
// Past the cap for the current units the box gets the fixed text 1000 in place of a formatted
// number; a population equal to the cap is still formatted.
constexpr double kImperialPopulationCap = 1'000'000.0;
constexpr double kMetricPopulationCap = 2'471'053.0;
// With one decimal, 99.95 and up would round to 100.0, so those values are written as a plain 100;
// 99.9 still goes through the format.
constexpr float kPercentShownWhole = 99.95f;
constexpr int kFigureFrameStyle = 1;

const TextBoxFormat kPopulationFormat{"%.1f", "%.0f", 100.0f, kSeedsPerHectarePerSeedPerAcre, TextArg(), TextArg(), "--"};
const TextBoxFormat kPercentFormat{"%.1f", "%.1f", 0.0f, 1.0f, TextArg("%"), TextArg("%"), "--"};

TextBoxDescriptor map_label_row(int32_t id, TextSpec text, Rect rect) {
  return {id, text, rect, kAlignCentre, 10, 8, 0, 0, kBoxGrey, kBlack, {}};
}

TextBoxDescriptor map_value_row(int32_t id, Rect rect, const TextBoxFormat& format) {
  return {id, TextArg(), rect, kAlignCentre, 16, 10, 0, 0, kBoxGrey, kBlack, format};
}

const std::array<TextBoxDescriptor, 6> kMapBoxRows = {{
    map_label_row(0, {0, "Population", nullptr}, {6, 250, 58, 18}),
    map_value_row(1, {4, 268, 62, 54}, kPopulationFormat),
    map_label_row(2, {0, "Singulation", nullptr}, {72, 250, 58, 18}),
    map_value_row(3, {70, 268, 62, 54}, kPercentFormat),
    map_label_row(4, {0, "Spacing", nullptr}, {138, 250, 58, 18}),
    map_value_row(5, {136, 268, 62, 54}, kPercentFormat),
}};

bool figure_shown(int32_t status) { return status != kNoFigure && status != kFigureUnknown; }

}  // namespace

RowControlMapSection::RowControlMapSection() : Section(kDetailSectionWidth, kDetailSectionHeight, kMapBoxRows) {}

void RowControlMapSection::set_position(GtkWidget* widget, const Rect& rect) {
  // The frames and value boxes end at 250 + 72 = 322, past the nominal 230 but inside the placed
  // 329.
  Section::set_position(widget, {rect.x, rect.y, rect.w, kDetailSectionPlacedHeight});
}

void RowControlMapSection::update(GuiData gui) {
  if (!gui) return;
  GtkWidget* widget = parent();
  units_ = gui->display_config().display_units;
  const population_status_t& population = gui->live().population;
  TextBox& population_box = text_boxes()[kPopulationBox];
  // State 0 reads as 0.0 while the system is not planting, but as dashes once it is. State 13
  // gives dashes in both cases.
  if (population.state == kNoFigure && population.system_planting == 0) {
    population_box.set_text(widget, TextArg("0.0"));
  } else if (!figure_shown(population.state)) {
    population_box.set_text(widget, TextArg("--"));
  } else if (population.average_population > (units_ == 1 ? kMetricPopulationCap : kImperialPopulationCap)) {
    population_box.set_text(widget, TextArg("1000"));
  } else {
    // The box works in thousands: an average of 32,500 is passed as 32.5.
    population_box.set_float_value(widget, units_, 1, static_cast<float>(population.average_population / 1000.0));
  }
  show_percent(text_boxes()[kSingulationBox], gui->live().singulation.status,
               gui->live().singulation.average_singulation);
  show_percent(text_boxes()[kSpacingBox], gui->live().spacing.status, gui->live().spacing.average_good_spacing);
  if (DashboardButton* map = DashboardButtonCollection::button(kMapTileId)) map->update(gui, false);
}

void RowControlMapSection::show_percent(TextBox& box, int32_t status, float percent) {
  const bool shown = figure_shown(status);
  if (shown && percent >= kPercentShownWhole) {
    const TextArg whole("100");
    const TextArg unit("%");
    box.set_text(parent(), &whole, &unit);
    return;
  }
  // A status that is not shown passes 0 in place of 1, so the percent is not offered as a reading.
  box.set_float_value(parent(), units_, shown ? 1 : 0, percent);
}

void RowControlMapSection::draw(cairo_t* cr) {
  const Rect& r = rect();
  // The frames go first because the base draw puts the labels and values on top of them. Each
  // frame spans one label (18 high) and its value box (54 high), 72 in all.
  for (int32_t x : {4, 70, 136}) draw_button(cr, {r.x + x, r.y + 250, 62, 72}, kFigureFrameStyle, 0);
  if (DashboardButton* map = DashboardButtonCollection::button(kMapTileId)) {
    map->draw(kMapControlWindow, 0, {r.x + 8, r.y + 10, 184, 180}, cr);
  }
  Section::draw(cr);
}

}  // namespace Gui
