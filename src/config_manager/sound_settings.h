// The process-wide sound settings under the sound mutex: applying them
// hands the chosen sound files, repeat intervals and volumes to the audio
// thread; storing them saves the configuration; previews play one sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "config/display/sound_config.h"

namespace ThreadComm {

// Refuses (0, nothing posted or stored) a record with a sound index outside
// its table or a volume outside 0 to 100. Otherwise posts the record to the
// audio thread and notes whether alert and alarm sounds are on (their sound
// is not row 0, "None"); with store, stores a record that differs and saves
// it: the save's result, else 1.
int sound_config_apply(const veltrin::config::SoundConfig& config, bool store);

veltrin::config::SoundConfig sound_config_get();

// How many records have gone to the audio thread since the program
// started: two counts tell a caller whether the steps between them
// applied the settings.
uint64_t sound_records_posted();

// Plays the stored key-press sound once.
void sound_play_keypress();
// Apply the record without storing it, then play its sound once (nothing
// for a record sound_config_apply refuses).
void sound_preview_keypress(const veltrin::config::SoundConfig& config);
void sound_preview_alert(const veltrin::config::SoundConfig& config);
void sound_preview_alarm(const veltrin::config::SoundConfig& config);

bool sound_alert_enabled();
bool sound_alarm_enabled();

// One key=value line of "[Sound Configuration]" (or of the older single
// section); *section_seen is the load's flag. False for an unknown key.
bool sound_read_setting(std::string_view key, std::string_view value, bool* section_seen);
void sound_write_section(std::FILE* file);

// The step after a load: with upgrade (a primary file of the first
// releases) the old-record upgrade, then, in every case, the record is
// applied without storing. Saves nothing.
void sound_upgrade(bool upgrade);

}  // namespace ThreadComm
