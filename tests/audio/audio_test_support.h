// Helpers of the audio tests: completion callbacks that note their results,
// sound files in the working folder, and a clean audio inbox.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"
#include "wave_bytes.h"

// The results the completion callback was called with, in order.
class DoneResults {
 public:
  static void note(int result) {
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(result);
    changed_.notify_all();
  }
  static std::vector<int> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(results_, {});
  }
  // Waits until count results have been noted.
  static bool wait_for(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [count] { return results_.size() >= count; });
  }

 private:
  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline std::vector<int> results_;
};

// Releases what earlier tests left in the audio inbox.
inline void clear_audio_inbox() {
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
}

inline void write_bytes(const std::string& path, const Bytes& bytes) {
  write_file_text(path, std::string(bytes.begin(), bytes.end()));
}

// Writes a sound of four 8-bit mono frames at rate to path.
inline void write_sound(const std::string& path, uint32_t rate) {
  write_bytes(path, pcm_file(1, rate, 8, {0x80, 0x81, 0x82, 0x83}));
}

// The rates of the sounds of SoundFolder, which tell them apart.
inline constexpr uint32_t kClickRate = 8000;
inline constexpr uint32_t kBeepRate = 11025;
inline constexpr uint32_t kRippleRate = 22050;
inline constexpr uint32_t kNoteRate = 16000;
inline constexpr const char* kNotePath = "./data/field-1/note.wav";

// The device event of a play's open.
inline std::string opened(int32_t sample_format, int32_t channels, uint32_t rate) {
  return "open play format " + std::to_string(sample_format) + " channels " + std::to_string(channels) + " rate " +
         std::to_string(rate);
}

// The open of a play of a sound of SoundFolder.
inline std::string opened(uint32_t rate) { return opened(1, 1, rate); }

// The working folder of an audio test, with sounds/click.wav, beep.wav and
// ripple.wav, and the note data/field-1/note.wav.
class SoundFolder {
 public:
  SoundFolder() {
    std::filesystem::create_directories("sounds");
    std::filesystem::create_directories("data/field-1");
    write_sound("sounds/click.wav", kClickRate);
    write_sound("sounds/beep.wav", kBeepRate);
    write_sound("sounds/ripple.wav", kRippleRate);
    write_sound(kNotePath, kNoteRate);
  }

 private:
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};
