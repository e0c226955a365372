// The swath timing calibration screen (window 38): the automatic timing
// calibration mode, the start and stop delays and the clutch variation with
// their recommendations (or, with electric seed drives, the kRotor seeding
// offsets), and the run of the swath clutch calibration on the data
// processing thread: its start page, progress and results. Every edit is
// one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/swath/swath_calibration_tables.h"
#include "gui/widgets/picture_cache.h"
#include "syslog/event_watcher.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigSwathCalibrationScreen final : public ConfigScreen {
 public:
  // Items.
  static constexpr int kMainPage = 0;
  static constexpr int kStartDelayEntry = 1;
  static constexpr int kStopDelayEntry = 2;
  static constexpr int kVariationEntry = 3;
  static constexpr int kStartOffsetEntry = 4;
  static constexpr int kStopOffsetEntry = 5;
  static constexpr int kMeterSpeedEntry = 6;
  static constexpr int kStartPage = 7;
  static constexpr int kCalSpeedEntry = 8;
  static constexpr int kRunPage = 9;
  static constexpr int kResultsPage = 10;
  // Buttons.
  static constexpr int kModeButton = 0;
  static constexpr int kBeginButton = 6;
  static constexpr int kContinueButton = 7;
  static constexpr int kSystemLogButton = 12;
  // The calibration id of the swath clutch calibration.
  static constexpr int32_t kSwathClutchCalibration = 4;

  explicit ConfigSwathCalibrationScreen(int32_t window_id);
  ~ConfigSwathCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void home() override;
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
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int item() const;
  bool measuring_seen() const { return measuring_seen_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void read_config();
  void show_values();
  void show_mode();
  void show_page(int item);
  void follow_run_status();
  void show_run_text(int32_t state, bool hold, float percent);
  void open_entry(int item, int mode, const char* title, const char* text);
  void start_run();
  void run_health_check();
  EditResult write_delay(int item, float value);
  cairo_surface_t* picture(int index);

  std::array<SettingButton, kSwathCalButtonCount> buttons_;
  std::array<TextBoxDescriptor, kSwathCalBoxCount> text_box_rows_;
  std::array<TextBox, kSwathCalBoxCount> text_boxes_;
  SyslogEventWatcher error_watch_{0, kSyslogWatchLastCode, false, true};
  PictureCache pictures_{2};
  int units_ = 0;
  bool electric_drives_ = false;
  float start_offset_ = 0;
  float stop_offset_ = 0;
  bool any_seeding_drive_ = false;
  bool any_serial_drive_ = false;
  bool measuring_seen_ = false;
  bool errors_seen_ = false;
};

}  // namespace Gui
