// One turn's work of the audio thread, stepped by hand: packets posted to
// the real inbox, a recording device and a clock the test sets.
#include "audio/audio_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_packet.h"
#include "audio/wave_file.h"
#include "audio_test_support.h"
#include "options/options.h"
#include "recording_audio_device.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using Lines = std::vector<std::string>;

// Each test posts packets to the audio inbox, which outlives a single test, and then run_posted()
// moves them into the worker and handles them until its queue is empty. What the worker did is
// read back from three records: the events of device_, the captured log lines and the results
// noted by callbacks. Reading any of these empties it, so each check sees only what happened since
// the one before. Repetition is separate from the packets: a test sets clock_ and then calls
// repeat_due_sound() itself.
class AudioWorkerTest : public ::testing::Test {
 protected:
  AudioWorkerTest() {
    // The inbox, the log lines and the callback results are shared by all tests of the program, so
    // leftovers of an earlier test are dropped before each one.
    clear_audio_inbox();
    take_log_lines();
    DoneResults::take();
  }

  // Takes what was posted and handles all of it, as the thread's turns do.
  void run_posted() {
    // Everything posted since the last call enters the worker in one go and so counts as one
    // burst, which decides how many plays of a kind survive.
    worker_.take_packets(ThreadComm::audio_in_pop());
    while (worker_.has_queued()) worker_.handle_next();
  }

  // The opens of plays since the last call, without the other events.
  std::vector<std::string> plays() {
    std::vector<std::string> events = device_.take_events();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The removed events are gone for good, as take_events() has already emptied the device's
    // record.
    std::erase_if(events, [](const std::string& event) { return event.rfind("open play ", 0) != 0; });
    return events;
  }

  // Loads the three sounds of the key press, alert and alarm.
  static void post_sounds(float alert_interval_s = 5, float alarm_interval_s = 2) {
    // The key press sound gets no interval, since only the alert and the alarm can repeat.
    audio_post_sound(AUDIO_IN_SET_KEYPRESS_SOUND, "click.wav");
    audio_post_sound(AUDIO_IN_SET_ALERT_SOUND, "beep.wav", alert_interval_s);
    audio_post_sound(AUDIO_IN_SET_ALARM_SOUND, "ripple.wav", alarm_interval_s);
  }

  SoundFolder folder_;
  RecordingAudioDevice device_;
  ManualClock clock_{0};
  // Declared last because it is built from device_ and clock_; members are destroyed in reverse
  // order, so the worker also goes before the two it uses.
  AudioWorker worker_{device_, clock_};
};

// The sounds are told apart by their sample rates alone: an open event carries the rate but no
// file name, so each test sound needs a rate of its own.
const std::string kClick = opened(kClickRate);
const std::string kBeep = opened(kBeepRate);
const std::string kRipple = opened(kRippleRate);
const std::string kNote = opened(kNoteRate);
constexpr const char* kRecordingPath = "./data/field-1/note-1.wav";

TEST_F(AudioWorkerTest, OfABurstDrainedTogetherOnlyTheLastTwoOfEachKindPlay) {
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> bursts;  // each posted, then drained and handled
    std::vector<std::string> played;
  };
  // In the mixed burst the key press comes four times, the alert and the alarm twice each. The
  // first two key presses are dropped and the rest keep their order, which gives alert, alarm, key
  // press, alert, alarm, key press. Two bursts of three alarms drained apart lose one each and
  // play four.
  const Case cases[] = {
      {"one alert", {{AUDIO_IN_PLAY_ALERT}}, {kBeep}},
      {"two key presses", {{AUDIO_IN_PLAY_KEYPRESS, AUDIO_IN_PLAY_KEYPRESS}}, {kClick, kClick}},
      {"five key presses", {std::vector<int32_t>(5, AUDIO_IN_PLAY_KEYPRESS)}, {kClick, kClick}},
      {"kinds counted apart",
       {{AUDIO_IN_PLAY_KEYPRESS, AUDIO_IN_PLAY_ALERT, AUDIO_IN_PLAY_KEYPRESS, AUDIO_IN_PLAY_ALARM,
         AUDIO_IN_PLAY_KEYPRESS, AUDIO_IN_PLAY_ALERT, AUDIO_IN_PLAY_ALARM, AUDIO_IN_PLAY_KEYPRESS}},
       {kBeep, kRipple, kClick, kBeep, kRipple, kClick}},
      {"bursts drained apart",
       {std::vector<int32_t>(3, AUDIO_IN_PLAY_ALARM), std::vector<int32_t>(3, AUDIO_IN_PLAY_ALARM)},
       {kRipple, kRipple, kRipple, kRipple}},
  };
  post_sounds();
  run_posted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::vector<int32_t>& burst : c.bursts) {
      // The whole burst is posted before it is drained; draining after each post would make every
      // packet a burst of its own and nothing would be dropped.
      for (int32_t type : burst) audio_post(type);
      run_posted();
    }
    EXPECT_EQ(plays(), c.played);
  }
}

TEST_F(AudioWorkerTest, APlayHoldsTheSpeakerWhileItPlays) {
  post_sounds();
  audio_post(AUDIO_IN_PLAY_ALERT);
  run_posted();
  // The speaker goes on only after the device is open and its volume set, and goes off after the
  // close. The volume is 0 because none was posted, and the write has 4 frames, the device's
  // default period.
  EXPECT_EQ(device_.take_events(), (Lines{kBeep, "volume play 0", "speaker on", "write 4", "close", "speaker off"}));
}

TEST_F(AudioWorkerTest, VolumesAreClampedAndLoggedAsPosted) {
  struct Case {
    int32_t type;
    int32_t posted;
    // A volume packet alone is not enough to see the mixer change; the volume shows up when its
    // pipeline next plays or records.
    std::function<void()> use;  // posts what shows the pipeline's volume
    std::string used;
    std::string line;
  };
  // The inner lambda copies type, because the parameter no longer exists when the stored function
  // runs.
  const auto play = [](int32_t type) { return [type] { audio_post(type); }; };
  // The device gets the value limited to 0 to 100, so -5 becomes 0 and both 101 and 150 become
  // 100, while the log line shows the number as posted.
  const Case cases[] = {
      {AUDIO_IN_KEYPRESS_VOLUME, -5, play(AUDIO_IN_PLAY_KEYPRESS), "volume play 0", "Keypress sound volume:  -5\n"},
      {AUDIO_IN_ALERT_VOLUME, 150, play(AUDIO_IN_PLAY_ALERT), "volume play 100", "Alert sound volume:  150\n"},
      {AUDIO_IN_ALARM_VOLUME, 42, play(AUDIO_IN_PLAY_ALARM), "volume play 42", "Alarm sound volume:  42\n"},
      {AUDIO_IN_PLAYBACK_VOLUME, 100, [] { audio_post_path(AUDIO_IN_PLAY_FILE, kNotePath, nullptr); },
       "volume play 100", "Playback sound volume:  100\n"},
      {AUDIO_IN_RECORDING_VOLUME, 101,
       [] {
         audio_post_path(AUDIO_IN_START_RECORDING, "./data/field-1/note-1.wav", nullptr);
         audio_post(AUDIO_IN_STOP_RECORDING);
       },
       "volume capture 100", "Recording sound volume:  101\n"},
  };
  ScopedOption sound(opt::d_sound, 1);
  post_sounds();
  run_posted();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Emptied for each case, so that the first line found below is the one of this volume and not
    // one of the previous play.
    take_log_lines();
    audio_post_volume(c.type, c.posted);
    c.use();
    run_posted();
    const std::vector<std::string> events = device_.take_events();
    // Only membership is checked, since opens, writes and speaker events surround the volume and
    // differ between playing and recording.
    EXPECT_NE(std::find(events.begin(), events.end(), c.used), events.end()) << testing::PrintToString(events);
    const Lines lines = take_log_lines();
    // Stops the test here when nothing was logged, as front() of an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.line);
  }
  // With the option off the same kind of packet must leave no line.
  opt::d_sound = 0;
  audio_post_volume(AUDIO_IN_ALERT_VOLUME, 7);
  run_posted();
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(AudioWorkerTest, SoundsAreBareNamesOfTheSoundFolderAndFailuresLeaveNoSound) {
  struct Case {
    int32_t set_type;
    std::string name;
    Lines played;
    Lines lines;
  };
  write_sound("own.wav", kClickRate);
  // These 12 bytes pass as a file header, with the dots standing where the size belongs, so
  // reading fails only at the first chunk header.
  write_file_text("sounds/bad.wav", "RIFF....WAVE");
  // The last name has 11 characters: the 9 of click.wav, a zero byte and an x. The explicit length
  // keeps the part after the zero, which makes the name refused, while the log line ends at the
  // zero. The name None removes the sound without a message.
  const Case cases[] = {
      {AUDIO_IN_SET_KEYPRESS_SOUND, "click.wav", {kClick}, {}},
      {AUDIO_IN_SET_KEYPRESS_SOUND, "None", {}, {}},
      {AUDIO_IN_SET_KEYPRESS_SOUND, "missing.wav", {}, {"Error opening wave file ./sounds/missing.wav\n"}},
      {AUDIO_IN_SET_KEYPRESS_SOUND, "bad.wav", {}, {"Error reading wave file chunk header from bad.wav\n"}},
      {AUDIO_IN_SET_KEYPRESS_SOUND, "./own.wav", {}, {"Refusing sound file name ./own.wav for pipeline 0\n"}},
      {AUDIO_IN_SET_ALERT_SOUND, "../own.wav", {}, {"Refusing sound file name ../own.wav for pipeline 1\n"}},
      {AUDIO_IN_SET_ALARM_SOUND, "..\\own.wav", {}, {"Refusing sound file name ..\\own.wav for pipeline 2\n"}},
      {AUDIO_IN_SET_KEYPRESS_SOUND,
       std::string("click.wav\0x", 11),
       {},
       {"Refusing sound file name click.wav for pipeline 0\n"}},
  };
  const auto play_type = [](int32_t set_type) { return set_type + 2; };  // 1 -> 3, 4 -> 6, 9 -> 11
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good sound is loaded first, so an empty list of plays proves that a failed or refused name
    // also removes the sound that was there, rather than leaving it in use.
    audio_post_sound(c.set_type, c.set_type == AUDIO_IN_SET_KEYPRESS_SOUND ? "click.wav" : "beep.wav");
    audio_post_sound(c.set_type, c.name);  // replaces the sound before
    audio_post(play_type(c.set_type));
    run_posted();
    EXPECT_EQ(plays(), c.played);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(AudioWorkerTest, AlarmRepeatsWithPriorityOverTheAlert) {
  struct Step {
    const char* what;
    std::vector<int32_t> posted;
    double at_s;
    Lines played;
  };
  // Alert and alarm share one time of the last play, here with intervals of 5 and 2 seconds. After
  // the alert at 105 the alarm is due at 107, not at 106. After the alarm at 109 the alert is due
  // at 114, so 113.9 is too early. Switching off and on does not reset that time: after the play
  // at 201, 203 is only 2 seconds on. A clock that went back, from 201 to 150, counts as due.
  const Step steps[] = {
      {"alert on: plays at once", {AUDIO_IN_ALERT_REPEAT_ON}, 100, {kBeep}},
      {"before its interval", {}, 104.9, {}},
      {"one interval later", {}, 105, {kBeep}},
      {"alarm on within its interval of the alert play", {AUDIO_IN_ALARM_REPEAT_ON}, 106, {}},
      {"alarm interval after the alert play", {}, 107, {kRipple}},
      {"the alert waits while the alarm repeats", {}, 108.5, {}},
      {"alarm again", {}, 109, {kRipple}},
      {"alarm off", {AUDIO_IN_ALARM_REPEAT_OFF}, 110, {}},
      {"alert not yet: its interval runs from the alarm play", {}, 113.9, {}},
      {"alert one interval after the last alarm", {}, 114, {kBeep}},
      {"alert off", {AUDIO_IN_ALERT_REPEAT_OFF}, 200, {}},
      {"on again after an interval: at once", {AUDIO_IN_ALERT_REPEAT_ON}, 201, {kBeep}},
      {"off and on again within the interval: waits", {AUDIO_IN_ALERT_REPEAT_OFF, AUDIO_IN_ALERT_REPEAT_ON}, 203, {}},
      {"a clock reading before the last play: plays", {}, 150, {kBeep}},
  };
  post_sounds();
  run_posted();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (int32_t type : step.posted) audio_post(type);
    run_posted();
    // The switches are handled while the clock still shows the previous step's time; the new time
    // applies only to the repetition check that follows.
    clock_.set_monotonic_us(static_cast<int64_t>(step.at_s * 1e6));
    worker_.repeat_due_sound();
    EXPECT_EQ(plays(), step.played);
  }
}

TEST_F(AudioWorkerTest, NoRepetitionWithoutAnIntervalOrWithAudioDisabled) {
  post_sounds(0, 0);  // as for the sound "None"
  audio_post(AUDIO_IN_ALERT_REPEAT_ON);
  run_posted();
  // At 1000 seconds any real interval would have run out, so the silence comes from the interval
  // of 0.
  clock_.set_monotonic_us(1000000000);
  worker_.repeat_due_sound();
  audio_post(AUDIO_IN_ALARM_REPEAT_ON);
  run_posted();
  worker_.repeat_due_sound();
  EXPECT_EQ(plays(), Lines{});

  // Both repetitions are still switched on from above, so with real intervals a sound would now be
  // due.
  post_sounds();
  run_posted();
  // Set only after the sounds were handled, because disabled audio drops packets and the sounds
  // would not have been loaded.
  ScopedOption disabled(opt::dis_audio, 1);
  worker_.repeat_due_sound();
  EXPECT_EQ(plays(), Lines{});
}

TEST_F(AudioWorkerTest, AnAlarmRepetitionHoldsTheAlertBackEvenWithoutAnInterval) {
  // The alert has an interval and is long due at 1000 seconds; the alarm has none and can never
  // become due. The alert must stay silent all the same, as the alarm being switched on is what
  // holds it back.
  post_sounds(5, 0);
  audio_post(AUDIO_IN_ALERT_REPEAT_ON);
  audio_post(AUDIO_IN_ALARM_REPEAT_ON);
  run_posted();
  clock_.set_monotonic_us(1000000000);
  worker_.repeat_due_sound();
  EXPECT_EQ(plays(), Lines{});

  // The clock does not move, so the alert that plays now was held back by the alarm switch alone.
  audio_post(AUDIO_IN_ALARM_REPEAT_OFF);
  run_posted();
  worker_.repeat_due_sound();
  EXPECT_EQ(plays(), Lines{kBeep});
}

TEST_F(AudioWorkerTest, RepeatSwitchesAreLoggedWithTheSoundOption) {
  ScopedOption sound(opt::d_sound, 1);
  for (int32_t type :
       {AUDIO_IN_ALERT_REPEAT_ON, AUDIO_IN_ALERT_REPEAT_OFF, AUDIO_IN_ALARM_REPEAT_ON, AUDIO_IN_ALARM_REPEAT_OFF}) {
    audio_post(type);
  }
  // No sound is loaded here; the switches are logged regardless, one line each in the order
  // posted.
  run_posted();
  EXPECT_EQ(take_log_lines(), (Lines{"Enabling alert sound\n", "Disabling alert sound\n", "Enabling alarm sound\n",
                                     "Disabling alarm sound\n"}));
}

TEST_F(AudioWorkerTest, RecordingWritesAWaveFileOfTheCapturedSamples) {
  ScopedOption sound(opt::d_sound, 1);
  // The device hands these samples over when the capture stops, so they reach the file only with
  // the stop packet.
  device_.set_captured({1, -2, 32767});
  audio_post_volume(AUDIO_IN_RECORDING_VOLUME, 30);
  audio_post_path(AUDIO_IN_START_RECORDING, kRecordingPath, DoneResults::note);
  run_posted();
  EXPECT_EQ(device_.take_events(), (Lines{"volume capture 30", "speaker off", "capture 8000"}));
  // The callback waits for the end of the recording; a successful start reports nothing yet.
  EXPECT_EQ(DoneResults::take(), std::vector<int>{});
  // Drops the lines of the volume and the start, so that only the stop line is left to compare.
  take_log_lines();

  audio_post(AUDIO_IN_STOP_RECORDING);
  run_posted();
  EXPECT_EQ(device_.take_events(), Lines{"capture end"});
  EXPECT_EQ(DoneResults::take(), std::vector<int>{1});
  EXPECT_EQ(take_log_lines(), Lines{"Stopping recording\n"});

  // The 6 is the size of the data in bytes: three samples of 2 bytes each.
  Bytes expected = wave_header({kSampleFormatS16, 1, 8000}, 16, 6);
  // Samples are stored low byte first: 1 is 01 00, -2 is FE FF and 32767 is FF 7F.
  expected.insert(expected.end(), {0x01, 0x00, 0xFE, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(read_file_text(kRecordingPath), std::string(expected.begin(), expected.end()));
}

TEST_F(AudioWorkerTest, ANewRecordingEndsTheOneInProgress) {
  audio_post_path(AUDIO_IN_START_RECORDING, "./data/field-1/first.wav", DoneResults::note);
  audio_post_path(AUDIO_IN_START_RECORDING, "./data/field-1/second.wav", DoneResults::note);
  run_posted();
  // The single result belongs to the first recording, which the second start finished
  // successfully; the second is still running.
  EXPECT_EQ(DoneResults::take(), std::vector<int>{1});
  // The first capture ends before the second begins. The volume is set only once, as it did not
  // change in between.
  EXPECT_EQ(device_.take_events(),
            (Lines{"volume capture 0", "speaker off", "capture 8000", "capture end", "speaker off", "capture 8000"}));
  // The device returns no samples unless a test sets some, so the finished file is a header alone.
  EXPECT_EQ(read_file_text("./data/field-1/first.wav").size(), kWaveHeaderBytes);

  audio_post(AUDIO_IN_STOP_RECORDING);
  audio_post(AUDIO_IN_STOP_RECORDING);  // nothing left to stop
  run_posted();
  EXPECT_EQ(DoneResults::take(), std::vector<int>{1});
  EXPECT_EQ(device_.take_events(), Lines{"capture end"});
  const Bytes header = wave_header({kSampleFormatS16, 1, 8000}, 16, 0);
  EXPECT_EQ(read_file_text("./data/field-1/second.wav"), std::string(header.begin(), header.end()));
}

TEST_F(AudioWorkerTest, ARecordingThatCannotStartReportsZero) {
  audio_post_path(AUDIO_IN_START_RECORDING, "./data/no-such-field/note.wav", DoneResults::note);
  run_posted();
  EXPECT_EQ(DoneResults::take(), std::vector<int>{0});
  // The file is opened before the device is touched, so a failure leaves the mixer, speaker and
  // capture as they were.
  EXPECT_EQ(device_.take_events(), Lines{});
  EXPECT_EQ(take_log_lines(), Lines{"Error opening wave file ./data/no-such-field/note.wav for recording\n"});
}

TEST_F(AudioWorkerTest, PlaysDuringARecordingLeaveTheSpeakerOff) {
  post_sounds();
  audio_post_path(AUDIO_IN_START_RECORDING, kRecordingPath, nullptr);
  audio_post(AUDIO_IN_PLAY_KEYPRESS);
  run_posted();
  // The click is still opened and written during the recording, but no speaker event follows its
  // volume. After the stop, the same click switches the speaker on and off again.
  EXPECT_EQ(device_.take_events(),
            (Lines{"volume capture 0", "speaker off", "capture 8000", kClick, "volume play 0", "write 4", "close"}));
  audio_post(AUDIO_IN_STOP_RECORDING);
  audio_post(AUDIO_IN_PLAY_KEYPRESS);
  run_posted();
  EXPECT_EQ(device_.take_events(), (Lines{"capture end", kClick, "speaker on", "write 4", "close", "speaker off"}));
}

TEST_F(AudioWorkerTest, PlayingAFileCallsBackAfterwards) {
  ScopedOption sound(opt::d_sound, 1);
  audio_post_volume(AUDIO_IN_PLAYBACK_VOLUME, 80);
  audio_post_path(AUDIO_IN_PLAY_FILE, kNotePath, DoneResults::note);
  audio_post_path(AUDIO_IN_PLAY_FILE, "./data/field-1/gone.wav", DoneResults::note);  // reported, still called back
  audio_post_path(AUDIO_IN_PLAY_FILE, kNotePath, nullptr);
  audio_post_path(AUDIO_IN_PLAY_FILE, "", DoneResults::note);  // no path: nothing
  // Posting the volume logs nothing; its line appears when the packet is handled, so it is not
  // lost here.
  take_log_lines();
  run_posted();
  // All three plays with a path are handled although they were drained together, so the limit of
  // two per burst does not apply to files.
  EXPECT_EQ(plays(), (Lines{kNote, kNote}));
  // One result is for the first note and one for the missing file; the third play has no callback
  // and the empty path calls none.
  EXPECT_EQ(DoneResults::take(), (std::vector<int>{1, 1}));
  // The time is 0 because the test's clock stands still during the load. The missing file gets no
  // such line.
  const std::string load_time = "Audio:  load_wave_file:  0\n";
  EXPECT_EQ(take_log_lines(),
            (Lines{"Playback sound volume:  80\n", "Playing ./data/field-1/note.wav\n", load_time, "Speaker Enable\n",
                   "Speaker Disable\n", "Playing ./data/field-1/gone.wav\n",
                   "Error opening wave file ./data/field-1/gone.wav\n", "Playing ./data/field-1/note.wav\n", load_time,
                   "Speaker Enable\n", "Speaker Disable\n"}));
}

TEST_F(AudioWorkerTest, NotesOutsideTheFieldFoldersAreRefused) {
  const std::string paths[] = {
      "note.wav",      "./data/note.wav",          "./data/field-1/../../note.wav",
      "/tmp/note.wav", "./data/field-1\\note.wav", std::string("./data/field-1/note.wav\0x", 25)};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // The log line ends at a zero byte, so the expected text is cut there too. Without one, find()
    // returns npos and the whole path stays.
    const std::string shown = path.substr(0, path.find('\0'));
    audio_post_path(AUDIO_IN_START_RECORDING, path, DoneResults::note);
    audio_post_path(AUDIO_IN_PLAY_FILE, path, DoneResults::note);
    run_posted();
    // The refused recording reports 0, but the refused playback still reports 1: its callback says
    // that the request is finished, not that it was heard.
    EXPECT_EQ(DoneResults::take(), (std::vector<int>{0, 1}));
    EXPECT_EQ(device_.take_events(), Lines{});
    EXPECT_EQ(take_log_lines(),
              (Lines{"Refusing recording path " + shown + "\n", "Refusing playback path " + shown + "\n"}));
  }
  // These are places where a refused recording would have landed; the path with two parent steps,
  // for example, resolves to note.wav in the working folder.
  for (const char* written : {"note.wav", "data/note.wav", "data/field-1\\note.wav"}) {
    EXPECT_FALSE(std::filesystem::exists(written)) << written;
  }
}

TEST_F(AudioWorkerTest, DisabledAudioReleasesEveryPacketWithoutEffect) {
  // With the option on, an empty log shows that the packets had no effect and not merely that
  // logging was off.
  ScopedOption sound(opt::d_sound, 1);
  ScopedOption disabled(opt::dis_audio, 1);
  post_sounds();
  // The range includes 0 and 19, which are unknown types even with audio enabled.
  for (int32_t type = 0; type <= 19; ++type) audio_post_volume(type, 50);
  audio_post_path(AUDIO_IN_START_RECORDING, kRecordingPath, DoneResults::note);
  audio_post_path(AUDIO_IN_PLAY_FILE, kNotePath, DoneResults::note);
  audio_post(AUDIO_IN_ALERT_REPEAT_ON);
  run_posted();
  worker_.repeat_due_sound();
  EXPECT_EQ(device_.take_events(), Lines{});
  // Unlike a refused path, a packet dropped by disabled audio does not call its callback at all.
  EXPECT_EQ(DoneResults::take(), std::vector<int>{});
  EXPECT_EQ(take_log_lines(), Lines{});
  EXPECT_FALSE(std::filesystem::exists(kRecordingPath));
}

TEST_F(AudioWorkerTest, UnknownTypesAreReleasedWithoutEffect) {
  ScopedOption sound(opt::d_sound, 1);
  post_sounds();
  run_posted();
  // Drops whatever loading the sounds logged, so the final check covers the unknown types alone.
  take_log_lines();
  for (int32_t type : {0, 19, -1, 1000}) audio_post_volume(type, 50);
  run_posted();
  EXPECT_EQ(device_.take_events(), Lines{});
  EXPECT_EQ(take_log_lines(), Lines{});
}

}  // namespace
