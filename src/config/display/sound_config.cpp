#include "config/display/sound_config.h"

#include <array>
#include <string>

#include "config/text/values/number_parse.h"
#include "util/config_text_check.h"

namespace veltrin::config {

namespace {

constexpr std::array<SoundRow, 5> kKeypressSounds = {{
    {"None", "None", 0},
    {"Click 1", "click.wav", 0},
    {"Click 2", "HighClick.wav", 0},
    {"Click 3", "LowClick.wav", 0},
    {"Pluck", "Pluck.wav", 0},
}};

constexpr std::array<SoundRow, 14> kAlertSounds = {{
    {"None", "None", 0},
    {"Beep", "Beep.wav", 5},
    {"Double", "Double.wav", 5},
    {"Triple", "Triple.wav", 5},
    {"Stars", "Stars.wav", 5},
    {"Heart", "Heart.wav", 5},
    {"Ripple", "Ripple.wav", 5},
    {"Revali", "Revali.wav", 5},
    {"Code Blue", "CodeBlue.wav", 5},
    {"Exclaim", "Exclaim.wav", 5},
    {"Buzz", "Buzz.wav", 5},
    {"Gonna Blow", "GonnaBlow.wav", 5},
    {"Yell", "Yell.wav", 5},
    {"Anthem", "Anthem.wav", 5},
}};

constexpr std::array<SoundRow, 14> kAlarmSounds = {{
    {"None", "None", 0},
    {"Beep", "Beep.wav", 1},
    {"Double", "Double.wav", 2},
    {"Triple", "Triple.wav", 2},
    {"Stars", "Stars.wav", 2},
    {"Heart", "Heart.wav", 2},
    {"Ripple", "Ripple.wav", 2},
    {"Revali", "Revali.wav", 2},
    {"Code Blue", "CodeBlue.wav", 2},
    {"Exclaim", "Exclaim.wav", 3},
    {"Buzz", "Buzz.wav", 2},
    {"Gonna Blow", "GonnaBlow.wav", 3},
    {"Yell", "Yell.wav", 3},
    {"Anthem", "Anthem.wav", 3},
}};

constexpr std::size_t kSoundNameLength = 12;
constexpr int32_t kAlertSoundDefault = 4;  // "Stars"
constexpr int32_t kAlarmSoundDefault = 6;  // "Ripple"

// A key of the section: its sound table (empty for a volume) and field.
struct SoundKey {
  const char* key;
  std::span<const SoundRow> (*table)();
  int32_t SoundConfig::*field;
};

constexpr std::array<SoundKey, 8> kSoundKeys = {{
    {"keypress_sound", keypress_sounds, &SoundConfig::keypress_sound},
    {"keypress_volume", nullptr, &SoundConfig::keypress_volume},
    {"alert_sound", alert_sounds, &SoundConfig::alert_sound},
    {"alert_volume", nullptr, &SoundConfig::alert_volume},
    {"alarm_sound", alarm_sounds, &SoundConfig::alarm_sound},
    {"alarm_volume", nullptr, &SoundConfig::alarm_volume},
    {"record_volume", nullptr, &SoundConfig::record_volume},
    {"playback_volume", nullptr, &SoundConfig::playback_volume},
}};

bool is_row(int32_t index, std::span<const SoundRow> table) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

bool is_volume(int64_t volume) { return volume >= 0 && volume <= kSoundVolumeMax; }

void read_value(SoundConfig* config, const SoundKey& key, std::string_view value) {
  if (key.table != nullptr) {
    const std::string name = copy_printable_unquoted(value, kSoundNameLength);
    const std::span<const SoundRow> rows = key.table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (name == rows[i].name) {
        config->*key.field = static_cast<int32_t>(i);
        return;
      }
    }
    return;
  }
  bool ok = false;
  const int64_t volume = parse_int(value, &ok);
  if (ok && is_volume(volume)) config->*key.field = static_cast<int32_t>(volume);
}

}  // namespace

std::span<const SoundRow> keypress_sounds() { return kKeypressSounds; }
std::span<const SoundRow> alert_sounds() { return kAlertSounds; }
std::span<const SoundRow> alarm_sounds() { return kAlarmSounds; }

bool sound_config_is_valid(const SoundConfig& config) {
  for (const SoundKey& key : kSoundKeys) {
    const int32_t value = config.*key.field;
    if (key.table != nullptr ? !is_row(value, key.table()) : !is_volume(value)) return false;
  }
  return true;
}

bool read_sound_setting(SoundConfig* config, std::string_view key, std::string_view value, bool* section_seen) {
  for (const SoundKey& sound_key : kSoundKeys) {
    if (key != sound_key.key) continue;
    if (!*section_seen) {
      *config = SoundConfig{};
      *section_seen = true;
    }
    read_value(config, sound_key, value);
    return true;
  }
  return false;
}

void write_sound_section(std::FILE* file, const SoundConfig& config) {
  std::fprintf(file, "%s\n", kSoundSection);
  for (const SoundKey& key : kSoundKeys) {
    const int32_t value = config.*key.field;
    if (key.table == nullptr) {
      std::fprintf(file, "%s=%d\n", key.key, value);
    } else if (is_row(value, key.table())) {
      std::fprintf(file, "%s=%s\n", key.key, key.table()[static_cast<std::size_t>(value)].name);
    } else {
      std::fprintf(file, "%s=\n", key.key);
    }
  }
}

void upgrade_old_sound_config(SoundConfig* config) {
  config->alert_volume = 70;
  config->alarm_volume = 100;
  if (config->alert_sound == 0) config->alert_sound = kAlertSoundDefault;
  if (config->alarm_sound == 0) config->alarm_sound = kAlarmSoundDefault;
}

}  // namespace veltrin::config
