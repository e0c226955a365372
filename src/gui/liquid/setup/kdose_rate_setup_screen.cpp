#include "gui/liquid/setup/kdose_rate_setup_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/crops/hybrid_labels.h"
#include "config/limits/limit_tables.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using RateSetup = KDoseRateSetupScreen;

// Configuration and units.
constexpr uint32_t kRateSetupMask = 0x1400;
constexpr int kRateSetupStyle = 10;
constexpr int kRateSetupValueLayout = 1;

SettingButtonDescriptor rate_setup_button(int32_t index, const char* label) {
  const Rect rect{(index % 4) * 135, 46 + (index / 4) * 96, 133, 94};
  const TextBoxFormat rate_format{
      TextArg("%.1f"),  {}, 0.0f, static_cast<float>(kKDoseLitresHectarePerGallonAcre), TextArg(" gal/ac"),
      TextArg(" L/ha"), {}};
  return {index, kRateSetupStyle, rect, TextSpec{0, label, nullptr}, TextArg(), kRateSetupValueLayout, rate_format,
          -1,    RateSetup::kSetPointEntry, index, nullptr, 0};
}

const std::array<SettingButtonDescriptor, RateSetup::kButtons> kRateSetupButtons = {{
    rate_setup_button(0, "Set Point 1"),
    rate_setup_button(1, "Set Point 2"),
    rate_setup_button(2, "Set Point 3"),
    rate_setup_button(3, "Set Point 4"),
    rate_setup_button(4, "Set Point 5"),
    rate_setup_button(5, "Set Point 6"),
    rate_setup_button(6, "Set Point 7"),
    rate_setup_button(7, "Set Point 8"),
    {8, kRateSetupStyle, {0, 238, 538, 190}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0},
}};

}  // namespace

KDoseRateSetupScreen::KDoseRateSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kThirdFromZero) {
  set_setting_buttons(kRateSetupButtons.data(), buttons_.data(), kButtons);
}

KDoseRateSetupScreen::~KDoseRateSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseRateSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  set_tab_bar(1, 0);
  const veltrin::config::PlanterConfig& current = config();
  GString* title = g_string_new(nullptr);
  veltrin::config::fertility_product_type_name(title, current, product_index(), false);
  g_string_append_c(title, ' ');
  GString* name = g_string_new(nullptr);
  veltrin::config::fertility_product_name(name, current, product_index(), false);
  g_string_append(title, name->len > 0 ? name->str
                                       : format_with_number(TextSpec{0, "Product %d", nullptr}, product_index() + 1).c_str());
  g_string_free(name, TRUE);
  g_string_append(title, TextSpec{0, " Liquid Rates", nullptr}.translated());
  set_title(TextArg(title->str));
  g_string_free(title, TRUE);
  if (data) data->register_subscriber(this, window_id(), kRateSetupMask, 0, 0, 0);
}

float KDoseRateSetupScreen::stored_rate(int set_point) const {
  const auto& rates = product().liquid_rate();
  return set_point >= 0 && set_point < rates.size() ? rates.Get(set_point) : 0.0f;
}

void KDoseRateSetupScreen::update(GuiData data, int first) {
  refresh(data);
  const int units = metric() ? 1 : 0;
  for (int i = 0; i < kSetPoints; ++i) button(i).value_box().set_float_value(drawing_area(), units, 1, stored_rate(i));
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseRateSetupScreen::update_enter_label() { update_nav_buttons(); }

void KDoseRateSetupScreen::open_editor(int opened, int sub) {
  if (sub >= 0 && sub < kSetPoints) set_point_ = sub;
  SelectionWindow& editor = selection_window();
  if (opened == kSetPointEntry) {
    const std::string title = format_with_number(TextSpec{0, "Liquid Rate Set Point %d", nullptr}, set_point_ + 1);
    editor.open(kSetPointEntry, selection_mode::kNumberPad, title.c_str(), -1, -1);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", shown(stored_rate(set_point_), kKDoseLitresHectarePerGallonAcre));
    editor.set_edit_text(-1, text);
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int KDoseRateSetupScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

int KDoseRateSetupScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kSetPointEntry) return item;
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  if (!ok) {
    result->ok = false;
    result->message = veltrin::config::PlanterConfig_Fertility_CTProduct_liquid_rate_limits().not_a_number_text();
    return item;
  }
  const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_liquid_rate(
      kdose_change_set(), static_cast<unsigned>(product_index()), static_cast<unsigned>(set_point_),
      static_cast<float>(stored(typed, kKDoseLitresHectarePerGallonAcre)));
  if (verdict.ok) return 0;
  result->ok = false;
  result->message = verdict.message.empty() ? TextSpec{0, "Error setting liquid rate set-point.", nullptr}.translated()
                                            : verdict.message;
  return item;
}

void KDoseRateSetupScreen::browse_enter() { show_previous_window(1); }

void KDoseRateSetupScreen::back() {
  if (selection_window().active_item() == 0) {
    show_previous_window(1);
    return;
  }
  if (kdose_wizard_moved_on(*this)) return;
  select_item(0, -1, 0);
}

int KDoseRateSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
