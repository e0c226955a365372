// The audio thread itself: its turns on the real inbox, its stop, and the
// silent device of this build.
#include "audio/audio_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_packet.h"
#include "audio/wave_file.h"
#include "audio_test_support.h"
#include "options/options.h"
#include "recording_audio_device.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Lines = std::vector<std::string>;

class AudioThreadTest : public ::testing::Test {
 protected:
  AudioThreadTest() {
    clear_audio_inbox();
    take_log_lines();
    DoneResults::take();
    audio_stop_flag().clear();
  }
  ~AudioThreadTest() override {
    if (!thread_.joinable()) return;
    audio_thread_request_stop();
    wake_audio_thread();
    thread_.join();
  }

  void start() {
    thread_ = std::thread([this] { run_audio_thread(device_); });
  }
  // Stops the thread once its inbox's wait is over.
  void stop() {
    audio_thread_request_stop();
    thread_.join();
  }
  // A packet of a type the thread ignores ends its inbox's wait at once.
  static void wake_audio_thread() { audio_post(0); }
  // Returns once the thread has handled what was posted before: a playback
  // of a missing file calls back all the same.
  static void sync() {
    audio_post_path(AUDIO_IN_PLAY_FILE, "./data/field-1/sync-marker.wav", DoneResults::note);
    ASSERT_TRUE(DoneResults::wait_for(1));
    DoneResults::take();
  }

  SoundFolder folder_;
  RecordingAudioDevice device_;
  std::thread thread_;
};

TEST_F(AudioThreadTest, FiveKeyPressesPostedBeforeTheThreadWakesPlayTwice) {
  audio_post_sound(AUDIO_IN_SET_KEYPRESS_SOUND, "click.wav");
  for (int i = 0; i < 5; ++i) audio_post(AUDIO_IN_PLAY_KEYPRESS);
  start();
  sync();
  const Lines play = {opened(kClickRate), "speaker on", "write 4", "close", "speaker off"};
  Lines twice = {play[0], "volume play 0"};
  twice.insert(twice.end(), play.begin() + 1, play.end());
  twice.insert(twice.end(), play.begin(), play.end());
  EXPECT_EQ(device_.take_events(), twice);
}

TEST_F(AudioThreadTest, AStopWhileWaitingEndsTheThreadAfterItsWait) {
  start();
  sync();
  take_log_lines();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the inbox's wait
  const auto asked = std::chrono::steady_clock::now();
  stop();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
  EXPECT_EQ(take_log_lines(), Lines{"Shutting down audio thread...\n"});
}

TEST_F(AudioThreadTest, TheAlertRepeatsWhileTheInboxIsEmpty) {
  using Clock = std::chrono::steady_clock;
  audio_post_sound(AUDIO_IN_SET_ALERT_SOUND, "beep.wav", 1);
  audio_post(AUDIO_IN_ALERT_REPEAT_ON);
  start();
  std::vector<Clock::time_point> played;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  while (played.size() < 2 && Clock::now() < deadline) {
    for (const std::string& event : device_.take_events()) {
      if (event.rfind("open play ", 0) == 0) played.push_back(Clock::now());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(played.size(), 2u);
  // At once, then one interval later, within the inbox's wait.
  EXPECT_GE(played[1] - played[0], std::chrono::milliseconds(900));
  EXPECT_LT(played[1] - played[0], std::chrono::milliseconds(2500));
}

TEST_F(AudioThreadTest, TheSystemDeviceIsSilentAndRecordsOnlyAHeader) {
  ScopedOption sound(opt::d_sound, 1);
  GThread* thread = g_thread_new("audio", audio_thread, nullptr);
  audio_post_sound(AUDIO_IN_SET_KEYPRESS_SOUND, "click.wav");
  audio_post(AUDIO_IN_PLAY_KEYPRESS);
  audio_post_path(AUDIO_IN_START_RECORDING, "./data/field-1/note-1.wav", DoneResults::note);
  audio_post(AUDIO_IN_STOP_RECORDING);
  audio_post_path(AUDIO_IN_PLAY_FILE, "./data/field-1/note-1.wav", DoneResults::note);
  ASSERT_TRUE(DoneResults::wait_for(2));
  audio_thread_request_stop();
  wake_audio_thread();
  g_thread_join(thread);

  EXPECT_EQ(DoneResults::take(), (std::vector<int>{1, 1}));
  const Bytes header = wave_header({kSampleFormatS16, 1, 8000}, 16, 0);
  EXPECT_EQ(read_file_text("./data/field-1/note-1.wav"), std::string(header.begin(), header.end()));
  // Plays neither sound nor switch the speaker; the recording still switches it off.
  Lines lines = take_log_lines();
  EXPECT_EQ(
      std::erase_if(lines, [](const std::string& line) { return line.rfind("Audio:  load_wave_file:  ", 0) == 0; }),
      2u);
  EXPECT_EQ(lines,
            (Lines{"Starting recording to ./data/field-1/note-1.wav\n", "Speaker Disable\n", "Stopping recording\n",
                   "Playing ./data/field-1/note-1.wav\n", "Shutting down audio thread...\n"}));
}

}  // namespace
