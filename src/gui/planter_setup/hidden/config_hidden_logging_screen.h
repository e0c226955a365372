// The hidden logging and test screen (window 175), a service page reached
// only along the hidden arrow chain (Up: window 56, Down: window 201): live
// seed logging of one row, the board tests (accessory chip, WiFi access
// point, the two camera inputs), the long-frame trace mode, the
// insecticide blocked-field test flag, the aux sensor calibration, six
// process-wide diagnostic test values and the diagnostic tables setting.
// No role is checked: whoever reaches the page may use it; every action is
// logged. The board tests run off the GTK thread with a time-out and post
// their popups from there. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigHiddenLoggingScreen final : public ConfigScreen {
 public:
  static constexpr int kCells = 16;
  static constexpr int kLiveSeedCell = 0;
  static constexpr int kMfiCell = 1;
  static constexpr int kWifiCell = 2;
  static constexpr int kLongFrameCell = 3;
  static constexpr int kCameraOneCell = 4;
  static constexpr int kCameraTwoCell = 5;
  static constexpr int kBlockedFieldCell = 6;
  static constexpr int kAuxCalCell = 7;
  static constexpr int kMissingTypeCell = 8;
  static constexpr int kMissingIndexCell = 9;
  static constexpr int kForcedCodeCell = 10;
  static constexpr int kForcedPeriodCell = 11;
  static constexpr int kFakeSrmsCell = 12;
  static constexpr int kMaskedCodeCell = 14;
  static constexpr int kDiagTablesCell = 15;
  // Editor items.
  static constexpr int kLiveSeedRowList = 1;
  static constexpr int kLongFrameList = 2;
  static constexpr int kMissingTypePad = 3;
  static constexpr int kMissingIndexPad = 4;
  static constexpr int kForcedCodePad = 5;
  static constexpr int kForcedPeriodPad = 6;
  static constexpr int kFakeSrmsPad = 7;
  static constexpr int kMaskedCodePad = 8;

  explicit ConfigHiddenLoggingScreen(int32_t window_id);
  ~ConfigHiddenLoggingScreen() override;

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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }
  bool live_seed_logging() const { return live_seed_logging_; }

 private:
  void show_labels();
  void set_toggle(int i, bool on, const char* on_label, const char* off_label);
  void open_number_pad(int item, const char* title, int value, int digits);
  void open_row_list();
  void open_mode_list();
  void stop_live_seed_logging();
  void start_live_seed_logging(int row);
  void store_value(int item, int entered);
  void run_board_test(int cell);

  std::array<SettingButton, kCells> cells_;
  bool live_seed_logging_ = false;
  int shown_mode_ = 0;
  bool diag_tables_ = false;
};

}  // namespace Gui
