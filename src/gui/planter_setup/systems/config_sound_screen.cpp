/*
 * Lets the operator pick the alert, alarm and key press sounds and set five volumes by touch,
 * scroll or the up and down keys. show_screen loads the settings into working_, and the changes
 * are made to that copy and mostly played back at once. The ways out through back, browse_enter
 * and confirm_leave all apply the copy first, so there is no way to cancel. volume_of and sound_of
 * map a button or list item to its field in working_, and their null result marks one that has
 * none.
 */
#include "gui/planter_setup/systems/config_sound_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <span>
#include <string>

#include "config_manager/sound_settings.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::SoundConfig;
using veltrin::config::SoundRow;

constexpr int32_t kSoundButtonStyle = 10;
// A sound's name under its label, the rest of the button high.
constexpr int32_t kSoundNameLayout = 4;
constexpr int32_t kSoundBarWidth = 60;
constexpr int32_t kSoundBarTop = 45;
constexpr int32_t kSoundBarBottomGap = 5;
constexpr int32_t kSoundMarkHeight = 10;
constexpr int kSoundFastStep = 10;
constexpr Rect kSoundBrowseArea{1, 97, 538, 382};

// An item of -1 makes a button without a list, as used for the volume bars; it gets layout 0
// instead of the one with a sound name.
SettingButtonDescriptor sound_button(int32_t index, const char* label, Rect rect, int32_t item) {
  return {index,     kSoundButtonStyle,
          rect,      TextSpec{0, label, nullptr},
          TextArg(), item >= 0 ? kSoundNameLayout : 0,
          {},        -1,
          item,      -1,
          nullptr,   0};
}

std::array<SettingButtonDescriptor, ConfigSoundScreen::kButtons> sound_buttons() {
  using S = ConfigSoundScreen;
  // Columns are 135 pixels apart. In the first three, an 80-high sound button sits above a
  // 304-high volume button, and in the last two 192-high ones share the same span, so both end at
  // y 430.
  return {{
      sound_button(0, "Alert", {0, 46, 133, 80}, S::kAlertList),
      sound_button(1, "Volume", {0, 126, 133, 304}, -1),
      sound_button(2, "Alarm", {135, 46, 133, 80}, S::kAlarmList),
      sound_button(3, "Volume", {135, 126, 133, 304}, -1),
      sound_button(4, "Key Press", {270, 46, 133, 80}, S::kKeyPressList),
      sound_button(5, "Volume", {270, 126, 133, 304}, -1),
      sound_button(6, "Record", {405, 46, 133, 192}, -1),
      sound_button(7, "Playback", {405, 238, 133, 192}, -1),
  }};
}

std::span<const SoundRow> sound_table(int item) {
  switch (item) {
    case ConfigSoundScreen::kAlertList:
      return veltrin::config::alert_sounds();
    case ConfigSoundScreen::kAlarmList:
      return veltrin::config::alarm_sounds();
    default:
      return veltrin::config::keypress_sounds();
  }
}

// The index comes from the settings and may lie outside the table, in which case the name is
// empty.
const char* sound_name(int item, int32_t index) {
  const std::span<const SoundRow> table = sound_table(item);
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)].name
                                                                      : "";
}

}  // namespace

// Turns a touch into a level, or returns false and leaves level alone when it falls outside the
// bar. The bar is centred: in a button 133 wide at x 0 it spans x 36 to 96.
bool volume_bar_level(const Rect& button, int px, int py, int* level) {
  const int bar_x = button.x + (button.w - kSoundBarWidth) / 2;
  if (px < bar_x || px > bar_x + kSoundBarWidth || py < button.y + kSoundBarTop ||
      py > button.y + button.h - kSoundBarBottomGap) {
    return false;
  }
  // The scale runs upwards from 10 pixels above the button's bottom. For the button at y 126,
  // height 304: y 420 gives 0, y 298 gives 50 and y 176 gives 100. The bar reaches a little past
  // both ends (y 171 gives 102, y 425 gives -2), hence the clamp.
  const int raw = (button.y + button.h - py - 10) * 100 / (button.h - 60);
  *level = std::clamp(raw, 0, veltrin::config::kSoundVolumeMax);
  return true;
}

ConfigSoundScreen::ConfigSoundScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = sound_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

ConfigSoundScreen::~ConfigSoundScreen() = default;

void ConfigSoundScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Loaded before the screen is shown, since update and the drawing read working_. The up and down
  // keys start on the key press volume.
  working_ = ThreadComm::sound_config_get();
  active_volume_ = kKeyPressVolume;
  show_with_params(data, widget);
  set_tab_bar(1, 1);
  set_title(TextSpec{0, "Sound Setup", nullptr});
  update(data, 1);
}

void ConfigSoundScreen::update(GuiData, int) {
  GtkWidget* widget = drawing_area();
  auto name = [](int item, int32_t index) { return TextArg(TextSpec{0, sound_name(item, index), nullptr}); };
  button(kAlertButton).value_box().set_text(widget, name(kAlertList, working_.alert_sound));
  button(kAlarmButton).value_box().set_text(widget, name(kAlarmList, working_.alarm_sound));
  button(kKeyPressButton).value_box().set_text(widget, name(kKeyPressList, working_.keypress_sound));
  // Redraws whatever the second argument says, because the volume bars are painted straight from
  // working_ and have no widget to refresh them.
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

int32_t* ConfigSoundScreen::volume_of(int button_index) {
  switch (button_index) {
    case kAlertVolume:
      return &working_.alert_volume;
    case kAlarmVolume:
      return &working_.alarm_volume;
    case kKeyPressVolume:
      return &working_.keypress_volume;
    case kRecordVolume:
      return &working_.record_volume;
    case kPlaybackVolume:
      return &working_.playback_volume;
    default:
      return nullptr;
  }
}

int32_t* ConfigSoundScreen::sound_of(int item) {
  switch (item) {
    case kAlertList:
      return &working_.alert_sound;
    case kAlarmList:
      return &working_.alarm_sound;
    case kKeyPressList:
      return &working_.keypress_sound;
    default:
      return nullptr;
  }
}

void ConfigSoundScreen::preview(int item) {
  switch (item) {
    case kAlertList:
      ThreadComm::sound_preview_alert(working_);
      break;
    case kAlarmList:
      ThreadComm::sound_preview_alarm(working_);
      break;
    case kKeyPressList:
      ThreadComm::sound_preview_keypress(working_);
      break;
    default:
      break;
  }
}

// Every volume change comes through here, so callers may pass a level beyond either end and it is
// clamped. The record volume has no preview and is just stored.
void ConfigSoundScreen::change_volume(int button_index, int level) {
  int32_t* volume = volume_of(button_index);
  if (volume == nullptr) return;
  *volume = std::clamp(level, 0, veltrin::config::kSoundVolumeMax);
  switch (button_index) {
    case kAlertVolume:
      preview(kAlertList);
      break;
    case kAlarmVolume:
      preview(kAlarmList);
      break;
    case kKeyPressVolume:
      preview(kKeyPressList);
      break;
    case kPlaybackVolume: {
      // The playback volume is heard through the key press sound. A copy carries the borrowed
      // level, so the real key press volume in working_ stays as it was.
      SoundConfig heard = working_;
      heard.keypress_volume = working_.playback_volume;
      ThreadComm::sound_preview_keypress(heard);
      static_cast<void>(ThreadComm::sound_config_apply(working_, false));
      break;
    }
    default:
      break;
  }
  update(data(), 0);
}

// The settings are applied before the click is played, so that the click follows the change.
void ConfigSoundScreen::save_and_click() {
  static_cast<void>(ThreadComm::sound_config_apply(working_, true));
  ThreadComm::sound_play_keypress();
}

// Asks nothing: it saves and lets the caller go on straight away.
void ConfigSoundScreen::confirm_leave(std::function<void(int)> proceed) {
  save_and_click();
  proceed(1);
}

void ConfigSoundScreen::update_enter_label() { update_nav_buttons(); }

void ConfigSoundScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  int32_t* sound = sound_of(item);
  if (sound == nullptr) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  // Indexed by item, so the three list items must keep the numbers 1 to 3 in this order.
  static constexpr std::array<const char*, 4> kTitles{"", "Alert Sound", "Alarm Sound", "Key Press Sound"};
  editor.open(item, selection_mode::kGrid, TextSpec{0, kTitles[static_cast<std::size_t>(item)], nullptr}.translated(),
              -1, -1);
  const std::span<const SoundRow> table = sound_table(item);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string text = TextSpec{0, table[i].name, nullptr}.translated();
    editor.add_item(static_cast<int32_t>(i), text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                    nullptr, 0);
  }
  // Rows must be added first, as the stored sound is checked against row_count. One outside the
  // table leaves no row selected.
  if (*sound >= 0 && *sound < editor.row_count()) editor.select_row(*sound);
  preview(item);
  update_enter_label();
}

// Serves two kinds of touch. With a list open it stores and plays the picked sound and returns 0;
// otherwise it looks for a touch on a volume bar and returns the item unchanged.
int ConfigSoundScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                                    EditResult*) {
  if (selection_window().is_open()) {
    int32_t* sound = sound_of(item);
    if (sound == nullptr || row < 0) return item;
    *sound = selection_window().item_value(row);
    preview(item);
    update(data(), 0);
    return 0;
  }
  if (volume_of(button_index) == nullptr || event == nullptr) return item;
  int level = 0;
  if (!volume_bar_level(button(button_index).rect(), static_cast<int>(event->x), static_cast<int>(event->y),
                        &level)) {
    return item;
  }
  // The touched bar also becomes the one that the up and down keys and scrolling change.
  active_volume_ = button_index;
  change_volume(button_index, level);
  return item;
}

// Leaves working_ as it is: the sound is stored by apply_choice, so this just plays it and
// finishes.
int ConfigSoundScreen::apply_value(int item, const char*, int, double, EditResult*) {
  preview(item);
  return 0;
}

void ConfigSoundScreen::browse_enter() {
  save_and_click();
  show_previous_window(1);
}

// The result of volume_of is used directly, so active_volume_ must name a button with a bar;
// show_screen and apply_choice store no other.
void ConfigSoundScreen::browse_up() { change_volume(active_volume_, *volume_of(active_volume_) + 1); }

void ConfigSoundScreen::browse_down() { change_volume(active_volume_, *volume_of(active_volume_) - 1); }

// Returns 0 while a list is open, leaving the volumes alone, and 1 once a volume was stepped, by
// 10 when accelerated and otherwise by 1.
int ConfigSoundScreen::scroll(int direction, int accelerated) {
  if (selection_window().is_open()) return 0;
  const int step = accelerated == 1 ? kSoundFastStep : 1;
  change_volume(active_volume_, *volume_of(active_volume_) + (direction > 0 ? step : -step));
  return 1;
}

void ConfigSoundScreen::back() {
  // With a list open, back just closes it and nothing is applied yet.
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
    return;
  }
  save_and_click();
  show_previous_window(1);
}

void ConfigSoundScreen::draw_volume_bar(cairo_t* cr, int button_index) {
  const Rect& r = button(button_index).rect();
  const int level = *volume_of(button_index);
  const int x = r.x + (r.w - kSoundBarWidth) / 2;
  const int y = r.y + kSoundBarTop;
  cairo_save(cr);
  cairo_set_source_rgb(cr, kBoxGrey.red, kBoxGrey.green, kBoxGrey.blue);
  cairo_rectangle(cr, x + 1, y + 1, kSoundBarWidth - 2, r.h - 52);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  // The outline is 50 less than the button's height, 45 above and 5 below, which matches the area
  // that volume_bar_level accepts.
  cairo_rectangle(cr, x, y, kSoundBarWidth, r.h - 50);
  cairo_stroke(cr);
  // Places the top of the 10-high mark. For the button at y 126, height 304, level 0 gives y 414,
  // level 50 gives 293 and level 100 gives 172, so the mark stays inside the outline from 171 to
  // 425. Its middle lies within a pixel of the touch that sets the level; change both formulas
  // together.
  const int mark_y = r.y + r.h - level * (r.h - 62) / 100 - 16;
  cairo_rectangle(cr, x + 1, mark_y, kSoundBarWidth - 2, kSoundMarkHeight);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ConfigSoundScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    ConfigScreen::draw(cr);
    return;
  }
  draw_button(cr, kSoundBrowseArea, kSoundButtonStyle, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_tab_bar(cr);
  // The bars come last because they lie on top of the volume buttons drawn above.
  for (int b : {kAlertVolume, kAlarmVolume, kKeyPressVolume, kRecordVolume, kPlaybackVolume}) draw_volume_bar(cr, b);
}

}  // namespace Gui
