// The recording of a pipeline: the device's input into a WAVE file whose
// header is written at the start and completed at the end.
#include <utility>

#include "audio/audio_pipeline.h"
#include "audio/wave_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

constexpr PcmFormat kRecordingFormat{kSampleFormatS16, 1, 8000};
constexpr int32_t kRecordingBitsPerSample = 16;
// The most sample bytes whose RIFF size still fits 32 bits.
constexpr uint32_t kMaxRecordedBytes = UINT32_MAX - kWaveHeaderRiffSize;
constexpr long kRiffSizeOffset = 4;
// A 12-byte RIFF header, a chunk header of 8 bytes, 16 bytes of format and the 4-byte name "data"
// come before it: 12 + 8 + 16 + 4 = 40. wave_header must keep this layout.
constexpr long kDataSizeOffset = 40;

bool write_bytes(std::FILE* file, const uint8_t* bytes, std::size_t size) {
  return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

// Stores value with the low byte first, as WAVE requires: 16000 is 0x3E80 and becomes 80 3E 00 00.
bool write_u32_at(std::FILE* file, long offset, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return std::fseek(file, offset, SEEK_SET) == 0 && write_bytes(file, bytes, sizeof bytes);
}

}  // namespace

void AudioPipeline::start_recording(const std::string& path, AudioDoneCallback done) {
  if (recording()) stop_recording(1);
  file_name_ = path;
  done_callback_ = done;
  direction_ = kCaptureDirection;
  format_ = kRecordingFormat;
  // As the device reports it for this format; no device may be configured.
  geometry_.bits_per_sample = kRecordingBitsPerSample;
  recorded_bytes_ = 0;
  release_data();
  record_file_.reset(std::fopen(path.c_str(), "wb"));
  if (record_file_ == nullptr) {
    debug_printf(DLOG_TS "Error opening wave file %s for recording\n", get_current_time_us(), path.c_str());
    stop_recording(0);
    return;
  }
  apply_volume();
  context_.speaker.speaker_request(pipeline_number_, true);
  // Reserves the header's place with a data length of 0; the samples follow it, so it must come
  // before anything captured is written.
  write_wave_header();
  context_.device.start_capture(static_cast<uint32_t>(format_.rate));
}

void AudioPipeline::stop_recording(int result) {
  if (record_file_ != nullptr) {
    // The samples go first: they continue right after the header, and recorded_bytes_ is final
    // only then. Completing the header moves the file position to the start.
    const bool appended = append_captured();
    const bool finished = finish_wave_header();
    // release() keeps the smart pointer from closing the file again. fclose flushes buffered
    // bytes, so a full disk may show up only here.
    const bool closed = std::fclose(record_file_.release()) == 0;
    if (!appended || !finished || !closed) {
      debug_printf(DLOG_TS "Error writing wave file %s\n", get_current_time_us(), file_name_.c_str());
    }
  }
  // The field is cleared before the call, so a callback runs at most once per recording.
  if (const AudioDoneCallback done = std::exchange(done_callback_, nullptr)) done(result);
  context_.speaker.speaker_request(pipeline_number_, false);
  release_data();
  device_handle_.reset();
}

void AudioPipeline::write_wave_header() {
  const std::vector<uint8_t> header = wave_header(format_, geometry_.bits_per_sample, 0);
  if (!write_bytes(record_file_.get(), header.data(), header.size())) {
    debug_printf(DLOG_TS "Error writing wave file header\n", get_current_time_us());
  }
}

bool AudioPipeline::append_captured() {
  const std::vector<int16_t> samples = context_.device.stop_capture();
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  for (const int16_t sample : samples) {
    // Stops before a sample that would push the RIFF size past 32 bits; samples are kept whole.
    if (bytes.size() + 2 > kMaxRecordedBytes - recorded_bytes_) break;
    bytes.push_back(static_cast<uint8_t>(sample));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  const std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), record_file_.get());
  // Counts what fwrite reports as written, so after a short write the sizes still follow the file.
  recorded_bytes_ += static_cast<uint32_t>(written);
  return written == bytes.size();
}

bool AudioPipeline::finish_wave_header() {
  std::FILE* file = record_file_.get();
  // One second of sound is 8000 * 2 = 16000 bytes: the second field then gets 16000, the first
  // 16000 plus kWaveHeaderRiffSize.
  return write_u32_at(file, kRiffSizeOffset, recorded_bytes_ + kWaveHeaderRiffSize) &&
         write_u32_at(file, kDataSizeOffset, recorded_bytes_);
}
