/*
 * Shows two seed counts side by side and keeps them current by asking for new ones each time it
 * updates. An update runs on the one-second tick or when counts arrive; it first shows what the
 * model holds and then publishes a request, so the figures on screen come from an earlier answer.
 * The same publish call with true, sent when Up is released, asks for a reset. The count boxes are
 * registered with the base, while the titles are separate boxes that this class must place, attach
 * and draw itself.
 */
#include "gui/home/status_screens/glimora_screen.h"

#include <gtk/gtk.h>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_diagram/diagram_paths.h"
#include "gui/popups/popup_manager.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/shared/service/test_stand_seed_sensor_counts.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr uint32_t kGlimoraCountsArrived = 0x2000;  // change word 3
constexpr int kGlimoraPanelStyle = 10;
constexpr int kGlimoraCountFont = 40;
constexpr int kGlimoraCountMinFont = 30;
constexpr int kGlimoraUnitsShrink = 25;
constexpr int kGlimoraFramedGrey = 1;
constexpr int kGlimoraTitleFont = 24;
constexpr int kGlimoraTitleMinFont = 20;
constexpr int kGlimoraGoodStatus = 1;
constexpr int kGlimoraEnterColour = 0;
constexpr int kGlimoraArrowColour = 1;
constexpr double kGlimoraCornerRadius = 5;

// Indexed like the boxes and titles. The panels are 5 apart: the first ends at 51 + 215 = 266 and
// the second starts at 271.
constexpr std::array<Rect, GlimoraScreen::kBoxCount> kGlimoraPanels = {{{51, 141, 215, 228}, {271, 141, 215, 228}}};
constexpr std::array<Rect, GlimoraScreen::kBoxCount> kGlimoraTitleAreas = {{{69, 141, 175, 93}, {284, 141, 175, 93}}};
constexpr std::array<TextSpec, GlimoraScreen::kBoxCount> kGlimoraTitles = {
    {{0, "Glimora\nSensor", nullptr}, {0, "Tallivo\nSensor", nullptr}}};

// The newline in the format puts the units on a second line, so 12 shows as "12" above "seeds".
// Factor 1 and equal units in both systems keep the count the same whatever display units are set.
TextBoxDescriptor glimora_count_row(int32_t id, Rect rect) {
  const TextBoxFormat format{"%d\n", {}, 0.0f, 1.0f, TextSpec{0, " seeds", nullptr}, TextSpec{0, " seeds", nullptr},
                             {}};
  return {id, TextArg(), rect, kAlignCentre, kGlimoraCountFont, kGlimoraCountMinFont, kGlimoraUnitsShrink, kGlimoraFramedGrey, kBoxGrey, kBlack,
          format};
}

}  // namespace

GlimoraScreen::GlimoraScreen(int32_t window_id)
    : BaseScreen(window_id), rows_{{glimora_count_row(kGlimoraBox, {72, 194, 170, 104}), glimora_count_row(kTallivoBox, {292, 194, 170, 104})}} {
  set_text_boxes(rows_.data(), boxes_.data(), kBoxCount);
  for (int i = 0; i < kBoxCount; ++i) {
    TextBox& title = titles_[static_cast<std::size_t>(i)];
    // No drawing area exists at construction, hence the null widget here and in set_text;
    // show_screen supplies the real one.
    title.set_geometry(nullptr, &kGlimoraTitleAreas[static_cast<std::size_t>(i)], kAlignCentre, kGlimoraTitleFont, kGlimoraTitleMinFont, 0);
    title.set_appearance(0, 0, 0, kBlack, kBlack);
    title.set_text(nullptr, TextArg(kGlimoraTitles[static_cast<std::size_t>(i)]));
  }
}

GlimoraScreen::~GlimoraScreen() {
  // The subscription holds a pointer to this screen, so it must end before the object does. There
  // may be no model to unsubscribe from.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void GlimoraScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Has to come first, since the titles below take the drawing area.
  attach(widget);
  for (TextBox& title : titles_) title.set_widget(drawing_area());
  set_title(TextSpec{0, "Glimora", nullptr});
  set_enter_button(kGlimoraEnterColour, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextSpec{0, "Reset\nCounts", nullptr}, kGlimoraArrowColour, 0);
  set_down_button(TextArg(), kGlimoraArrowColour, 0);
  if (data) data->register_subscriber(this, window_id(), kOneSecondBit, 0, 0, kGlimoraCountsArrived);
}

void GlimoraScreen::update(GuiData data, int first) {
  if (!data) return;
  const GuiSeedSensorCounts& counts = data->live().seed_sensor_counts;
  const int units = data->display_config().display_units;
  boxes_[kGlimoraBox].set_int_value(drawing_area(), units, 1, counts.glimora);
  boxes_[kTallivoBox].set_int_value(drawing_area(), units, 1, counts.tallivo);
  // Sent after the boxes are filled; the answer comes back through the arrival bit set in
  // show_screen and triggers another update.
  publish_seed_sensor_counts(false);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void GlimoraScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kGlimoraPanelStyle, 0);
  for (const Rect& panel : kGlimoraPanels) {
    cairo_save(cr);
    diagram::rounded_rectangle(cr, panel.x, panel.y, panel.w, panel.h, kGlimoraCornerRadius);
    set_status_source_color(cr, kGlimoraGoodStatus);
    // Keeps the path for the stroke below; a plain fill would clear it and leave the panel without
    // its black border. The save and restore around each panel stop its colour and line width from
    // carrying over.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Titles and counts go on after the panels, whose fill would otherwise cover them.
  for (TextBox& title : titles_) title.draw(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void GlimoraScreen::press(GtkWidget*, GdkEventButton*) {}

void GlimoraScreen::release(GtkWidget*, GdkEventButton*) {}

void GlimoraScreen::up_release(GtkWidget* widget, GdkEventButton* event) {
  BaseScreen::up_release(widget, event);
  // Checked after the base handling, so a popup that this very release brought up also blocks the
  // reset.
  if (!popup_shown()) publish_seed_sensor_counts(true);
}

}  // namespace Gui
