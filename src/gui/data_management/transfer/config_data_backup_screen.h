// The backup and restore screen (window 68): a check of the backup on the
// USB drive, a full backup, and a restore of the configuration or of
// everything from a backup set picked from the drive's list. The jobs run
// in the field-map writer's transfer driver: the screen only publishes
// transfer commands and shows the transfer state the GUI data holds, so it
// never waits. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigDataBackupScreen final : public ConfigScreen {
 public:
  // The editors: waiting for the list of backup sets, then the list.
  static constexpr int kConfigWaitItem = 1;
  static constexpr int kConfigListItem = 2;
  static constexpr int kAllWaitItem = 3;
  static constexpr int kAllListItem = 4;
  // The popup tags of the two restore questions.
  static constexpr int kRestoreConfigQuestion = 0;
  static constexpr int kRestoreAllQuestion = 1;
  static constexpr int kStatusBox = 8;
  static constexpr int kStatusDetailBox = 9;

  explicit ConfigDataBackupScreen(int32_t window_id);
  ~ConfigDataBackupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void on_popup_answer(int tag, int button) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  const std::string& chosen_backup_set() const { return chosen_set_; }

 private:
  void post_command(int32_t command, const std::string& backup_set = {}) const;
  // Enter as "Cancel": in a waiting editor, or while a backup or restore runs.
  bool enter_cancels() const;
  void refresh_status();

  std::array<SettingButton, 5> tiles_;
  std::array<TextBox, 10> boxes_;
  uint32_t serial_number_ = 0;
  int32_t season_year_ = 2017;
  uint32_t backup_listings_ = 0;
  std::string chosen_set_;
};

}  // namespace Gui
