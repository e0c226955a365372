// The hidden fake blower-module page (window 201), the last of the hidden
// service chain: it switches the process-wide debug settings that fake a
// blower control module and the detailed wPrism diagnostics, and sets the
// average and spread of faked kDose HD flow readings. Nothing is stored in
// the configuration; entries out of range are clamped, never refused. Its
// up arrow leads back to the hidden logging page. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

// The faked readings' average (percent of commanded) as stored: 0..200.
int clamped_fake_kdose_average(int entered);
// The faked readings' spread as stored: 0..twice the average in force.
int clamped_fake_kdose_spread(int entered, int average);

class ConfigHiddenFakeBCMScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kFakeModuleButton = 0;
  static constexpr int kAverageButton = 8;
  static constexpr int kSpreadButton = 9;
  static constexpr int kDiagnosticsButton = 15;
  // Editor items.
  static constexpr int kAverageEntry = 1;
  static constexpr int kSpreadEntry = 2;

  explicit ConfigHiddenFakeBCMScreen(int32_t window_id);
  ~ConfigHiddenFakeBCMScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  void open_number_entry(int item, const char* title, int value);

  std::array<SettingButton, kButtons> buttons_;
};

}  // namespace Gui
