#include "gui/liquid/setup/kdose_advanced_setup_screen.h"

#include <gtk/gtk.h>

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config_manager/display_settings.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using Advanced184 = KDoseAdvancedSetupScreen;

constexpr uint32_t kAdvanced184Mask0 = 0x1C00;
constexpr uint32_t kAdvanced184Mask3 = 0x2;
constexpr int kAdvanced184Style = 10;
constexpr int kAdvanced184ValueLayout = 1;
constexpr Rect kAdvanced184PageBackground{1, 97, 538, 382};

SettingButtonDescriptor advanced184_button(int32_t index) {
  const Rect rect{(index % 4) * 135, (index / 4) * 107, 133, 106};
  const char* label = index == Advanced184::kNoSeedButton     ? "kDose No\nSeed Mode"
                      : index == Advanced184::kProductsButton ? "Number of\nProducts Used"
                                                              : nullptr;
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index,     kAdvanced184Style,
          rect,      text,
          TextArg(), label != nullptr ? kAdvanced184ValueLayout : kLabelOnlyLayout,
          {},        -1,
          -1,        -1,
          nullptr,   0};
}

template <std::size_t... I>
std::array<SettingButtonDescriptor, sizeof...(I)> advanced184_buttons(std::index_sequence<I...>) {
  return {advanced184_button(static_cast<int32_t>(I))...};
}

const std::array<SettingButtonDescriptor, Advanced184::kButtons> kAdvanced184Buttons =
    advanced184_buttons(std::make_index_sequence<Advanced184::kButtons>());

const veltrin::config::PlanterConfig& advanced184_config(GuiData data) {
  return data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
}

}  // namespace

KDoseAdvancedSetupScreen::KDoseAdvancedSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kAdvanced184Buttons.data(), buttons_.data(), kButtons);
}

KDoseAdvancedSetupScreen::~KDoseAdvancedSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

bool KDoseAdvancedSetupScreen::unlocked() const { return unlock_presses_ >= kServiceChainDownReleases; }

void KDoseAdvancedSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "kDose Advanced Setup", nullptr});
  set_tab_bar(1, 1);
  if (data) data->register_subscriber(this, window_id(), kAdvanced184Mask0, 0, 0, kAdvanced184Mask3);
  update(data, 0);
}

void KDoseAdvancedSetupScreen::update(GuiData data, int first) {
  GtkWidget* widget = drawing_area();
  const int style = unlocked() ? kAdvanced184Style : kHiddenButtonStyle;
  button(kNoSeedButton).set_style(widget, style, 0);
  button(kProductsButton).set_style(widget, style, 0);
  const bool no_seed = advanced184_config(data).fertility().kdose_no_seed_mode();
  button(kNoSeedButton).value_box().set_text(widget, TextSpec{0, no_seed ? "Enabled" : "Disabled", nullptr});
  const bool multiple = data && data->display_config().kdose_multiple_products != 0;
  button(kProductsButton)
      .value_box()
      .set_text(widget, TextSpec{0, multiple ? "Advanced\n(2 or More)" : "Standard\n(1 Product)", nullptr});
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseAdvancedSetupScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kAdvanced184Style, 0);
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  draw_button(cr, kAdvanced184PageBackground, kAdvanced184Style, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_tab_bar(cr);
}

void KDoseAdvancedSetupScreen::update_enter_label() {
  update_nav_buttons();
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseAdvancedSetupScreen::open_editor(int, int) {
  selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
  update_enter_label();
}

int KDoseAdvancedSetupScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*, int button_index,
                                           EditResult*) {
  if (shown_item != 0 || !unlocked()) return shown_item;
  GuiData data = gui_data();
  if (button_index == kNoSeedButton) {
    const bool no_seed = advanced184_config(data).fertility().kdose_no_seed_mode();
    veltrin::config::set_fertility_kdose_no_seed_mode(kdose_change_set(), !no_seed);
  } else if (button_index == kProductsButton) {
    const bool multiple = data && data->display_config().kdose_multiple_products != 0;
    ThreadComm::set_kdose_multiple_products(multiple ? 0 : 1);
  }
  return shown_item;
}

int KDoseAdvancedSetupScreen::apply_value(int shown_item, const char*, int, double, EditResult*) { return shown_item; }

void KDoseAdvancedSetupScreen::browse_enter() { show_previous_window(1); }

void KDoseAdvancedSetupScreen::browse_down() {
  if (unlock_presses_ >= kServiceChainDownReleases) return;
  ++unlock_presses_;
  if (unlocked()) update(gui_data(), 1);
}

void KDoseAdvancedSetupScreen::back() {
  if (selection_window().active_item() == open_item()) {
    show_previous_window(1);
    return;
  }
  kdose_back(*this);
}

void KDoseAdvancedSetupScreen::home() { kdose_home(*this); }

int KDoseAdvancedSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
