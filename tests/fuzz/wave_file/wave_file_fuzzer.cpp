// A sound pipeline loading any bytes as its WAVE file and playing what it
// kept on a device that checks each write: a known format, whole periods,
// and no more than the most a sound keeps plus the last period's fill.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_pipeline.h"
#include "audio/wave_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Plays arbitrary bytes as a sound file on a fake device that aborts when a rule is broken.
// Opening checks the format and derives a period size from it; the stream then checks the size,
// readability and running total of what is written. The device, speaker table and clock are shared
// by all runs, while the pipeline is new in each.
constexpr int32_t kPeriodBytes = 4096;

bool known_format(int32_t sample_format) {
  switch (sample_format) {
    case kSampleFormatU8:
    case kSampleFormatS16:
    case kSampleFormatS24In4:
    case kSampleFormatS32:
    case kSampleFormatFloat:
    case kSampleFormatS24In3:
      return true;
    default:
      return false;
  }
}

// Gives the space a sample takes, not its precision: 24 bits held in four bytes counts as 32, by
// way of the default.
int32_t sample_bits(int32_t sample_format) {
  switch (sample_format) {
    case kSampleFormatU8:
      return 8;
    case kSampleFormatS16:
      return 16;
    case kSampleFormatS24In3:
      return 24;
    default:
      return 32;
  }
}

class CheckingDevice final : public AudioDevice {
 public:
  std::unique_ptr<PcmStream> open(int32_t direction, const PcmFormat& format) override {
    // Must come before the division below: zero channels would make the frame size zero.
    if (direction != kPlaybackDirection || !known_format(format.sample_format) || format.channels < 1) std::abort();
    const int32_t frame_bits = sample_bits(format.sample_format) * format.channels;
    // As many whole frames as fit in kPeriodBytes, but at least one. 16-bit stereo has 4-byte
    // frames, giving 1024 per period; 5000 channels of 8 bits exceed 4096 bytes, giving 1.
    const int32_t period_frames = frame_bits / 8 >= kPeriodBytes ? 1 : kPeriodBytes / (frame_bits / 8);
    return std::make_unique<Stream>(PcmGeometry{frame_bits, period_frames, sample_bits(format.sample_format)});
  }
  void set_mixer_volume(int32_t, int32_t) override {}
  void start_capture(uint32_t) override {}
  std::vector<int16_t> stop_capture() override { return {}; }
  void set_speaker(bool) override {}

 private:
  class Stream final : public PcmStream {
   public:
    explicit Stream(const PcmGeometry& geometry) : PcmStream(geometry) {}
    int64_t write(const uint8_t* frames, int32_t count) override {
      // A last piece shorter than a period must be filled up before it is written.
      if (count != geometry().period_frames) std::abort();
      const std::size_t bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(geometry().frame_bits / 8);
      for (std::size_t i = 0; i < bytes; ++i) sum_ += frames[i];  // every byte must be readable
      written_ += bytes;
      // The total already includes this write, so the allowance beyond the limit is one period.
      if (written_ > kMaxWaveDataBytes + bytes) std::abort();
      // Every write is taken in full, so playback meets no short write or error here.
      return count;
    }
    bool recover(int64_t) override { return false; }
    std::string state_name() const override { return "RUNNING"; }
    std::string error_text(int64_t) const override { return "none"; }

   private:
    std::size_t written_ = 0;
    unsigned sum_ = 0;
  };
};

struct FixedClock final : ClockSource {
  int64_t monotonic_us() override { return 0; }
  int64_t wall_us() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  static CheckingDevice device;
  static SpeakerTable speaker(device);
  static FixedClock clock;
  file.assign(data, size);
  {
    // The inner scope destroys the pipeline before the log is drained and before the next run
    // replaces the file's contents.
    AudioPipelineContext context{device, speaker, clock};
    AudioPipeline pipeline(0, context);
    pipeline.load_wave_file(file.path());
    pipeline.play();
  }
  fuzz::drain_debug_log();
  return 0;
}
