/*
 * Lets the operator step a product's flow adjustment in whole percent with two buttons and store
 * it with Enter. The screen works on a copy, adjustment_, beside the last stored value,
 * stored_adjustment_; the difference between the two colours the Enter button. Both are loaded
 * when the screen is shown, changed by apply_choice and browse_enter, and painted through
 * show_adjustment. Nothing reaches the configuration before Enter.
 */
#include "gui/liquid/control/kdose_product_setup_flow_rate_adjustment_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/limits/limit_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using FlowAdjust = KDoseProductSetupFlowRateAdjustmentScreen;

constexpr uint32_t kFlowAdjustMask = 0x1400;
constexpr int kFlowAdjustBackground = 10;
constexpr int kFlowAdjustButtonStyle = 11;
constexpr int kFlowAdjustChangedColour = 8;
constexpr RgbColor kFlowAdjustWhite{1, 1, 1};
constexpr RgbColor kFlowAdjustBlack{0, 0, 0};
constexpr RgbColor kFlowAdjustGrey{0.5, 0.5, 0.5};

// Fills in what the two buttons have in common, so that they differ only in index, position and
// sign.
SettingButtonDescriptor flow_adjust_button(int32_t index, Rect rect, const char* label) {
  return {index,     kFlowAdjustButtonStyle,
          rect,      TextSpec{0, label, nullptr},
          TextArg(), kLabelOnlyLayout,
          {},        -1,
          -1,        -1,
          nullptr,   0};
}

const std::array<SettingButtonDescriptor, FlowAdjust::kButtons> kFlowAdjustButtons = {{
    flow_adjust_button(0, {261, 85, 72, 45}, "-"),
    flow_adjust_button(1, {425, 85, 72, 45}, "+"),
}};

// The second row is laid out with gaps of 10: the label ends at 251, minus spans 261 to 333, the
// value 343 to 415, and plus starts at 425. Moving one of them means moving its neighbours in
// kFlowAdjustButtons too.
const std::array<TextBoxDescriptor, FlowAdjust::kBoxes> kFlowAdjustBoxes = {{
    {0, TextArg(), {1, 10, 538, 45}, kAlignCentre, 24, 20, 0, 0, kFlowAdjustGrey, kFlowAdjustWhite, {}},
    {1,
     TextSpec{0, "Planter-Wide Adjustment", nullptr},
     {10, 85, 241, 45},
     kAlignCentre,
     18,
     16,
     0,
     0,
     kFlowAdjustGrey,
     kFlowAdjustWhite,
     {}},
    {2, TextArg(), {343, 85, 72, 45}, kAlignCentre, 28, 20, 0, 1, kFlowAdjustWhite, kFlowAdjustBlack, {}},
}};

}  // namespace

KDoseProductSetupFlowRateAdjustmentScreen::KDoseProductSetupFlowRateAdjustmentScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst), text_box_rows_(kFlowAdjustBoxes) {
  set_setting_buttons(kFlowAdjustButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kBoxes);
  // The configuration's own limits bound the stepping, so the buttons stop where the stored
  // field's range ends.
  const auto& limits = veltrin::config::PlanterConfig_Fertility_CTProduct_flow_rate_adjustment_pct_limits();
  limits.lowest_allowed(&minimum_);
  limits.highest_allowed(&maximum_);
}

KDoseProductSetupFlowRateAdjustmentScreen::~KDoseProductSetupFlowRateAdjustmentScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseProductSetupFlowRateAdjustmentScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  refresh(data);
  const auto& p = product();
  // For a product that does not exist, the adjustment and the heading keep their earlier contents.
  if (product_exists()) {
    // The product's value is copied here and not in update, because a data update during editing
    // would otherwise overwrite steps that have not been stored yet.
    adjustment_ = p.flow_rate_adjustment_pct();
    stored_adjustment_ = adjustment_;
    std::string heading = TextSpec{0, "Flow Rate Adjustment\n", nullptr}.translated();
    // The heading depends on the control style: for Meridox the percentage is described as acting
    // on the reported flow rate, for other styles on the planter-wide flow.
    heading += TextSpec{0,
                        p.control_style() == veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX
                            ? "Increase or decrease reported flow rate"
                            : "Increase or decrease planter-wide flow",
                        nullptr}
                   .translated();
    text_box(0).set_text(drawing_area(), TextArg(heading.c_str()));
  }
  set_title(TextArg(kdose_product_title(config(), product_index()).c_str()));
  if (data) data->register_subscriber(this, window_id(), kFlowAdjustMask, 0, 0, 0);
  update(data, 1);
}

void KDoseProductSetupFlowRateAdjustmentScreen::show_adjustment() {
  char text[24];
  std::snprintf(text, sizeof text, "%d %%", adjustment_);
  text_box(kValueBox).set_text(drawing_area(), TextArg(text));
  // Strict comparisons disable a button exactly at its limit: with adjustment_ equal to minimum_,
  // minus goes invalid, and plus stays valid as long as maximum_ is higher.
  button(kLessButton).set_validity(minimum_ < adjustment_);
  button(kMoreButton).set_validity(adjustment_ < maximum_);
  // Both buttons are redrawn, since a step away from one limit can revive one button while a step
  // onto the other limit disables its counterpart.
  queue_redraw(button(kLessButton).rect());
  queue_redraw(button(kMoreButton).rect());
}

void KDoseProductSetupFlowRateAdjustmentScreen::update(GuiData data, int first) {
  // Renews the product data but leaves adjustment_ alone, so a pending change survives.
  refresh(data);
  show_adjustment();
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseProductSetupFlowRateAdjustmentScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kFlowAdjustBackground, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void KDoseProductSetupFlowRateAdjustmentScreen::update_enter_label() {
  update_nav_buttons();
  // Highlighted only while a change is pending: with 5 stored, stepping to 6 gives colour 8, and
  // stepping back to 5 returns it to 0.
  set_enter_button(adjustment_ == stored_adjustment_ ? 0 : kFlowAdjustChangedColour, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseProductSetupFlowRateAdjustmentScreen::open_editor(int, int) {
  // There is no list or keypad on this screen, so whatever item is asked for, the selection window
  // stays closed at item 0.
  selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
  update_enter_label();
}

int KDoseProductSetupFlowRateAdjustmentScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*,
                                                            int button_index, EditResult*) {
  // The limit is tested again before the step, so the value stays in range whatever validity the
  // button was last drawn with.
  if (button_index == kLessButton && minimum_ < adjustment_) --adjustment_;
  if (button_index == kMoreButton && adjustment_ < maximum_) ++adjustment_;
  show_adjustment();
  update_enter_label();
  return shown_item;
}

int KDoseProductSetupFlowRateAdjustmentScreen::apply_value(int shown_item, const char*, int, double, EditResult*) {
  return shown_item;
}

void KDoseProductSetupFlowRateAdjustmentScreen::browse_enter() {
  // The edit is checked when it is made. Only an accepted value becomes stored_adjustment_ and
  // closes the screen; a refused one stays on display, still marked as changed, and the reason
  // appears in a popup.
  const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_flow_rate_adjustment_pct(
      kdose_change_set(), static_cast<unsigned>(product_index()), adjustment_);
  if (verdict.ok) {
    stored_adjustment_ = adjustment_;
    show_previous_window(1);
    return;
  }
  Popup popup;
  popup.set_text(TextArg(verdict.message.c_str()));
  popup.post();
}

// Leaves without writing, so pending steps are dropped; the next show reloads the value from an
// existing product.
void KDoseProductSetupFlowRateAdjustmentScreen::back() { show_previous_window(1); }

int KDoseProductSetupFlowRateAdjustmentScreen::scroll(int, int) { return 0; }

}  // namespace Gui
