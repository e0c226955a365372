/*
 * Shows and edits one crop product setting that is either a rate or Auto, with zero standing for
 * Auto. The base class supplies the product, the configuration and the unit conversion, while the
 * selection window holds the state of what is open: item 0 is the main page and kTargetEntry the
 * number pad. open_editor switches between them and hides or restores the page to match. Choices
 * and typed text both end in store_target, and update rebuilds the title and the value text from
 * the configuration.
 */
#include "gui/liquid/control/meridox_target_rate_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_product_edits.h"
#include "config/crops/hybrid_labels.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using TargetRate = MeridoxTargetRateScreen;

// Display settings and units; the fourth word's 0x2.
constexpr uint32_t kTargetRateMask0 = 0xc00;
constexpr uint32_t kTargetRateMask3 = 0x2;
constexpr int kTargetRateBackground = 10;
constexpr int kTargetRateButtonStyle = 11;
constexpr int kFirstKDoseDiagnosticsWindow = 103;

const std::array<SettingButtonDescriptor, TargetRate::kButtons> kTargetRateButtons = {{
    {0, kTargetRateButtonStyle, {81, 235, 161, 107}, TextSpec{0, "Auto", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1,
     -1, -1, nullptr, 0},
    {1, kTargetRateButtonStyle, {296, 235, 161, 107}, TextSpec{0, "Target Rate", nullptr}, TextArg(), 1, {}, -1,
     TargetRate::kTargetEntry, -1, nullptr, 0},
}};

// The setting belongs to the active crop, which is found by type and name, and not to the
// fertility product itself. The value must already be in stored units, and 0 selects Auto.
veltrin::config::ValidationResult store_target(const veltrin::config::PlanterConfig& config, int product, float value) {
  const auto& crop = veltrin::config::active_crop(config);
  return veltrin::config::set_crop_product_meridox_target_or_auto(kdose_change_set(), crop.ryzel().type(),
                                                                  crop.ryzel().name(), static_cast<unsigned>(product),
                                                                  value);
}

}  // namespace

MeridoxTargetRateScreen::MeridoxTargetRateScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst), text_box_rows_(kMeridoxTargetRateBoxes) {
  // The button descriptors come straight from the constant table, while the text boxes use this
  // screen's own copy, which the initialiser list has filled by now.
  set_setting_buttons(kTargetRateButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kMeridoxTargetRateBoxCount);
}

MeridoxTargetRateScreen::~MeridoxTargetRateScreen() {
  // Undoes the registration made in show_screen, so that the data source keeps no pointer to a
  // destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int MeridoxTargetRateScreen::item() const { return selection_window().active_item(); }

void MeridoxTargetRateScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  // The boxes need the drawing area, so this follows show_product_screen.
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kTargetRateMask0, 0, 0, kTargetRateMask3);
}

std::string MeridoxTargetRateScreen::setting_text() const {
  if (!product_exists()) return "---";
  const auto& crop = veltrin::config::active_crop(config());
  // The crop's product list can be shorter than the product index. A missing entry reads as 0 and
  // so shows as "0.00 (Auto)".
  const float value = product_index() < crop.product_size() ? crop.product(product_index()).meridox_target_or_auto()
                                                            : 0.0f;
  if (value <= 0.0f) {
    return format_with_number_and_text(TextSpec{0, "%.2f %s", nullptr}, value,
                                       TextSpec{0, "(Auto)", nullptr}.translated());
  }
  // The factor must stay the one apply_value hands to stored(), or a rate would change between
  // being shown and being typed back.
  return format_with_number_and_text(TextSpec{0, "%.2f %s", nullptr}, shown(value, kKDoseLitresHectarePerGallonAcre),
                                     TextSpec{0, metric() ? "liters/hectare" : "gallons/acre", nullptr}.translated());
}

void MeridoxTargetRateScreen::update(GuiData data, int first) {
  refresh(data);
  const veltrin::config::PlanterConfig& current = config();
  GString* title = g_string_new(nullptr);
  veltrin::config::fertility_product_name(title, current, product_index(), false);
  // The fallback has to be tested before " Alerts (" is appended, because the string is never
  // empty after that. An unnamed product at index 0 becomes "Product 1".
  if (title->len == 0) {
    g_string_assign(title, format_with_number(TextSpec{0, "Product %d", nullptr}, product_index() + 1).c_str());
  }
  g_string_append(title, TextSpec{0, " Alerts (", nullptr}.translated());
  veltrin::config::fertility_product_type_name(title, current, product_index(), true);
  g_string_append_c(title, ')');
  set_title(TextArg(title->str));
  g_string_free(title, TRUE);
  button(kTargetButton).value_box().set_text(drawing_area(), TextArg(setting_text().c_str()));
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void MeridoxTargetRateScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kTargetRateBackground, 0);
  if (selection_window().is_open()) {
    // The open editor takes the place of the setting buttons. When its draw returns true, the
    // navigation labels are set again.
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
  draw_text_boxes(cr);
}

void MeridoxTargetRateScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// Swaps between the main page (true) and an open entry (false) by hiding the text boxes and
// restyling the buttons. Auto stays valid in both cases, while the target button is valid only
// with the page.
void MeridoxTargetRateScreen::show_page(bool page) {
  GtkWidget* widget = drawing_area();
  for (TextBox& box : text_boxes_) box.set_hidden(!page);
  for (SettingButton& b : buttons_) b.set_style(widget, page ? kTargetRateButtonStyle : kHiddenButtonStyle, 0);
  button(kAutoButton).set_valid();
  button(kTargetButton).set_validity(page);
}

void MeridoxTargetRateScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  // Without the product there is nothing to edit: the press goes to creating it and ends here,
  // with no editor opened.
  if (!product_exists()) {
    create_missing_fertility_product(config(), product_index());
    return;
  }
  if (opened == kTargetEntry) {
    editor.open(kTargetEntry, selection_mode::kNumberPad, TextSpec{0, "Target Rate", nullptr}.translated(), -1, -1);
    // The pad starts from the same text the button shows, unit or "(Auto)" included.
    editor.set_edit_text(-1, setting_text().c_str());
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
  // This reads the item back from the selection window, so it must follow the open calls above.
  show_page(item() == 0);
}

int MeridoxTargetRateScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*, int button_index,
                                          EditResult*) {
  // Auto is stored as 0, the value setting_text shows as "(Auto)". The item check keeps button
  // indexes from being acted on while the number pad is open.
  if (shown_item == 0 && button_index == kAutoButton) store_target(config(), product_index(), 0.0f);
  return shown_item;
}

int MeridoxTargetRateScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item != kTargetEntry) return shown_item;
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  // Text that does not parse leaves the configuration untouched. Returning the same item goes with
  // the failed result and its message.
  if (!ok) {
    result->ok = false;
    // The sentence the limits give typed text that is no number.
    result->message = format_message_with_string(TextSpec{0, "The %s must be a number.", nullptr},
                                                 TextSpec{0, "Meridox target or auto", nullptr}.translated());
    return shown_item;
  }
  // The typed rate is in display units, so it is converted to stored units before it is narrowed
  // to float. kdose_edit_outcome turns the validation result into the item to show next.
  return kdose_edit_outcome(
      store_target(config(), product_index(), static_cast<float>(stored(typed, kKDoseLitresHectarePerGallonAcre))),
      shown_item, result);
}

void MeridoxTargetRateScreen::browse_enter() {
  if (item() == 0) show_previous_window(1);
}

void MeridoxTargetRateScreen::browse_up() {
  // Product index 0 opens window 103, and any other index opens 104.
  if (item() == 0) show_window(kFirstKDoseDiagnosticsWindow + (product_index() != 0 ? 1 : 0), -1, -1, 1, -1);
}

void MeridoxTargetRateScreen::back() {
  // Back works in two steps: with an entry open it returns to item 0, and from there it leaves the
  // screen.
  if (item() != 0) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

int MeridoxTargetRateScreen::scroll(int, int) { return 0; }

}  // namespace Gui
