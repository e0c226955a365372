// The play of a pipeline's sound through the device, period by period.
#include <algorithm>

#include "audio/audio_pipeline.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

// Logs the device's state and tries to bring it back after error.
bool pcm_recover(PcmStream& stream, int64_t error) {
  debug_printf(DLOG_TS "PCM read/write error, state = %s\n", get_current_time_us(), stream.state_name().c_str());
  return stream.recover(error);
}

// The frames that the write of count frames stands for, result its first
// outcome: repeated while the device asks for it or has recovered, 0 on
// any other error.
int64_t check_pcm_result(PcmStream& stream, int64_t result, const uint8_t* frames, int32_t count) {
  while (result < 0) {
    if (result == kPcmUnderrun) {
      if (!pcm_recover(stream, result)) return 0;
    } else if (result != kPcmTryAgain && result != kPcmSuspended) {
      debug_printf(DLOG_TS "snd_pcm_write error: %s\n", get_current_time_us(), stream.error_text(result).c_str());
      return 0;
    }
    result = stream.write(frames, count);
  }
  return result;
}

// The byte that fills the rest of the last period: silence.
uint8_t silence_byte(int32_t sample_format) { return sample_format == kSampleFormatU8 ? 0x80 : 0x00; }

}  // namespace

bool AudioPipeline::open_device() {
  device_handle_ = context_.device.open(direction_, format_);
  if (device_handle_ == nullptr) return false;
  geometry_ = device_handle_->geometry();
  if (geometry_.frame_bits <= 0 || geometry_.frame_bits % 8 != 0 || geometry_.period_frames <= 0) {
    device_handle_.reset();
    return false;
  }
  return true;
}

void AudioPipeline::apply_volume() {
  int32_t& applied = context_.applied_volume[direction_];
  if (volume_ == applied) return;
  context_.device.set_mixer_volume(direction_, volume_);
  applied = volume_;
}

void AudioPipeline::play() {
  if (!loaded() || !open_device()) return;
  apply_volume();
  context_.speaker.speaker_request(pipeline_number_, true);
  write_periods();
  device_handle_.reset();  // drains the sound's end while the speaker is still on
  context_.speaker.speaker_request(pipeline_number_, false);
}

void AudioPipeline::write_periods() {
  const std::size_t frame_bytes = static_cast<std::size_t>(geometry_.frame_bits / 8);
  const int32_t period_frames = geometry_.period_frames;
  const std::size_t period_bytes = frame_bytes * static_cast<std::size_t>(period_frames);
  std::vector<uint8_t> last_period;
  std::size_t offset = 0;
  while (offset < data_.size()) {
    const uint8_t* frames = data_.data() + offset;
    if (data_.size() - offset < period_bytes) {
      last_period.assign(period_bytes, silence_byte(format_.sample_format));
      std::copy(data_.begin() + static_cast<std::ptrdiff_t>(offset), data_.end(), last_period.begin());
      frames = last_period.data();
    }
    const int64_t written =
        check_pcm_result(*device_handle_, device_handle_->write(frames, period_frames), frames, period_frames);
    if (written != period_frames) return;
    offset += period_bytes;
  }
}
