/*
 * Drives a hub of up to two product buttons that navigates to other windows and writes no
 * configuration itself. update() copies the display settings, works out whether calibrations can
 * be reached and how many buttons to show, and then lays out, fills and titles the screen from
 * those members. The handlers read the same members later: apply_choice() refuses a button beyond
 * product_button_count_, while browse_up() and the up label both follow calibrations_available_.
 * The derived members therefore have to be set before the layout and fill steps run.
 */
#include "gui/liquid/setup/kdose_setup_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using Fertility = veltrin::config::PlanterConfig_Fertility;
using HubProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Configuration, display settings and units; the fourth word's 0x2.
constexpr uint32_t kHubMask0 = 0x400 | 0x800 | 0x1000;
constexpr uint32_t kHubMask3 = 0x2;
constexpr int kHubPanelStyle = 10;
constexpr int kHubValueLinesLayout = 2;
constexpr int kHubFilledBox = 1;
constexpr int kHubButtonHeight = 107;
constexpr Rect kHubDiagramRect{6, 151, 528, 320};
constexpr int kMeridoxProductSetupWindow = 189;
constexpr int kHDProductSetupWindow = 186;
constexpr int kKDoseCalibrationsWindow = 197;
constexpr int kKDoseAdvancedSetupWindow = 184;

// The rectangle starts with no position or width because lay_out_buttons() computes it from the
// number of buttons shown. The label is likewise a starting text that fill_button() replaces with
// one naming the product's type.
SettingButtonDescriptor hub_button(int32_t index, const char* label) {
  return {index, kHubPanelStyle, {0, 0, 0, 94}, TextSpec{0, label, nullptr}, TextArg(), kHubValueLinesLayout,
          {},    -1,             -1,            -1,                          nullptr,   0};
}

const std::array<SettingButtonDescriptor, KDoseSetupScreen::kButtons> kHubButtons = {{
    hub_button(0, "Product 1 Setup"),
    hub_button(1, "Product 2 Setup"),
}};

// The styles of the first two products, the system's first.
struct HubStyles {
  bool hd = false;
  bool kdose = false;
  bool meridox = false;
};

// Collects flags rather than one winner, since the system setting and each product can name
// different styles. An HD system with a Meridox second product sets both hd and meridox, and
// set_hub_title() decides which one is named.
HubStyles hub_styles(const PlanterConfig& config) {
  HubStyles styles;
  const Fertility& fertility = config.fertility();
  styles.hd = fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE_HD;
  styles.kdose = fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE;
  styles.meridox = fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_MERIDOX;
  const int products = std::min(fertility.product_size(), kKDoseProductCount);
  for (int i = 0; i < products; ++i) {
    switch (fertility.product(i).control_style()) {
      case HubProduct::CONTROL_STYLE_KDOSE_HD:
        styles.hd = true;
        break;
      case HubProduct::CONTROL_STYLE_KDOSE:
        styles.kdose = true;
        break;
      case HubProduct::CONTROL_STYLE_MERIDOX:
        styles.meridox = true;
        break;
      default:
        break;
    }
  }
  return styles;
}

// The Meridox target rate the flow monitoring follows, gal/acre: the crop
// product's target when above 0; 0 for another control style.
double meridox_target_rate(const PlanterConfig& config, int product) {
  if (fertility_product_or_default(config, product).control_style() != HubProduct::CONTROL_STYLE_MERIDOX) return 0.0;
  const auto& crop = veltrin::config::active_crop(config);
  // The crop keeps its own product list, which can be shorter than the fertility list, so the
  // index is checked before crop.product() is read.
  if (product >= crop.product_size()) return 0.0;
  return std::max(0.0, static_cast<double>(crop.product(product).meridox_target_or_auto()));
}

}  // namespace

KDoseSetupScreen::KDoseSetupScreen(int32_t window_id) : ConfigScreen(window_id), diagram_(true, false, true, false, true) {
  set_setting_buttons(kHubButtons.data(), buttons_.data(), kButtons);
}

KDoseSetupScreen::~KDoseSetupScreen() {
  // The registration holds a raw pointer to this screen, so it has to go before the object does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& KDoseSetupScreen::config() const {
  // Without data this falls back to the protobuf default instance, which outlives the screen, so
  // the returned reference stays valid and callers need no null check.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void KDoseSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_hub_title();
  if (data) data->register_subscriber(this, window_id(), kHubMask0, 0, 0, kHubMask3);
}

void KDoseSetupScreen::set_hub_title() {
  const HubStyles styles = hub_styles(config());
  // The first match wins. With one HD and one Meridox product the title is "kDose HD Setup"; the
  // plain fertility title appears only when no flag is set.
  const char* title = styles.hd        ? "kDose HD Setup"
                      : styles.kdose   ? "kDose Setup"
                      : styles.meridox ? "Meridox Setup"
                                       : "Fertility Setup";
  set_title(TextSpec{0, title, nullptr});
}

void KDoseSetupScreen::update(GuiData data, int first) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    multiple_products_ = data->display_config().kdose_multiple_products != 0;
    diagram_.set_configuration(data->config().config);
  }
  const PlanterConfig& current = config();
  calibrations_available_ = current.fertility().fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE_HD;
  const int products = std::min(current.fertility().product_size(), kKDoseProductCount);
  // An HD system skips this loop, and otherwise it stops at the first HD product, so one such
  // product is enough to offer calibrations.
  for (int i = 0; i < products && !calibrations_available_; ++i) {
    calibrations_available_ = current.fertility().product(i).control_style() == HubProduct::CONTROL_STYLE_KDOSE_HD;
  }
  products_in_use_ = 0;
  // Keeps the highest active position, not a count. With only the second product active the result
  // is 2, so its button is shown together with the first one.
  for (int i = 0; i < kKDoseProductCount; ++i) {
    if (fertility_product_is_active(current, i)) products_in_use_ = i + 1;
  }
  // The multiple-products setting shows both buttons whatever is in use. Otherwise the number
  // follows the products in use, and 0 is raised to 1 so that the hub keeps a button.
  product_button_count_ = multiple_products_ ? kKDoseProductCount : std::clamp(products_in_use_, 1, kKDoseProductCount);
  // Layout and filling both depend on product_button_count_. The fill loop still covers every
  // button, because the ones past the count must be hidden.
  lay_out_buttons();
  for (int i = 0; i < kButtons; ++i) fill_button(i);
  set_hub_title();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseSetupScreen::lay_out_buttons() {
  const int count = product_button_count_;
  // Dividing by at least 2 gives a lone button the same width as one of a pair.
  const int w = kConfigContent.w / std::max(count, 2);
  for (int i = 0; i < count; ++i) {
    // Centres each button in its equal share of the width. For a content width of 400, one button
    // is 200 wide at x = 200 - 100 + 1 = 101; two buttons land at 1 and 201.
    const int x = (i * 2 * kConfigContent.w + kConfigContent.w) / (2 * count) - w / 2 + 1;
    const Rect rect{x, kConfigContent.y, w, kHubButtonHeight};
    // update() runs this each time, so unchanged rectangles are skipped to avoid needless redraws.
    if (button(i).rect() != rect) {
      button(i).set_rect(rect, nullptr);
      if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    }
  }
}

void KDoseSetupScreen::fill_button(int i) {
  GtkWidget* widget = drawing_area();
  SettingButton& b = button(i);
  if (i >= product_button_count_) {
    // A surplus button is both hidden and marked invalid, and apply_choice() rejects its index as
    // well.
    b.set_style(widget, kHiddenButtonStyle, 0);
    b.set_invalid();
    return;
  }
  const PlanterConfig& current = config();
  GString* type = g_string_new(nullptr);
  veltrin::config::fertility_product_type_name(type, current, i, false);
  const std::string label = format_with_number(TextSpec{0, "Product %d Setup ( ", nullptr}, i + 1) + type->str +
                            TextSpec{0, " )", nullptr}.translated();
  // The type name has already been copied into label, so the GString and its buffer can be freed
  // here.
  g_string_free(type, TRUE);
  b.label_box().set_text(widget, TextArg(label.c_str()));

  // The product reference may be a default when the list is too short, so exists decides whether
  // the blend name is shown or left blank.
  const bool exists = has_fertility_product(current, i);
  const HubProduct& product = fertility_product_or_default(current, i);
  b.value_box().set_style_colors(kHubFilledBox, veltrin::config::product_colors(i).background, kBlack);
  b.value_box().set_text(widget, TextArg(exists ? product.blend_name().c_str() : ""));

  std::string third;
  const auto& crop = veltrin::config::active_crop(current);
  // The third line has three cases: blank for a disabled product, the automatic text for a Meridox
  // product whose crop target is 0 or below, and a rate otherwise. The size test comes before
  // crop.product(i) to keep the index in range.
  if (exists && product.control_style() == HubProduct::CONTROL_STYLE_DISABLED) {
    third.clear();
  } else if (exists && product.control_style() == HubProduct::CONTROL_STYLE_MERIDOX && i < crop.product_size() &&
             crop.product(i).meridox_target_or_auto() <= 0.0f) {
    third = TextSpec{0, "Auto row by row", nullptr}.translated();
  } else {
    const double rate = meridox_target_rate(current, i);
    const char* unit = metric_ ? TextSpec{0, "liters/hectare", nullptr}.translated()
                               : TextSpec{0, "gal/acre", nullptr}.translated();
    // The rate is held in gallons per acre and converted for display only, so the number and the
    // unit must both follow metric_.
    third = format_with_number_and_text(TextSpec{0, "%.1f %s", nullptr},
                                        metric_ ? rate * kKDoseLitresHectarePerGallonAcre : rate, unit);
  }
  b.units_box().set_style_colors(kHubFilledBox, kWhite, kBlack);
  b.units_box().set_text(widget, TextArg(third.c_str()));
  b.set_style(widget, kHubPanelStyle, 0);
  b.set_valid();
}

void KDoseSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kHubPanelStyle, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  diagram_.update();
  diagram_.draw(cr, kHubDiagramRect.x, kHubDiagramRect.y, kHubDiagramRect.w, kHubDiagramRect.h);
  draw_frame(cr);
  draw_text_boxes(cr);
}

void KDoseSetupScreen::home() { kdose_home(*this); }

void KDoseSetupScreen::back() { kdose_back(*this); }

void KDoseSetupScreen::update_enter_label() {
  update_nav_buttons();
  // An empty label goes with browse_up(), which does nothing when calibrations are not available.
  set_up_button(calibrations_available_ ? TextArg(TextSpec{0, "Calibrations", nullptr}) : TextArg(), 1, 0);
  set_down_button(TextSpec{0, "Advanced\nSetup", nullptr}, 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseSetupScreen::open_editor(int, int) {}

int KDoseSetupScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index < 0 || button_index >= product_button_count_) return item;
  const PlanterConfig& current = config();
  const bool meridox = has_fertility_product(current, button_index) &&
                       current.fertility().product(button_index).control_style() == HubProduct::CONTROL_STYLE_MERIDOX;
  // The button index is passed on as the product index, so button order has to match the order of
  // the fertility products.
  show_window(meridox ? kMeridoxProductSetupWindow : kHDProductSetupWindow, button_index, 0, 1, -1);
  return item;
}

int KDoseSetupScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void KDoseSetupScreen::browse_enter() {
  if (selection_window().active_item() == 0) show_previous_window(1);
}

void KDoseSetupScreen::browse_up() {
  if (calibrations_available_) show_window(kKDoseCalibrationsWindow, -1, -1, 1, -1);
}

void KDoseSetupScreen::browse_down() { show_window(kKDoseAdvancedSetupWindow, -1, -1, 1, -1); }

int KDoseSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
