// The hidden diagnostics page: window 57 (all sixteen buttons, reached along
// the hidden arrow chain) and window 58 (the seven logging buttons, the
// Diagnose tab's advanced logs). Large buttons switch the logs, export them
// to the USB drive, import system files, and switch a few down-force and
// Lintrel settings; button 11 edits the Nimbrel control factors of the
// configured control gain. Exports and imports run off the GTK thread and
// post their popups from there. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigHiddenDiagScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kExportButton = 0;
  static constexpr int kUploadButton = 1;
  static constexpr int kDetailedLogButton = 2;
  static constexpr int kUnloadMapsButton = 3;
  static constexpr int kCanLogButton = 4;
  static constexpr int kSwathLogButton = 5;
  static constexpr int kLintrelLogButton = 6;
  static constexpr int kGpsLogButton = 7;
  static constexpr int kNimbrelDemoButton = 8;
  static constexpr int kNimbrelWarningsButton = 9;
  static constexpr int kNimbrelTestButton = 10;
  static constexpr int kControlGainsButton = 11;
  static constexpr int kImportButton = 12;
  static constexpr int kGlimoraButton = 13;
  static constexpr int kBoundaryButton = 14;
  static constexpr int kLintrelWarningsButton = 15;
  // The control factor editors, in the order they follow each other.
  static constexpr int kIntegralDownEditor = 1;
  static constexpr int kProportionalEditor = 4;
  // Popup tags.
  static constexpr int kUploadTag = 0;
  static constexpr int kNimbrelTestTag = 1;
  static constexpr int kLintrelLogMs = 70000;

  explicit ConfigHiddenDiagScreen(int32_t window_id);
  ~ConfigHiddenDiagScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool full_mode() const { return full_mode_; }
  bool lintrel_logging_active() const { return lintrel_logging_active_; }
  // What the 70 s timer does at its end, also when called before: the
  // timer taken down, the stop command, the popup.
  void end_lintrel_logging();

 private:
  static int on_lintrel_timer(void* screen);
  void read_gui_data(GuiData data);
  void update_button_labels();
  void set_label(int i, const char* label);
  int run_action(int button_index, EditResult* result);
  void toggle_detailed_log();
  void toggle_lintrel_logging();
  void export_log();
  // Starts the Nimbrel manufacturing health check.
  void send_nimbrel_mfg_test();
  void import_files();

  std::array<SettingButton, kButtons> buttons_;
  bool full_mode_;
  int upload_active_ = 0;
  bool lintrel_logging_active_ = false;
  unsigned lintrel_timer_ = 0;
  bool gps_logging_active_ = false;
  uint32_t serial_number_ = 0;
  float storage_used_percent_ = 0.0f;
  bool lintrel_logging_unavailable_ = false;
  bool detailed_log_active_ = false;
  bool detailed_log_starting_ = false;
};

}  // namespace Gui
