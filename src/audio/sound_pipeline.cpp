/*
 * Loads a sound into sound_ and plays it, with the speaker requested just around the device call;
 * an empty sound_ stands for both "None" and a failed read.
 */
#include "audio/sound_pipeline.h"

#include <algorithm>

#include "audio/wave_file.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"

int32_t clamp_volume(int32_t volume) { return std::clamp(volume, 0, 100); }

void SoundPipeline::load_wave_file(const std::string& name) {
  // Dropped first, so no path below can leave the old sound.
  sound_.reset();
  if (name == translate("None")) return;
  const std::string path = name.find('/') == std::string::npos ? kSoundFolder + name : name;
  std::string error;
  sound_ = read_wave_file(path, &error);
  if (!sound_)
    debug_printf(DLOG_TS "Error loading wave file %s: %s\n", get_current_time_us(), path.c_str(), error.c_str());
}

void SoundPipeline::play() {
  if (!sound_ || !device_.has_output()) return;
  speaker_.request(id_, true);
  device_.play(*sound_, volume_);
  speaker_.request(id_, false);
}
