// The device of a build without sound hardware.
#include "audio/audio_device.h"

namespace {

class SilentAudioDevice final : public AudioDevice {
 public:
  // A null stream makes play() return before it touches the volume or the speaker.
  std::unique_ptr<PcmStream> open(int32_t, const PcmFormat&) override { return nullptr; }
  void set_mixer_volume(int32_t, int32_t) override {}
  void start_capture(uint32_t) override {}
  // A recording on this device thus gives a WAVE file without samples.
  std::vector<int16_t> stop_capture() override { return {}; }
  void set_speaker(bool) override {}
};

}  // namespace

AudioDevice& system_audio_device() {
  static SilentAudioDevice device;
  return device;
}
