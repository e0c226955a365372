// The sound settings record: its text section read key by key, written and
// read back, and the upgrade of records from the first releases.
#include "config/display/sound_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/written_text.h"

namespace {

using veltrin::config::SoundConfig;

struct SoundLine {
  const char* key;
  const char* value;
};

SoundConfig sound_read(const SoundConfig& start, const std::vector<SoundLine>& lines) {
  SoundConfig config = start;
  bool seen = false;
  for (const SoundLine& line : lines) veltrin::config::read_sound_setting(&config, line.key, line.value, &seen);
  return config;
}

SoundConfig sound_changed(void (*change)(SoundConfig&)) {
  SoundConfig config;
  change(config);
  return config;
}

TEST(SoundConfigTest, ReadsKeysOfTheSection) {
  SoundConfig odd;  // a record far from the defaults
  odd.keypress_sound = 4;
  odd.alert_volume = 1;
  odd.playback_volume = 3;
  struct Case {
    const char* name;
    std::vector<SoundLine> lines;
    SoundConfig expected;
  };
  const Case cases[] = {
      {"Code Blue", {{"alert_sound", "Code Blue"}}, sound_changed([](SoundConfig& c) { c.alert_sound = 8; })},
      {"code blue in lower case is no name", {{"alert_sound", "code blue"}}, SoundConfig{}},
      {"quoted name", {{"alarm_sound", "\"Yell\""}}, sound_changed([](SoundConfig& c) { c.alarm_sound = 12; })},
      {"name longer than 12 characters is cut", {{"alarm_sound", "Gonna Blow!!!!"}}, SoundConfig{}},
      {"key-press None", {{"keypress_sound", "None"}}, sound_changed([](SoundConfig& c) { c.keypress_sound = 0; })},
      {"alert name is no key-press name", {{"keypress_sound", "Stars"}}, SoundConfig{}},
      {"volume 101 is refused", {{"keypress_volume", "101"}}, SoundConfig{}},
      {"volume -1 is refused", {{"keypress_volume", "-1"}}, SoundConfig{}},
      {"volume 0 and 100", {{"record_volume", "0"}, {"playback_volume", "100"}}, sound_changed([](SoundConfig& c) {
         c.record_volume = 0;
       })},
      {"volume text is refused", {{"alarm_volume", "loud"}}, SoundConfig{}},
      {"only alarm_volume: the rest are defaults", {{"alarm_volume", "12"}}, sound_changed([](SoundConfig& c) {
         c.alarm_volume = 12;
       })},
      {"the last of a key wins", {{"alert_volume", "10"}, {"alert_volume", "20"}}, sound_changed([](SoundConfig& c) {
         c.alert_volume = 20;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sound_read(odd, c.lines), c.expected);
  }
}

TEST(SoundConfigTest, UnknownKeysLeaveTheRecordAsItWas) {
  SoundConfig odd;
  odd.alert_volume = 1;
  SoundConfig config = odd;
  bool seen = false;
  EXPECT_FALSE(veltrin::config::read_sound_setting(&config, "alert_sounds", "Beep", &seen));
  EXPECT_FALSE(seen);
  EXPECT_EQ(config, odd);
}

std::string sound_written(const SoundConfig& config) {
  return written_text([&](std::FILE* file) { veltrin::config::write_sound_section(file, config); });
}

TEST(SoundConfigTest, WritesTheSectionAndReadsItBack) {
  SoundConfig config;
  config.keypress_sound = 0;
  config.alert_sound = 8;
  config.alarm_sound = 13;
  config.record_volume = 0;
  const std::string text = sound_written(config);
  EXPECT_EQ(text,
            "[Sound Configuration]\nkeypress_sound=None\nkeypress_volume=50\nalert_sound=Code Blue\n"
            "alert_volume=70\nalarm_sound=Anthem\nalarm_volume=100\nrecord_volume=0\nplayback_volume=100\n");
  SoundConfig read;
  read.alert_volume = 1;
  bool seen = false;
  std::size_t start = text.find('\n') + 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    veltrin::config::read_sound_setting(&read, line.substr(0, equals), line.substr(equals + 1), &seen);
    start = end + 1;
  }
  EXPECT_EQ(read, config);
}

TEST(SoundConfigTest, UpgradeOfOldRecords) {
  struct Case {
    const char* name;
    int32_t alert_sound;
    int32_t alarm_sound;
    int32_t alert_after;
    int32_t alarm_after;
  };
  const Case cases[] = {
      {"None becomes Stars and Ripple", 0, 0, 4, 6},
      {"chosen sounds stay", 1, 13, 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundConfig config;
    config.alert_sound = c.alert_sound;
    config.alarm_sound = c.alarm_sound;
    config.alert_volume = 5;
    config.alarm_volume = 6;
    config.keypress_volume = 7;
    veltrin::config::upgrade_old_sound_config(&config);
    EXPECT_EQ(config.alert_sound, c.alert_after);
    EXPECT_EQ(config.alarm_sound, c.alarm_after);
    EXPECT_EQ(config.alert_volume, 70);
    EXPECT_EQ(config.alarm_volume, 100);
    EXPECT_EQ(config.keypress_volume, 7);
  }
}

TEST(SoundConfigTest, TablesAndValidity) {
  EXPECT_EQ(veltrin::config::keypress_sounds().size(), 5u);
  ASSERT_EQ(veltrin::config::alert_sounds().size(), 14u);
  ASSERT_EQ(veltrin::config::alarm_sounds().size(), 14u);
  const float alarm_repeats[] = {0, 1, 2, 2, 2, 2, 2, 2, 2, 3, 2, 3, 3, 3};
  for (std::size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(veltrin::config::alert_sounds()[i].file, veltrin::config::alarm_sounds()[i].file);
    EXPECT_EQ(veltrin::config::alert_sounds()[i].repeat_s, i == 0 ? 0.0f : 5.0f);
    EXPECT_EQ(veltrin::config::alarm_sounds()[i].repeat_s, alarm_repeats[i]);
  }
  EXPECT_TRUE(veltrin::config::sound_config_is_valid(SoundConfig{}));
  EXPECT_FALSE(veltrin::config::sound_config_is_valid(sound_changed([](SoundConfig& c) { c.keypress_sound = 5; })));
  EXPECT_FALSE(veltrin::config::sound_config_is_valid(sound_changed([](SoundConfig& c) { c.alarm_sound = 14; })));
  EXPECT_FALSE(veltrin::config::sound_config_is_valid(sound_changed([](SoundConfig& c) { c.alert_sound = -1; })));
  EXPECT_FALSE(veltrin::config::sound_config_is_valid(sound_changed([](SoundConfig& c) { c.record_volume = 101; })));
}

}  // namespace
