// The hidden system screen (window 56), a service page reached only along
// the hidden arrow chain (Up: window 57, Down: window 175): the data
// storage questions, the factory restore, the console switch, the switch
// test, the companion link, no-seed logging, load sensor diagnostics,
// memory statistics and core capture switches, the forced-systems flag, the
// CAN transmit test values and the memory statistics export. No role is
// checked: whoever reaches the page may use it; every action is logged.
// The factory restore and the export run off the GTK thread and post their
// popups from there. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/shared/service/display_serial.h"

namespace Gui {

class ConfigHiddenSystemScreen final : public ConfigScreen {
 public:
  static constexpr int kCells = 16;
  static constexpr int kFormatCell = 0;
  static constexpr int kRepairCell = 1;
  static constexpr int kFactoryCell = 2;
  static constexpr int kConsoleCell = 3;
  static constexpr int kSwitchTestCell = 4;
  static constexpr int kCompanionCell = 5;
  static constexpr int kNoSeedLoggingCell = 6;
  static constexpr int kLoadDiagCell = 7;
  static constexpr int kDuCountCell = 8;
  static constexpr int kDuSpacingCell = 9;
  static constexpr int kSrmCountCell = 10;
  static constexpr int kSrmSpacingCell = 11;
  static constexpr int kMemoryStatsCell = 12;
  static constexpr int kExportCell = 13;
  static constexpr int kCoreCaptureCell = 14;
  static constexpr int kForcedSystemsCell = 15;
  // Editor items: the four CAN test keypads.
  static constexpr int kDuCountPad = 1;
  static constexpr int kDuSpacingPad = 2;
  static constexpr int kSrmCountPad = 3;
  static constexpr int kSrmSpacingPad = 4;
  // Popup tags.
  static constexpr int kFormatTag = 0;
  static constexpr int kRepairTag = 1;
  static constexpr int kFactoryTag = 2;

  explicit ConfigHiddenSystemScreen(int32_t window_id);
  ~ConfigHiddenSystemScreen() override;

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

  SettingButton& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }
  uint32_t serial_number() const { return serial_number_; }
  // The CAN test values in the order they are sent: DU count, DU spacing,
  // SRM count, SRM spacing.
  const std::array<int32_t, 4>& can_test() const { return can_test_; }

 private:
  void read_settings(GuiData data);
  void show_labels();
  void set_toggle(int i, bool on, const char* on_label, const char* off_label, bool yellow_when_on);
  void ask(int tag, const char* question);
  void switch_console();
  void export_memory_statistics();
  void restore_factory_defaults();

  std::array<SettingButton, kCells> cells_;
  uint32_t serial_number_ = 0;
  bool companion_enabled_ = false;
  bool core_capture_ = false;
  bool memory_statistics_ = false;
  bool no_seed_logging_ = false;
  int load_diag_mode_ = 0;
  int metric_ = 0;
  std::array<int32_t, 4> can_test_{};
};

}  // namespace Gui
