/*
 * Lets the operator pick how the module is mounted and writes that choice to the configuration.
 * The button index is the link between picture and data: apply_choice stores index + 1, and update
 * marks the button whose index + 1 equals the stored value. A successful press leaves the screen
 * at once, while a refused one stays and hands the reason back through the edit result. The up key
 * leads to a separate orientation check instead of changing anything.
 */
#include "gui/lintrel/setup/config_lnm_orientation_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using LnmOrientation = veltrin::config::PlanterConfig_Lintrel_ModuleOrientation;
using OrientationScreen = ConfigLNMOrientationScreen;

constexpr uint32_t kOrientationMask = 0x400;
constexpr int kOrientationPanelStyle = 10;
constexpr int kOrientationButtonStyle = 11;
constexpr int kOrientationTestWindow = 129;
constexpr RgbColor kOrientationChosen{1, 1, 0};
// The palette's white, for the up cell's label.
constexpr int kOrientationTextColour = 1;
// Outlines for the three groups of buttons, in the order label up, label down and standing.
constexpr Rect kOrientationGroups[] = {{1, 125, 268, 210}, {269, 125, 268, 210}, {19, 335, 500, 124}};

SettingButtonDescriptor orientation_button(int32_t index, Point at, const char* label) {
  return {index,
          kOrientationButtonStyle,
          {at.x, at.y, 105, 80},
          TextSpec{0, label, nullptr},
          TextArg(),
          kLabelOnlyLayout,
          {},
          -1,
          -1,
          0,
          nullptr,
          0};
}

// The order of the rows is part of the stored data, because row n stands for orientation value n +
// 1. Moving a row without changing the enum would store a different mounting position from the one
// on the label.
const std::array<SettingButtonDescriptor, OrientationScreen::kButtons> kOrientationButtons = {{
    orientation_button(0, {20, 114}, "Left\nFacing"),
    orientation_button(1, {145, 114}, "Right\nFacing"),
    orientation_button(2, {20, 198}, "Front\nFacing"),
    orientation_button(3, {145, 198}, "Rear\nFacing"),
    orientation_button(4, {286, 114}, "Left\nFacing"),
    orientation_button(5, {411, 114}, "Right\nFacing"),
    orientation_button(6, {286, 198}, "Front\nFacing"),
    orientation_button(7, {411, 198}, "Rear\nFacing"),
    orientation_button(8, {28, 322}, "Forward\nFacing\nLabel"),
    orientation_button(9, {153, 322}, "Rear\nFacing\nLabel"),
    orientation_button(10, {278, 322}, "Left\nFacing\nLabel"),
    orientation_button(11, {403, 322}, "Right\nFacing\nLabel"),
}};

TextBoxDescriptor orientation_text(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 18, 14, 0, 0, kBlack, kWhite, {}};
}

const std::array<TextBoxDescriptor, OrientationScreen::kBoxes> kOrientationBoxes = {{
    orientation_text(0, "Choose connector direction when standing\nbehind the planter facing the tractor",
                     {0, 2, 540, 62}),
    orientation_text(1, "Lying Horizontal, Label Up", {2, 78, 264, 32}),
    orientation_text(2, "Lying Horizontal, Label Down", {270, 78, 264, 32}),
    orientation_text(3, "Standing Vertical - Connectors must be out the bottom", {19, 286, 498, 32}),
}};

}  // namespace

ConfigLNMOrientationScreen::ConfigLNMOrientationScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_(kOrientationBoxes) {
  set_setting_buttons(kOrientationButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes);
}

ConfigLNMOrientationScreen::~ConfigLNMOrientationScreen() {
  // Ends the subscription from show_screen, which refers to this object by address.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigLNMOrientationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Lintrel Module Orientation", nullptr});
  if (data) data->register_subscriber(this, window_id(), kOrientationMask, 0, 0, 0);
}

// Recolours the labels from the stored orientation. Without data it returns early and leaves the
// colours as they are. A stored value of 0 matches no button, so all labels turn white.
void ConfigLNMOrientationScreen::update(GuiData data, int redraw) {
  if (!data) return;
  const int orientation = data->config().config.config().lintrel().orientation();
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < kButtons; ++i) {
    SettingButton& b = button(i);
    const bool chosen = orientation == i + 1;
    // The current colour is compared first, so a label is redrawn only when its state changes.
    // Going from value 3 to 5 touches buttons 2 and 4 and leaves the other ten alone.
    if (b.label_box().fg() != (chosen ? kOrientationChosen : kWhite)) {
      b.label_box().set_colors(b.label_box().bg(), chosen ? kOrientationChosen : kWhite);
      b.label_box().redraw(widget);
    }
  }
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigLNMOrientationScreen::update_enter_label() {
  update_nav_buttons();
  // With an item active, the labels and key routing below are left untouched.
  if (selection_window().active_item() != 0) return;
  set_up_button(TextArg("LNM\nOrientation\nHealth\nCheck"), kOrientationTextColour, 0);
  set_down_button(TextArg(), 0, 0);
  SelectionWindow& editor = selection_window();
  // Both keys are routed to the screen, though only up has a label and an action here.
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigLNMOrientationScreen::open_editor(int item, int) {
  if (item == 0) selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

// Stores the pressed position. The index is checked against the table before the cast, so the enum
// value stays within 1 to 12; button 7, "Rear Facing" with the label down, gives 8.
int ConfigLNMOrientationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                             EditResult* result) {
  if (button_index < 0 || button_index >= kButtons) return item;
  const auto verdict =
      veltrin::config::set_lintrel_orientation(setup_change_set(), static_cast<LnmOrientation>(button_index + 1));
  // The verdict goes to the caller in either case. On a refusal the message is passed along and
  // the screen stays open for another choice; the return to the previous window follows only a
  // success.
  result->ok = verdict.ok;
  if (!verdict.ok) {
    result->message = verdict.message;
    return item;
  }
  show_previous_window(1);
  return item;
}

int ConfigLNMOrientationScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigLNMOrientationScreen::browse_enter() { show_previous_window(1); }

void ConfigLNMOrientationScreen::browse_up() { show_window(kOrientationTestWindow, -1, -1, 1, -1); }

int ConfigLNMOrientationScreen::scroll(int, int) { return 0; }

void ConfigLNMOrientationScreen::back() { show_previous_window(1); }

void ConfigLNMOrientationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kOrientationPanelStyle, 0);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.0);
  for (const Rect& r : kOrientationGroups) {
    // Cairo centres a stroke on its path, so the half-pixel shift makes a line of width 1 fill one
    // row of pixels instead of blurring over two. The outlines come before the buttons and
    // captions, which therefore stay on top where they cross.
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w, r.h);
    cairo_stroke(cr);
  }
  // Puts back the colour and line width from before the outlines, so the drawing that follows does
  // not inherit them.
  cairo_restore(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
