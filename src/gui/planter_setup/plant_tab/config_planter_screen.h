// The planter configuration screen (window 21): thirteen buttons with the
// planter's make, rows, spacing, active rows, meter, drive, down force,
// sensor, fertility and insecticide choices and the effective spacing and
// width, each opening its editor (an item) in the selection window. Every
// choice is one change set handed to the editing operations; drive and
// down-force choices that switch the modules' kind ask first that every
// module be reset. GTK thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "config/planter/planter_model_table.h"
#include "gui/planter_setup/plant_tab/planter_setup_names.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// The row spacings the spacing list offers, inches; "Other" follows them.
inline constexpr float kRowSpacingChoices[] = {15, 20, 22, 30, 36, 38, 40};

class ConfigPlanterScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 13;
  static constexpr int kRowsButton = 1;
  // Popup tags.
  static constexpr int kSnapshotTag = 0;
  static constexpr int kDownForceResetTag = 1;
  static constexpr int kDriveResetTag = 2;

  explicit ConfigPlanterScreen(int32_t window_id);
  ~ConfigPlanterScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  int pending_drive_system() const { return pending_drive_system_; }
  int pending_down_force_system() const { return pending_down_force_system_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  int current_item() const;
  void show_values(const veltrin::config::PlanterConfig& config);
  void post_assignment_warnings(const veltrin::config::PlanterConfig& config);
  // The firmware and snapshot checks of items 2, 5 and 6; false when the
  // editor may not open.
  bool may_open(int item);
  void add_row(int value, const char* text);
  void add_rows(const veltrin::config::EnumNameMap& names, int current, std::initializer_list<int> left_out);
  void open_custom_rows(int item, const veltrin::config::PlanterConfig& rows_config);

  // The release and value hooks by item (config_planter_choices.cpp).
  int choose(int item, int value, EditResult* result);
  int choose_drive(int value, EditResult* result);
  int choose_feed(int value, EditResult* result);
  int choose_down_force(int value, EditResult* result);
  int choose_active_rows(int item, int value, EditResult* result);
  int enter_custom_rows(int item, EditResult* result);
  void apply_pending_down_force();
  void apply_pending_drive();
  // The steps after a committed drive change.
  void drive_follow_up(int old_system, int new_system);
  // Leaves like Back from a top-level item once a reset choice is applied.
  void leave_after_reset_choice();
  void ask_module_reset(int tag);

  std::array<SettingButtonDescriptor, kButtons> button_rows_;
  std::array<SettingButton, kButtons> buttons_;
  std::array<std::string, 6> unit_texts_;
  std::vector<const veltrin::config::PlanterModel*> offered_models_;
  SensorPictures sensor_pictures_;
  // The change words a show finds are not this screen's news.
  bool showing_ = false;
  bool metric_ = false;
  int row_count_ = 0;
  int snapshots_running_ = 0;
  int pending_down_force_system_ = 6;
  int pending_drive_system_ = 0;
  bool snapshot_abort_confirmed_ = false;
  int item_after_snapshot_popup_ = 0;
  int down_press_count_ = 0;
};

}  // namespace Gui
