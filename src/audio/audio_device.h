// The sound hardware under the sound pipelines: a PCM device opened for
// one direction and format at a time, a mixer per direction, the capture
// of mono samples for a recording, and the loudspeaker amplifier.
// Implementations take calls from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int32_t kPlaybackDirection = 0;
inline constexpr int32_t kCaptureDirection = 1;

// Sample format codes, in ALSA's numbering of PCM formats.
inline constexpr int32_t kSampleFormatUnknown = -1;
inline constexpr int32_t kSampleFormatU8 = 1;
inline constexpr int32_t kSampleFormatS16 = 2;
inline constexpr int32_t kSampleFormatS24In4 = 6;
inline constexpr int32_t kSampleFormatS32 = 10;
inline constexpr int32_t kSampleFormatFloat = 14;
inline constexpr int32_t kSampleFormatS24In3 = 32;

// The write results that are not frame counts.
inline constexpr int64_t kPcmTryAgain = -11;
inline constexpr int64_t kPcmUnderrun = -32;
inline constexpr int64_t kPcmSuspended = -92;

struct PcmFormat {
  int32_t sample_format = kSampleFormatUnknown;
  int32_t channels = 0;
  int32_t rate = 0;  // Hz
};

// What an opened device reports.
struct PcmGeometry {
  int32_t frame_bits = 0;
  int32_t period_frames = 0;
  int32_t bits_per_sample = 0;
};

// An open PCM device; destroying it drains a playback and closes it.
class PcmStream {
 public:
  explicit PcmStream(const PcmGeometry& geometry) : geometry_(geometry) {}
  virtual ~PcmStream() = default;
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  const PcmGeometry& geometry() const { return geometry_; }

  // Writes count frames; returns the frames written, 0, or a negative code:
  // kPcmTryAgain, kPcmUnderrun, kPcmSuspended or another error.
  virtual int64_t write(const uint8_t* frames, int32_t count) = 0;
  // Brings the device back after error; true when it can be written again.
  virtual bool recover(int64_t error) = 0;
  virtual std::string state_name() const = 0;
  virtual std::string error_text(int64_t error) const = 0;

 private:
  PcmGeometry geometry_;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the PCM device for direction and format; null when it cannot.
  virtual std::unique_ptr<PcmStream> open(int32_t direction, const PcmFormat& format) = 0;
  // Sets the mixer of direction to volume percent (0 to 100).
  virtual void set_mixer_volume(int32_t direction, int32_t volume) = 0;

  // Starts capturing signed 16-bit mono samples at sample_rate.
  virtual void start_capture(uint32_t sample_rate) = 0;
  // Ends the capture and returns what it captured since its start.
  virtual std::vector<int16_t> stop_capture() = 0;

  // Switches the loudspeaker amplifier.
  virtual void set_speaker(bool on) = 0;
};

// The device of this process. This build configures no sound output: no
// device opens and nothing is captured.
AudioDevice& system_audio_device();
