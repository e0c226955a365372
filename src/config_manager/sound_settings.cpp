/*
 * Holds the stored sound record and posts records to the audio thread. During a load,
 * sound_read_setting fills the record line by line and posts nothing; sound_upgrade must follow to
 * apply it. Later changes go through sound_config_apply, which previews also use without storing.
 * One mutex covers the record, the flags and the counter, and it is released before a save.
 */
#include "config_manager/sound_settings.h"

#include <cstdint>
#include <mutex>

#include "audio/audio_packet.h"
#include "config_manager/config_saver.h"

namespace ThreadComm {

namespace {

using veltrin::config::SoundConfig;
using veltrin::config::SoundRow;

std::mutex sound_mutex;
SoundConfig sound_config;     // guarded by sound_mutex
// Both flags follow the record last posted, not the stored one, so a preview changes them too.
bool alert_enabled = false;   // guarded by sound_mutex
bool alarm_enabled = false;   // guarded by sound_mutex
uint64_t records_posted = 0;  // guarded by sound_mutex

// The index is not checked here, so it must already be within the table.
const SoundRow& row(std::span<const SoundRow> table, int32_t index) { return table[static_cast<std::size_t>(index)]; }

// Posts a valid record and notes the two flags; sound_mutex held.
void post_record(const SoundConfig& config) {
  const SoundRow& keypress = row(veltrin::config::keypress_sounds(), config.keypress_sound);
  const SoundRow& alert = row(veltrin::config::alert_sounds(), config.alert_sound);
  const SoundRow& alarm = row(veltrin::config::alarm_sounds(), config.alarm_sound);
  audio_post_sound(AUDIO_IN_SET_KEYPRESS_SOUND, keypress.file, keypress.repeat_s);
  audio_post_volume(AUDIO_IN_KEYPRESS_VOLUME, config.keypress_volume);
  audio_post_sound(AUDIO_IN_SET_ALERT_SOUND, alert.file, alert.repeat_s);
  audio_post_volume(AUDIO_IN_ALERT_VOLUME, config.alert_volume);
  audio_post_sound(AUDIO_IN_SET_ALARM_SOUND, alarm.file, alarm.repeat_s);
  audio_post_volume(AUDIO_IN_ALARM_VOLUME, config.alarm_volume);
  audio_post_volume(AUDIO_IN_RECORDING_VOLUME, config.record_volume);
  audio_post_volume(AUDIO_IN_PLAYBACK_VOLUME, config.playback_volume);
  alert_enabled = config.alert_sound != 0;
  alarm_enabled = config.alarm_sound != 0;
  ++records_posted;
}

void preview(const SoundConfig& config, int32_t play_type) {
  // Applying comes first so that the play request is posted after the sound and volume it is to
  // use. The previewed settings stay in force until another record is posted.
  if (sound_config_apply(config, false) == 0) return;
  audio_post(play_type);
}

}  // namespace

int sound_config_apply(const SoundConfig& config, bool store) {
  if (!veltrin::config::sound_config_is_valid(config)) return 0;
  {
    std::lock_guard lock(sound_mutex);
    post_record(config);
  }
  if (!store) return 1;
  // The save runs outside sound_mutex: sound_write_section locks the same mutex, which is not
  // recursive, so writing the section under it would deadlock.
  ConfigSaver saver;
  {
    std::lock_guard lock(sound_mutex);
    // An unchanged record was still posted above, which puts the stored sounds back after a
    // preview; only the save is skipped.
    if (sound_config == config) return 1;
    sound_config = config;
  }
  // Unlike the 0 for a refused record, a 0 from here leaves the record posted and stored in
  // memory.
  return saver.save() ? 1 : 0;
}

SoundConfig sound_config_get() {
  std::lock_guard lock(sound_mutex);
  return sound_config;
}

void sound_play_keypress() { audio_post(AUDIO_IN_PLAY_KEYPRESS); }

void sound_preview_keypress(const SoundConfig& config) { preview(config, AUDIO_IN_PLAY_KEYPRESS); }
void sound_preview_alert(const SoundConfig& config) { preview(config, AUDIO_IN_PLAY_ALERT); }
void sound_preview_alarm(const SoundConfig& config) { preview(config, AUDIO_IN_PLAY_ALARM); }

uint64_t sound_records_posted() {
  std::lock_guard lock(sound_mutex);
  return records_posted;
}

bool sound_alert_enabled() {
  std::lock_guard lock(sound_mutex);
  return alert_enabled;
}

bool sound_alarm_enabled() {
  std::lock_guard lock(sound_mutex);
  return alarm_enabled;
}

bool sound_read_setting(std::string_view key, std::string_view value, bool* section_seen) {
  std::lock_guard lock(sound_mutex);
  return veltrin::config::read_sound_setting(&sound_config, key, value, section_seen);
}

void sound_write_section(std::FILE* file) {
  std::lock_guard lock(sound_mutex);
  veltrin::config::write_sound_section(file, sound_config);
}

void sound_upgrade(bool upgrade) {
  std::lock_guard lock(sound_mutex);
  if (upgrade) veltrin::config::upgrade_old_sound_config(&sound_config);
  // Posts even without an upgrade, since the lines read so far have changed only the record in
  // memory.
  post_record(sound_config);
}

}  // namespace ThreadComm
