// The sound setup screen (window 173): the alert, alarm and key-press
// sounds chosen from lists and five volume bars (alert, alarm, key press,
// record, playback). Every change is heard at once through a working copy
// of the sound settings; every way out of the screen saves it. GTK thread
// only.
#pragma once

#include <array>
#include <functional>

#include "config/display/sound_config.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

// The level a touch at (px, py) sets on the volume bar of a button of that
// rectangle: (y + h - py - 10) x 100 / (h - 60), clamped to 0..100. False
// when the point lies outside the bar.
bool volume_bar_level(const Rect& button, int px, int py, int* level);

class ConfigSoundScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 8;
  static constexpr int kAlertButton = 0;
  static constexpr int kAlertVolume = 1;
  static constexpr int kAlarmButton = 2;
  static constexpr int kAlarmVolume = 3;
  static constexpr int kKeyPressButton = 4;
  static constexpr int kKeyPressVolume = 5;
  static constexpr int kRecordVolume = 6;
  static constexpr int kPlaybackVolume = 7;
  static constexpr int kAlertList = 1;
  static constexpr int kAlarmList = 2;
  static constexpr int kKeyPressList = 3;

  explicit ConfigSoundScreen(int32_t window_id);
  ~ConfigSoundScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  // Saves first, then lets the screen be left.
  void confirm_leave(std::function<void(int)> proceed) override;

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
  const veltrin::config::SoundConfig& working() const { return working_; }
  int active_volume() const { return active_volume_; }

 private:
  int32_t* volume_of(int button_index);
  int32_t* sound_of(int item);
  void preview(int item);
  void change_volume(int button_index, int level);
  void save_and_click();
  void draw_volume_bar(cairo_t* cr, int button_index);

  std::array<SettingButton, kButtons> buttons_;
  veltrin::config::SoundConfig working_;
  int active_volume_ = kKeyPressVolume;
};

}  // namespace Gui
