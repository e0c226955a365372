/*
 * Keeps one flag per pipeline under a mutex and switches the amplifier from the whole set of
 * flags, so overlapping sounds do not cut each other off.
 */
#include "audio/speaker_table.h"

#include <algorithm>
#include <cassert>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

void SpeakerTable::speaker_request(int pipeline, bool on) {
  assert(pipeline >= 0 && pipeline < kSoundPipelineCount);
  std::lock_guard<std::mutex> lock(mutex_);
  needs_speaker_[pipeline] = on;
  if (pipeline == kRecordingPipeline) {
    if (on) speaker_disable();
    return;
  }
  // While the recorder's flag is set, a playback request changes nothing but its own flag, which
  // keeps the amplifier off during a recording.
  if (needs_speaker_[kRecordingPipeline]) return;
  if (on) {
    speaker_enable();
  } else if (std::none_of(needs_speaker_, needs_speaker_ + kRecordingPipeline, [](bool needs) { return needs; })) {
    speaker_disable();
  }
}

void SpeakerTable::speaker_enable() {
  if (opt::d_sound) debug_printf(DLOG_TS "Speaker Enable\n", get_current_time_us());
  device_.set_speaker(true);
}

void SpeakerTable::speaker_disable() {
  if (opt::d_sound) debug_printf(DLOG_TS "Speaker Disable\n", get_current_time_us());
  device_.set_speaker(false);
}
