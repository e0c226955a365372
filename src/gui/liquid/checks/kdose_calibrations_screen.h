// The kDose calibrations hub (window 197): a column for each of the first
// two fertility products in use, headed by its name ("Product <n>" for an
// unnamed one); a kDose HD product's cell shows its pump calibration status
// (yellow while uncalibrated, else green) and opens its pump calibration
// (148, param3 = product). GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class KDoseCalibrationsScreen final : public ConfigScreen {
 public:
  static constexpr int kHeaders = 4;
  static constexpr int kButtons = 20;

  explicit KDoseCalibrationsScreen(int32_t window_id);
  ~KDoseCalibrationsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  std::array<SettingButton, kButtons> buttons_;
};

}  // namespace Gui
