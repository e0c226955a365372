/*
 * Asks for an access code before it lifts the Kalvorn speed requirement, with a caution text
 * beside the pad. show_screen() selects the code pad at once, open_editor() sets it up, and
 * apply_value() checks the typed code. A match posts the override command, returns to the previous
 * window and raises a popup; a mismatch changes nothing and hands back an error message.
 */
#include "gui/planter_setup/advanced/config_kalvorn_speed_override_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "config/display/display_config.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/advanced/kalvorn_speed_override_command.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using KvSpeedOverrideScreen = ConfigKalvornSpeedOverrideScreen;

constexpr uint32_t kSpeedOverrideMask = 0x400;
constexpr int32_t kSpeedOverrideStyle = 10;
// The pad spans x 5 to 265 and starts below the 50-high heading; the caution and warning boxes
// begin at x 270. Widening the pad means moving those boxes.
constexpr Rect kSpeedOverridePadRect{5, 55, 260, 428};
constexpr RgbColor kSpeedOverrideCaution{1, 1, 0};
// The hidden setup screen posts 0 through the same call to put the requirement back in force.
constexpr uint8_t kSpeedRequirementOff = 1;

TextBoxDescriptor override_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font,
                               RgbColor colour) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBoxGrey, colour, {}};
}

const std::array<TextBoxDescriptor, KvSpeedOverrideScreen::kTextBoxes> kSpeedOverrideBoxes = {{
    override_box(KvSpeedOverrideScreen::kHeadingBox, "Disable Speed Requirement", {0, 0, 540, 50}, 28, 20, kWhite),
    override_box(KvSpeedOverrideScreen::kCautionBox, "Caution:", {270, 55, 260, 70}, 48, 28, kSpeedOverrideCaution),
    override_box(KvSpeedOverrideScreen::kWarningBox,
                 "By enabling this\nfeature, Kalvorn\nwill continue to\npressurize cylinders\nwhen planter is\n"
                 "stationary.\n\nIn order to de-\nenergize Kalvorn\ncylinders, turn OFF the\nMaster Plant Switch.",
                 {270, 130, 260, 280}, 18, 16, kWhite),
}};

void post_override_popup(const char* text) {
  Popup popup;
  popup.set_text(TextArg(TextSpec{0, text, nullptr}));
  popup.post();
}

}  // namespace

ConfigKalvornSpeedOverrideScreen::ConfigKalvornSpeedOverrideScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kSpeedOverrideBoxes) {
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
}

ConfigKalvornSpeedOverrideScreen::~ConfigKalvornSpeedOverrideScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigKalvornSpeedOverrideScreen::show_screen(GuiData data, GtkWidget* widget) {
  // The second parameter is kept aside: the pad opens below, whatever it is.
  show_with_params(data, widget, 1);
  // Has to follow show_with_params(), so that the boxes get the drawing area of this showing.
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kSpeedOverrideMask, 0, 0, 0);
  // Zero or a negative parameter falls back to the code pad, so the screen normally opens ready
  // for typing.
  select_item(side_param2() > 0 ? side_param2() : kAccessCodePad, -1, 1);
}

void ConfigKalvornSpeedOverrideScreen::update(GuiData, int first) {
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Later drawing covers earlier: the background goes first, then the pad, the text boxes and
// finally the frame. Moving the background down would paint over the rest.
void ConfigKalvornSpeedOverrideScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSpeedOverrideStyle, 0);
  if (selection_window().draw(cr)) update_enter_label();
  draw_text_boxes(cr);
  draw_frame(cr);
}

void ConfigKalvornSpeedOverrideScreen::update_enter_label() { update_nav_buttons(); }

void ConfigKalvornSpeedOverrideScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item == 0) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  if (item != kAccessCodePad) return;
  // The pad area is set before each opening, and the text starts empty, so a code typed earlier is
  // not shown again.
  editor.init(window_id(), drawing_area(), kSpeedOverridePadRect);
  editor.open(item, selection_mode::kDigitPad, "", -1, -1);
  editor.set_edit_text(-1, "");
}

int ConfigKalvornSpeedOverrideScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

// Compares the entry with the motor drive access code from the display config, or with its default
// when there is no GUI data. A null text counts as a wrong code and is tested first, so it never
// reaches the comparison.
int ConfigKalvornSpeedOverrideScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kAccessCodePad) return item;
  const std::string& code = data() ? data()->display_config().motor_drive_access_code
                                   : display_config_defaults.motor_drive_access_code;
  if (text == nullptr || !access_code_matches(text, code)) {
    // On refusal the item is returned with an error in result; no command goes out and the window
    // stays.
    result->ok = false;
    result->message = TextSpec{0, "Invalid password. Please try again.", nullptr}.translated();
    return item;
  }
  post_kalvorn_speed_override(kSpeedRequirementOff);
  show_previous_window(1);
  post_override_popup(
      "Kalvorn speed requirement is now disabled. Cylinders will energize when planter is stationary.");
  return 0;
}

int ConfigKalvornSpeedOverrideScreen::scroll(int, int) { return 0; }

}  // namespace Gui
