/*
 * Records into one file at a time: start_recording writes a header with length 0 and starts the
 * capture, stop_recording fetches the samples from the device at once, appends them and rewrites
 * the header with the real length. An open file_ is the sign of a recording in progress; path_ and
 * done_ belong to it.
 */
#include "audio/sound_recorder.h"

#include <algorithm>
#include <utility>

#include "audio/sound_pipeline.h"
#include "audio/wave_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"

namespace {

bool write_bytes(std::FILE* file, const std::vector<uint8_t>& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// The samples as the file stores them: 16-bit little-endian, at most what
// a file can hold.
std::vector<uint8_t> sample_bytes(const std::vector<int16_t>& samples) {
  // The cap is counted in whole samples, so the limit cannot split one.
  const std::size_t count = std::min<std::size_t>(samples.size(), kMaxWaveDataBytes / sizeof(int16_t));
  ByteBuffer bytes(static_cast<uint32_t>(count * sizeof(int16_t)), ByteBuffer::LittleEndian);
  for (std::size_t i = 0; i < count; ++i) bytes << samples[i];
  return std::vector<uint8_t>(bytes.pointerAt(0), bytes.pointerAt(0) + bytes.size());
}

}  // namespace

SoundRecorder::~SoundRecorder() { stop_recording(1); }

void SoundRecorder::set_volume(int32_t volume) { volume_ = clamp_volume(volume); }

void SoundRecorder::start_recording(const std::string& path, AudioDoneCallback done) {
  stop_recording(1);
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (file_ == nullptr || !write_bytes(file_.get(), wave_header(kRecordingFormat, 0))) {
    // Closes the file if only the header failed, so recording() stays false.
    file_.reset();
    debug_printf(DLOG_TS "Error opening wave file %s for recording\n", get_current_time_us(), path.c_str());
    if (done != nullptr) done(0);
    return;
  }
  path_ = path;
  done_ = done;
  speaker_.request(kRecordingPipeline, true);
  device_.start_capture(kRecordingFormat.sample_rate, volume_);
}

void SoundRecorder::stop_recording(int result) {
  if (file_ == nullptr) return;
  const std::vector<uint8_t> data = sample_bytes(device_.stop_capture());
  // Only the length differs from the header written at the start, which this one overwrites in
  // place.
  const bool written = write_bytes(file_.get(), data) && std::fseek(file_.get(), 0, SEEK_SET) == 0 &&
                       write_bytes(file_.get(), wave_header(kRecordingFormat, static_cast<uint32_t>(data.size())));
  // Closing flushes buffered bytes and can itself fail, so its result counts; release() prevents a
  // second close.
  const bool closed = std::fclose(file_.release()) == 0;
  if (!written || !closed) debug_printf(DLOG_TS "Error writing wave file %s\n", get_current_time_us(), path_.c_str());
  const AudioDoneCallback done = std::exchange(done_, nullptr);
  if (done != nullptr) done(result);
  speaker_.request(kRecordingPipeline, false);
}
