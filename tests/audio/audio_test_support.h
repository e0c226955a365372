// Helpers of the audio tests: completion callbacks that note their results,
// sound files in the working folder, and a clean audio inbox.
#pragma once

#include <chrono>
#include <condition_variable>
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

// Writes a short 8-bit mono sound to path.
inline void write_sound(const std::string& path, std::size_t frames = 4) {
  const Bytes bytes = wave_file_bytes({1, 8000, 8}, Bytes(frames, 0x80));
  write_file_text(path, std::string(bytes.begin(), bytes.end()));
}

// The working folder of an audio test, with sounds/click.wav, beep.wav,
// ripple.wav and note.wav.
class SoundFolder {
 public:
  SoundFolder() {
    std::filesystem::create_directory("sounds");
    for (const char* name : {"click.wav", "beep.wav", "ripple.wav", "note.wav"})
      write_sound(std::string("sounds/") + name);
  }

 private:
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};
