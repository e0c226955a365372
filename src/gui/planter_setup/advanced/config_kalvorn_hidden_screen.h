// The hidden Kalvorn advanced setup screen (window 169): sixteen buttons
// that tune the Kalvorn control loop, the load sensors' loss of ground
// contact thresholds and the rows the row modules log at high speed, and
// switch the SRM and Kalvorn popups and the Kalvorn speed requirement.
// Every edit is one change set; the speed requirement goes back in force
// with a command, and is switched off through the speed override screen.
// Its down arrow leads to the health-check settings. GTK thread only.
#pragma once

#include <glib.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// Empties text, then lists the rows 1..row_count that row_bit_matches
// selects (bit row - 1), runs joined with "-" and the rest with ", ";
// returns how many rows it selected. A null text gets nothing and gives 0.
int32_t format_row_list(GString* text, int row_count, uint64_t mask, int32_t selecting_value, int32_t exclude);

class ConfigKalvornHiddenScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kPopupsButton = 0;
  static constexpr int kSpeedRequirementButton = 3;
  static constexpr int kLoggingRowsButton = 4;
  // Editor items.
  static constexpr int kResponseModeList = 1;
  static constexpr int kSectionModeList = 2;
  static constexpr int kMechAdvantageEntry = 3;
  static constexpr int kRodDiameterEntry = 4;
  static constexpr int kHeadDiameterEntry = 5;
  static constexpr int kLbsThresholdEntry = 6;
  static constexpr int kEnableTimeEntry = 7;
  static constexpr int kDisableTimeEntry = 8;
  static constexpr int kSnapshotDelayEntry = 9;
  static constexpr int kTimeThresholdEntry = 10;
  static constexpr int kFastLimitEntry = 11;
  static constexpr int kSlowGainEntry = 12;
  static constexpr int kFastGainEntry = 13;
  static constexpr int kLoggingRowsList = 14;

  explicit ConfigKalvornHiddenScreen(int32_t window_id);
  ~ConfigKalvornHiddenScreen() override;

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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool metric() const { return metric_; }
  bool speed_requirement_off() const { return speed_requirement_off_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void show_toggles(const veltrin::config::PlanterConfig& config);
  void open_number_entry(int item, const char* title, int decimals, double value);
  void open_mode_list(int item, const char* title, int selected);
  void open_logging_rows(const veltrin::config::PlanterConfig& config);
  int apply_float(int item, std::string_view text, EditResult* result);
  int apply_count(int item, std::string_view text, EditResult* result);
  int apply_logging_rows(EditResult* result);
  void toggle_popups(EditResult* result);
  void toggle_speed_requirement();

  std::array<SettingButton, kButtons> buttons_;
  bool metric_ = false;
  bool speed_requirement_off_ = false;
};

}  // namespace Gui
