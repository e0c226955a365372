#include "gui/planter_setup/hidden/config_hidden_fake_bcm_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/service_grid.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using FakeBcmScreen = ConfigHiddenFakeBCMScreen;

constexpr uint32_t kFakeBcmMask = 0x4;
constexpr int32_t kFakeBcmStyle = 10;
constexpr int32_t kFakeBcmLabelAndValue = 1;
constexpr int32_t kFakeBcmLoggingWindow = 175;
constexpr int kFakeKdoseMaxAverage = 200;
constexpr int kFakeBcmLabelMinFont = 8;
constexpr RgbColor kFakeBcmToggleOn{1, 1, 0};

std::array<SettingButtonDescriptor, FakeBcmScreen::kButtons> fake_bcm_buttons() {
  std::array<SettingButtonDescriptor, FakeBcmScreen::kButtons> descriptors{};
  for (int i = 0; i < FakeBcmScreen::kButtons; ++i) {
    const char* label = "";
    int32_t layout = kLabelOnlyLayout;
    int32_t item = -1;
    if (i == FakeBcmScreen::kAverageButton) {
      label = "Fake kDose HD\nreadings average\n% of commanded";
      layout = kFakeBcmLabelAndValue;
      item = FakeBcmScreen::kAverageEntry;
    } else if (i == FakeBcmScreen::kSpreadButton) {
      label = "Fake kDose HD\nreadings % spread\nover sections";
      layout = kFakeBcmLabelAndValue;
      item = FakeBcmScreen::kSpreadEntry;
    }
    const TextBoxFormat format{layout == kFakeBcmLabelAndValue ? TextArg("%d") : TextArg(),
                               TextArg(),
                               0.0f,
                               1.0f,
                               TextArg(),
                               TextArg(),
                               TextArg()};
    descriptors[static_cast<std::size_t>(i)] = {i,
                                                kFakeBcmStyle,
                                                service_grid_cell(i),
                                                TextSpec{0, label, nullptr},
                                                TextArg(),
                                                layout,
                                                format,
                                                -1,
                                                item,
                                                0,
                                                nullptr,
                                                0};
  }
  return descriptors;
}

void set_fake_bcm_toggle(SettingButton& button, GtkWidget* widget, bool on, const char* on_text, const char* off_text) {
  button.label_box().set_colors(kBoxGrey, on ? kFakeBcmToggleOn : kWhite);
  button.label_box().set_text(widget, TextArg(TextSpec{0, on ? on_text : off_text, nullptr}));
}

}  // namespace

int clamped_fake_kdose_average(int entered) { return std::clamp(entered, 0, kFakeKdoseMaxAverage); }

int clamped_fake_kdose_spread(int entered, int average) { return std::clamp(entered, 0, 2 * std::max(average, 0)); }

ConfigHiddenFakeBCMScreen::ConfigHiddenFakeBCMScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = fake_bcm_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  // Their three-line labels are wider than the standard label font allows.
  for (const int i : {kAverageButton, kSpreadButton}) button(i).label_box().set_fonts(16, kFakeBcmLabelMinFont, 4);
}

ConfigHiddenFakeBCMScreen::~ConfigHiddenFakeBCMScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigHiddenFakeBCMScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kFakeBcmMask, 0, 0, 0);
}

void ConfigHiddenFakeBCMScreen::update(GuiData, int first) {
  GtkWidget* widget = drawing_area();
  set_fake_bcm_toggle(button(kFakeModuleButton), widget, opt::d_fake_blower_control_module != 0,
                      "Disable Fake\nBlower\nControl\nModule", "Enable Fake\nBlower\nControl\nModule");
  button(kAverageButton).value_box().set_int_value(widget, 0, 1, opt::d_fake_kdose_hd_readings_average);
  button(kSpreadButton).value_box().set_int_value(widget, 0, 1, opt::d_fake_kdose_hd_readings_spread);
  set_fake_bcm_toggle(button(kDiagnosticsButton), widget, opt::d_detailed_wprism_diagnostics != 0,
                      "Disable\nDetailed\nwPrism\nDiagnostics", "Enable\nDetailed\nwPrism\nDiagnostics");
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigHiddenFakeBCMScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kFakeBcmStyle, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

void ConfigHiddenFakeBCMScreen::update_enter_label() { update_nav_buttons(); }

void ConfigHiddenFakeBCMScreen::open_number_entry(int item, const char* title, int value) {
  selection_window().open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  selection_window().set_edit_text(-1, text);
}

void ConfigHiddenFakeBCMScreen::open_editor(int item, int) {
  if (item == kAverageEntry) {
    open_number_entry(item, "Fake kDose HD readings average % of commanded", opt::d_fake_kdose_hd_readings_average);
  } else if (item == kSpreadEntry) {
    open_number_entry(item, "Fake kDose HD readings % spread over sections", opt::d_fake_kdose_hd_readings_spread);
  } else {
    selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int ConfigHiddenFakeBCMScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                            EditResult*) {
  if (item != 0) return 0;
  if (button_index == kFakeModuleButton) opt::d_fake_blower_control_module = opt::d_fake_blower_control_module ? 0 : 1;
  if (button_index == kDiagnosticsButton)
    opt::d_detailed_wprism_diagnostics = opt::d_detailed_wprism_diagnostics ? 0 : 1;
  update(data(), 0);
  return 0;
}

int ConfigHiddenFakeBCMScreen::apply_value(int item, const char*, int int_value, double, EditResult*) {
  if (item == kAverageEntry) {
    opt::d_fake_kdose_hd_readings_average = clamped_fake_kdose_average(int_value);
    debug_printf(DLOG_TS "Setting fake kDose HD readings average %% of commanded to %d%%\n", get_current_time_us(),
                 opt::d_fake_kdose_hd_readings_average);
  } else if (item == kSpreadEntry) {
    opt::d_fake_kdose_hd_readings_spread = clamped_fake_kdose_spread(int_value, opt::d_fake_kdose_hd_readings_average);
    debug_printf(DLOG_TS "Setting fake kDose HD readings spread %% over sections to %d%%\n", get_current_time_us(),
                 opt::d_fake_kdose_hd_readings_spread);
  }
  update(data(), 0);
  return 0;
}

void ConfigHiddenFakeBCMScreen::back() { back_from_setup_editor(*this); }
void ConfigHiddenFakeBCMScreen::browse_enter() { show_previous_window(1); }
void ConfigHiddenFakeBCMScreen::browse_up() { show_window(kFakeBcmLoggingWindow, 0, 0, 1, -1); }
int ConfigHiddenFakeBCMScreen::scroll(int, int) { return 0; }

}  // namespace Gui
