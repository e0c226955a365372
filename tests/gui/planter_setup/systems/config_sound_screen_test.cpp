// The sound setup screen (window 173): the sound lists heard at once, the
// volume bars set by touch and by the arrows, and the settings saved on
// every way out.
#include "gui/planter_setup/systems/config_sound_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "config/display/sound_config.h"
#include "config_manager/sound_settings.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// Checks the function that turns a touch into a volume level on its own, then drives the real
// screen with taps. Each screen test comes from window 5, changes the screen's working copy and
// ends by leaving through Back, Home or Enter. Only then must the saved settings, read with
// sound_config_get, hold the new value. Sounds are observed as posted audio packets, so a test
// first empties that queue when it wants to count only its own.
constexpr int kSoundWindow = 173;
constexpr int kSoundPreviousWindow = 5;

TEST(VolumeBarLevel, ATouchInTheBarGivesTheFormulaClampedToZeroToHundred) {
  // With this rectangle the level is (304 - 10 - offset from the top) x 100 / 244, in whole
  // numbers. The touch area is narrower than the button: x runs from 307 to 367, 30 either side of
  // the middle at 337, and the offset from 45 to 299, all inclusive.
  const Rect bar_button{271, 177, 133, 304};  // the key-press volume on the screen
  struct Case {
    int px;
    int py;
    bool inside;
    int level;
  };
  // The four rows marked false each lie one pixel beyond an edge that a true row touches, so a
  // bound moved by one fails here.
  const Case cases[] = {
      {337, 177 + 45, true, 100},      // (304 - 55) x 100 / 244 = 102
      {337, 177 + 304 - 5, true, 0},   // -500 / 244 = -2
      {337, 177 + 304 - 132, true, 50},
      {307, 300, true, 70},            // left edge of the bar: 171 x 100 / 244
      {367, 300, true, 70},            // right edge
      {306, 300, false, 0},
      {368, 300, false, 0},
      {337, 177 + 44, false, 0},
      {337, 177 + 304 - 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    // The start value of -1 is no valid level, so a touch inside that leaves it unwritten fails.
    // For a touch outside only the return value is checked.
    int level = -1;
    EXPECT_EQ(volume_bar_level(bar_button, c.px, c.py, &level), c.inside);
    if (c.inside) {
      EXPECT_EQ(level, c.level);
    }
  }
}

class SoundScreenTest : public SettingsScreenTest {
 protected:
  // The process-wide settings start and end as a fresh process has them.
  void SetUp() override {
    SettingsScreenTest::SetUp();
    // The settings outlive a screen, so the defaults are applied before each test. The packets
    // posted up to then are thrown away after settling, or they would count as sounds of the test.
    ThreadComm::sound_config_apply(veltrin::config::SoundConfig(), true);
    settle();
    take_audio();
  }
  void TearDown() override {
    ThreadComm::sound_config_apply(veltrin::config::SoundConfig(), true);
    SettingsScreenTest::TearDown();
  }
  static std::string text_in(TextBox& box) { return box.text() != nullptr ? box.text() : ""; }
  ConfigSoundScreen& open() {
    // Window 5 is shown first so that Back and Enter have a known window to return to.
    show_window(kSoundPreviousWindow, 0, 0, 1, -1);
    return shown<ConfigSoundScreen>(kSoundWindow, 0, 0);
  }
  // The sounds played since the last call.
  std::vector<int32_t> take_plays() {
    std::vector<int32_t> plays;
    for (const PostedAudio& audio : take_audio()) {
      // Other packet types are skipped, so an expected list names only alert and alarm plays, in
      // the order they were posted.
      if (audio.type == AUDIO_IN_PLAY_ALERT || audio.type == AUDIO_IN_PLAY_ALARM) plays.push_back(audio.type);
    }
    return plays;
  }
};

TEST_F(SoundScreenTest, TouchingTheAlarmBarAndThreeUpPressesAreHeardAndSavedOnLeaving) {
  ConfigSoundScreen& screen = open();
  EXPECT_EQ(std::string(screen.title_box().text()), "Sound Setup");
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(text_in(screen.button(ConfigSoundScreen::kAlarmButton).value_box()), "Ripple");
  // Drops any play caused by opening, so the check after the touch sees only the sound of the
  // touch.
  take_plays();
  // The offset of 98 used below is 97.6 rounded up: 98 x 100 / 244 gives 40, while 97 would give
  // 39.
  const Rect& bar = screen.button(ConfigSoundScreen::kAlarmVolume).rect();
  // The level's y on the bar: 40 x 244 / 100 below the top reading 100.
  tap(bar.x + bar.w / 2, bar.y + bar.h - 10 - 98);
  EXPECT_EQ(screen.active_volume(), ConfigSoundScreen::kAlarmVolume);
  EXPECT_EQ(screen.working().alarm_volume, 40);
  EXPECT_EQ(take_plays(), std::vector<int32_t>{AUDIO_IN_PLAY_ALARM});
  for (int i = 0; i < 3; ++i) tap_up();
  EXPECT_EQ(screen.working().alarm_volume, 43);
  // Heard, not saved yet.
  EXPECT_EQ(ThreadComm::sound_config_get().alarm_volume, veltrin::config::SoundConfig().alarm_volume);

  screen.draw(surface_.cr());
  // For a bar 304 high, 43 x 242 / 100 is 104, which puts the mark at 304 - 104 - 16 = 184 below
  // the bar's top. Five pixels further down must be black, and twenty above it the light grey of
  // the bar.
  const int mark_y = bar.y + bar.h - 43 * (bar.h - 62) / 100 - 16;
  EXPECT_TRUE(near(at(bar.x + bar.w / 2, mark_y + 5), {0, 0, 0})) << at(bar.x + bar.w / 2, mark_y + 5);
  EXPECT_TRUE(near(at(bar.x + bar.w / 2, mark_y - 20), {224, 224, 224})) << at(bar.x + bar.w / 2, mark_y - 20);

  tap_back();
  EXPECT_EQ(get_current_window(), kSoundPreviousWindow);
  EXPECT_EQ(ThreadComm::sound_config_get().alarm_volume, 43);
}

TEST_F(SoundScreenTest, AChosenSoundIsHeardAtOnceAndHomeSavesIt) {
  ConfigSoundScreen& screen = open();
  tap_rect(screen.button(ConfigSoundScreen::kAlertButton).rect());
  ASSERT_TRUE(screen.selection_window().is_open());
  // The sound number serves as the row index, which is why choosing row 0 below stores sound 0.
  EXPECT_EQ(screen.selection_window().selected_row(), veltrin::config::SoundConfig().alert_sound);
  EXPECT_EQ(take_plays(), std::vector<int32_t>{AUDIO_IN_PLAY_ALERT});  // the current sound on opening
  tap_row(screen, 0);  // "None"
  EXPECT_EQ(screen.working().alert_sound, 0);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(text_in(screen.button(ConfigSoundScreen::kAlertButton).value_box()), "None");
  EXPECT_FALSE(ThreadComm::sound_alert_enabled());  // applied, not saved
  EXPECT_EQ(ThreadComm::sound_config_get().alert_sound, veltrin::config::SoundConfig().alert_sound);
  tap_home();
  EXPECT_EQ(ThreadComm::sound_config_get().alert_sound, 0);
}

TEST_F(SoundScreenTest, DownStopsAtZeroAndEnterSavesAndReturns) {
  ConfigSoundScreen& screen = open();
  const Rect& bar = screen.button(ConfigSoundScreen::kRecordVolume).rect();
  // This is the lowest touch the bar accepts; its raw level of -2 is clamped to 0.
  tap(bar.x + bar.w / 2, bar.y + bar.h - 5);
  EXPECT_EQ(screen.working().record_volume, 0);
  tap_down();
  EXPECT_EQ(screen.working().record_volume, 0);
  // One step up must give exactly 1. Had Down counted on to -1 behind the display, the saved value
  // would be 0.
  tap_up();
  tap_enter();
  EXPECT_EQ(get_current_window(), kSoundPreviousWindow);
  EXPECT_EQ(ThreadComm::sound_config_get().record_volume, 1);
}

}  // namespace
}  // namespace Gui::test
