// Windows 167 and 168: one kDose Meridox product's rate per row as bars on
// the product chart's scale, split over two charts beyond 8 rows, with
// setting buttons for the planter's flow stability, the product setup, the
// actual flow and the pressure. Enter steps the chart zoom. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/level_two/level2_base_screen.h"

namespace Gui {

inline constexpr int32_t kKDoseHdProductSetupWindow = 186;
inline constexpr int32_t kMeridoxProductSetupWindow = 189;

class Level2KDoseMeridoxScreen : public Level2BaseScreen {
 public:
  static constexpr int kButtons = 4;

  // product is clamped to 0..1.
  Level2KDoseMeridoxScreen(int32_t window_id, int product);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // "Change\nZoom\nLevel" in white.
  void update_enter_label() override;
  // "Product\nSetup" opens the product's setup (Meridox or kDose HD);
  // other touches go to the row bars.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  // The next chart zoom, saved; then the screen is refreshed.
  void leave() override;
  void draw_gauges(cairo_t* cr) override;

  int product() const { return product_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  // The product's name, or "Product %d", then " Details (", its type and ")".
  void set_product_title(GuiData data);

  int product_;
  int control_style_ = -1;
  bool metric_ = false;
  std::array<SettingButton, kButtons> buttons_;
};

class Level2KDoseMeridoxProductOneScreen final : public Level2KDoseMeridoxScreen {
 public:
  explicit Level2KDoseMeridoxProductOneScreen(int32_t window_id) : Level2KDoseMeridoxScreen(window_id, 0) {}
};

class Level2KDoseMeridoxProductTwoScreen final : public Level2KDoseMeridoxScreen {
 public:
  explicit Level2KDoseMeridoxProductTwoScreen(int32_t window_id) : Level2KDoseMeridoxScreen(window_id, 1) {}
};

}  // namespace Gui
