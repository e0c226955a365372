// The process-wide sound settings: the packets applying a record posts to
// the audio thread, storing and saving, the refusal of records outside the
// tables, previews, and "None" told by its row whatever the language says.
#include "config_manager/sound_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "i18n/catalogue.h"
#include "i18n/language.h"
#include "manager_test_support.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace config_test {
namespace {

using veltrin::config::SoundConfig;

// A catalogue in which "None" has a translation, loaded into the binary's
// catalogue before any test runs (no other test of this binary translates
// "None").
std::string sound_catalogue_bytes() {
  const std::vector<std::pair<std::string, std::string>> entries = {{"", "Language: de\n"}, {"None", "Keine"}};
  const auto n = static_cast<uint32_t>(entries.size());
  std::string bytes(28 + 16 * n, '\0');
  auto put = [&](std::size_t position, uint32_t value) { std::memcpy(bytes.data() + position, &value, 4); };
  put(0, 0x950412DE);
  put(8, n);
  put(12, 28);
  put(16, 28 + 8 * n);
  for (uint32_t side = 0; side < 2; ++side) {
    for (uint32_t i = 0; i < n; ++i) {
      const std::string& text = side == 0 ? entries[i].first : entries[i].second;
      put(28 + 8 * n * side + 8 * i, static_cast<uint32_t>(text.size()));
      put(28 + 8 * n * side + 8 * i + 4, static_cast<uint32_t>(bytes.size()));
      bytes += text;
      bytes.push_back('\0');
    }
  }
  return bytes;
}

class SoundCatalogueEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TempDir dir;
    std::filesystem::create_directory(dir.file("etc"));
    write_file_text(dir.file("etc/language.txt"), "de_SOUND");
    write_file_text(dir.file("de_SOUND.gmo"), sound_catalogue_bytes());
    ScopedWorkingDir cwd(dir.path());
    moFileReaderSingleton::instance();
  }
};

const ::testing::Environment* const sound_catalogue =
    ::testing::AddGlobalTestEnvironment(new SoundCatalogueEnvironment);

struct SoundPacket {
  int32_t type;
  std::string file;
  float interval_s;
  int32_t volume;

  bool operator==(const SoundPacket&) const = default;
};

std::vector<SoundPacket> take_sound_packets() {
  std::vector<SoundPacket> packets;
  while (void* memory = ThreadComm::audio_in_pop()) {
    const auto* packet = static_cast<const AudioPacket*>(memory);
    packets.push_back({packet->type, std::string(packet->text()), packet->interval_s, packet->volume});
    release_packet(memory);
  }
  return packets;
}

std::vector<int32_t> sound_types(const std::vector<SoundPacket>& packets) {
  std::vector<int32_t> types;
  for (const SoundPacket& packet : packets) types.push_back(packet.type);
  return types;
}

const std::vector<int32_t> kSoundRecordTypes = {1, 2, 4, 5, 9, 10, 14, 15};

class SoundSettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    reset_sound();
  }
  void TearDown() override {
    reset_sound();
    ManagerTest::TearDown();
  }
  // Defaults in the record and the flags, nothing in the audio inbox.
  static void reset_sound() {
    bool seen = false;
    ThreadComm::sound_read_setting("keypress_sound", "Click 2", &seen);
    ThreadComm::sound_upgrade(false);
    take_sound_packets();
  }
};

TEST_F(SoundSettingsTest, ApplyingPostsTheRecordInOrder) {
  SoundConfig config;
  config.keypress_sound = 1;
  config.keypress_volume = 11;
  config.alert_sound = 8;
  config.alert_volume = 22;
  config.alarm_sound = 9;
  config.alarm_volume = 33;
  config.record_volume = 44;
  config.playback_volume = 55;
  EXPECT_EQ(ThreadComm::sound_config_apply(config, false), 1);
  const std::vector<SoundPacket> expected = {
      {1, "click.wav", 0, 0},   {2, "", 0, 11},  {4, "CodeBlue.wav", 5, 0}, {5, "", 0, 22},
      {9, "Exclaim.wav", 3, 0}, {10, "", 0, 33}, {14, "", 0, 44},           {15, "", 0, 55},
  };
  EXPECT_EQ(take_sound_packets(), expected);
  EXPECT_EQ(ThreadComm::sound_config_get(), SoundConfig{});  // not stored
}

TEST_F(SoundSettingsTest, StoringSavesOnlyAChangedRecord) {
  load_factory_defaults();
  drain_everything();
  EXPECT_EQ(ThreadComm::sound_config_apply(SoundConfig{}, true), 1);
  EXPECT_EQ(take_posted_packets().screenshot_delays.size(), 0u);

  SoundConfig louder;
  louder.playback_volume = 90;
  EXPECT_EQ(ThreadComm::sound_config_apply(louder, true), 1);
  EXPECT_EQ(take_posted_packets().screenshot_delays.size(), 1u);
  EXPECT_EQ(ThreadComm::sound_config_get(), louder);
  EXPECT_EQ(sound_types(take_sound_packets()),
            (std::vector<int32_t>{1, 2, 4, 5, 9, 10, 14, 15, 1, 2, 4, 5, 9, 10, 14, 15}));
}

TEST_F(SoundSettingsTest, RecordsOutsideTheTablesAreRefused) {
  struct Case {
    const char* name;
    SoundConfig config;
  };
  std::vector<Case> cases(5, {"", SoundConfig{}});
  cases[0].name = "key-press sound 5";
  cases[0].config.keypress_sound = 5;
  cases[1].name = "alarm sound 14";
  cases[1].config.alarm_sound = 14;
  cases[2].name = "alert sound -1";
  cases[2].config.alert_sound = -1;
  cases[3].name = "volume 101";
  cases[3].config.alert_volume = 101;
  cases[4].name = "volume -1";
  cases[4].config.record_volume = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThreadComm::sound_config_apply(c.config, true), 0);
    ThreadComm::sound_preview_alarm(c.config);
    EXPECT_TRUE(take_sound_packets().empty());
    EXPECT_EQ(ThreadComm::sound_config_get(), SoundConfig{});
  }
}

TEST_F(SoundSettingsTest, NoneSwitchesASoundOffWhateverItsTranslation) {
  ASSERT_STREQ(translate("None"), "Keine");
  struct Case {
    const char* name;
    int32_t alert_sound;
    int32_t alarm_sound;
    bool alert_on;
    bool alarm_on;
  };
  const Case cases[] = {
      {"alarm None", 4, 0, true, false},
      {"alert None", 0, 6, false, true},
      {"both chosen", 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundConfig config;
    config.alert_sound = c.alert_sound;
    config.alarm_sound = c.alarm_sound;
    EXPECT_EQ(ThreadComm::sound_config_apply(config, false), 1);
    EXPECT_EQ(ThreadComm::sound_alert_enabled(), c.alert_on);
    EXPECT_EQ(ThreadComm::sound_alarm_enabled(), c.alarm_on);
  }
  take_sound_packets();
}

TEST_F(SoundSettingsTest, UpgradeReplacesNoneByItsRowAndAppliesWithoutSaving) {
  bool seen = false;
  ThreadComm::sound_read_setting("alert_sound", "None", &seen);
  ThreadComm::sound_read_setting("alarm_sound", "None", &seen);
  ThreadComm::sound_read_setting("alarm_volume", "10", &seen);
  ThreadComm::sound_upgrade(true);
  const SoundConfig config = ThreadComm::sound_config_get();
  EXPECT_EQ(config.alert_sound, 4);
  EXPECT_EQ(config.alarm_sound, 6);
  EXPECT_EQ(config.alert_volume, 70);
  EXPECT_EQ(config.alarm_volume, 100);
  EXPECT_TRUE(ThreadComm::sound_alert_enabled());
  EXPECT_EQ(sound_types(take_sound_packets()), kSoundRecordTypes);
  EXPECT_EQ(take_posted_packets().screenshot_delays.size(), 0u);

  ThreadComm::sound_read_setting("alarm_sound", "Beep", &seen);
  ThreadComm::sound_upgrade(false);
  EXPECT_EQ(ThreadComm::sound_config_get().alarm_sound, 1);
  EXPECT_EQ(ThreadComm::sound_config_get().alarm_volume, 100);
  EXPECT_EQ(sound_types(take_sound_packets()), kSoundRecordTypes);
}

TEST_F(SoundSettingsTest, PreviewsApplyThenPlayOnce) {
  struct Case {
    const char* name;
    void (*preview)(const SoundConfig&);
    int32_t play;
  };
  const Case cases[] = {
      {"key press", ThreadComm::sound_preview_keypress, AUDIO_IN_PLAY_KEYPRESS},
      {"alert", ThreadComm::sound_preview_alert, AUDIO_IN_PLAY_ALERT},
      {"alarm", ThreadComm::sound_preview_alarm, AUDIO_IN_PLAY_ALARM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.preview(SoundConfig{});
    std::vector<int32_t> expected = kSoundRecordTypes;
    expected.push_back(c.play);
    EXPECT_EQ(sound_types(take_sound_packets()), expected);
  }
  ThreadComm::sound_play_keypress();
  EXPECT_EQ(sound_types(take_sound_packets()), std::vector<int32_t>{AUDIO_IN_PLAY_KEYPRESS});
}

}  // namespace
}  // namespace config_test
