// The sound settings: the record of chosen sounds and volumes, the tables
// of the key-press, alert and alarm sounds, the "[Sound Configuration]"
// text section and the upgrade of records from old files. Pure functions;
// the process-wide record lives in config_manager/sound_settings.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace veltrin::config {

struct SoundConfig {
  int32_t keypress_sound = 2;  // "Click 2"
  int32_t keypress_volume = 50;
  int32_t alert_sound = 4;  // "Stars"
  int32_t alert_volume = 70;
  int32_t alarm_sound = 6;  // "Ripple"
  int32_t alarm_volume = 100;
  int32_t record_volume = 30;
  int32_t playback_volume = 100;

  bool operator==(const SoundConfig&) const = default;
};

// A row of a sound table: the name written in the configuration text, the
// sound file and the repeat interval (0: played once). Row 0 is "None".
struct SoundRow {
  const char* name;
  const char* file;
  float repeat_s;
};

std::span<const SoundRow> keypress_sounds();
std::span<const SoundRow> alert_sounds();
std::span<const SoundRow> alarm_sounds();

inline constexpr const char* kSoundSection = "[Sound Configuration]";
inline constexpr int32_t kSoundVolumeMax = 100;

// Every sound index is a row of its table and every volume is 0 to 100.
bool sound_config_is_valid(const SoundConfig& config);

// Reads one key=value line of the section; false for an unknown key. The
// first known key of a load (*section_seen false) first restores the
// defaults and sets *section_seen. A sound name (cut to 12 printable
// characters, one pair of enclosing quotes dropped) must equal a name of
// its table exactly; a volume must be a number from 0 to 100; anything else
// leaves the field unchanged.
bool read_sound_setting(SoundConfig* config, std::string_view key, std::string_view value, bool* section_seen);

// Writes the section line and the eight keys in order.
void write_sound_section(std::FILE* file, const SoundConfig& config);

// The upgrade of a record from a file of the first releases: alert volume
// 70, alarm volume 100, and the default sound for an alert or alarm sound
// of "None".
void upgrade_old_sound_config(SoundConfig* config);

}  // namespace veltrin::config
