// The Vellox row override screen (window 179), class
// ConfigRaveltRowOverrideScreen, named after the Vellox belt (Ravelt): up to
// four planter rows with their own minimum ground speed, ground speed offset
// and gain, one column each. Every edit is one change set on the override of
// the column touched. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_Vellox_RowOverride;
}  // namespace veltrin::config

namespace Gui {

class ConfigRaveltRowOverrideScreen final : public ConfigScreen {
 public:
  static constexpr int kOverrides = 4;
  static constexpr int kButtons = 4 * kOverrides;
  // Editor items.
  static constexpr int kRowList = 1;
  static constexpr int kMinimumSpeedEntry = 2;
  static constexpr int kSpeedOffsetEntry = 3;
  static constexpr int kSpeedGainEntry = 4;

  explicit ConfigRaveltRowOverrideScreen(int32_t window_id);
  ~ConfigRaveltRowOverrideScreen() override;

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
  int scroll(int direction, int accelerated) override;

  // Button of an item (1 to 4) in an override's column.
  SettingButton& button(int item, int override_index) {
    return buttons_[static_cast<std::size_t>((item - 1) * kOverrides + override_index)];
  }
  int override_index() const { return override_index_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_Vellox_RowOverride& row_override(int index) const;
  void open_row_list();

  std::array<SettingButton, kButtons> buttons_;
  int override_index_ = 0;
  bool metric_ = false;
  bool redraw_on_update_ = false;
};

}  // namespace Gui
