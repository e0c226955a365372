// One sound pipeline on the recording device: loading its sound, playing
// it period by period, the device's write results, and recording.
#include "audio/audio_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "audio_test_support.h"
#include "options/options.h"
#include "recording_audio_device.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using Lines = std::vector<std::string>;

// Pipeline 0 on a recording device, with a clock that stands at 0 so that logged load times are
// predictable. Tests needing another pipeline build it on the same context_, and so share its
// device and speaker table.
class AudioPipelineTest : public ::testing::Test {
 protected:
  // Log lines and completion results are collected process-wide; taking them here drops what
  // earlier tests left.
  AudioPipelineTest() {
    take_log_lines();
    DoneResults::take();
  }

  // The events of one play of pipeline.
  std::vector<std::string> play(AudioPipeline& pipeline) {
    // Drops the events of earlier steps, so the returned list starts with this play. The play has
    // finished when play() returns, so no waiting is needed.
    device_.take_events();
    pipeline.play();
    return device_.take_events();
  }

  // The order of the members matters: the sound folder comes first, and the device, speaker table
  // and clock come before the context that is built from them. The pipeline is last, so it is
  // destroyed while the others still exist.
  SoundFolder folder_;
  RecordingAudioDevice device_;
  SpeakerTable speaker_{device_};
  ManualClock clock_{0};
  AudioPipelineContext context_{device_, speaker_, clock_};
  AudioPipeline keypress_{0, context_};
};

TEST_F(AudioPipelineTest, LoadsBareNamesFromTheSoundFolderAndOthersAsGiven) {
  struct Case {
    const char* name;
    int* option;         // set for the case; may be null
    std::string opened;  // by the play after the load; empty: nothing plays
    Lines lines;
  };
  // Lies in the working folder itself, not in sounds. So "./own.wav" plays at 44100, while the
  // bare "own.wav" is looked for as ./sounds/own.wav and fails to open.
  write_sound("own.wav", 44100);
  // Either option alone is enough for the load time to be logged, but without d_sound a configured
  // "None" logs nothing.
  const Case cases[] = {
      {"click.wav", nullptr, opened(kSampleFormatU8, 1, kClickRate), {}},
      {"click.wav", &opt::d_sound, opened(kSampleFormatU8, 1, kClickRate), {"Audio:  load_wave_file:  0\n"}},
      {"./own.wav", &opt::d_detailed_log, opened(kSampleFormatU8, 1, 44100), {"Audio:  load_wave_file:  0\n"}},
      {"None", &opt::d_sound, "", {"Configured None for pipeline 0\n"}},
      {"None", nullptr, "", {}},
      {"own.wav", &opt::d_sound, "", {"Error opening wave file ./sounds/own.wav\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the sound of the previous case. Without this the second "click.wav" would count as
    // already loaded and log no load time.
    keypress_.load_wave_file("None");
    take_log_lines();
    // Gives ScopedOption a variable to set when the case names no option.
    int unused = 0;
    ScopedOption option(c.option != nullptr ? *c.option : unused, 1);
    keypress_.load_wave_file(c.name);
    EXPECT_EQ(take_log_lines(), c.lines);
    const std::vector<std::string> events = play(keypress_);
    if (c.opened.empty()) {
      EXPECT_EQ(events, Lines{});
    } else {
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.front(), c.opened);
    }
  }
}

TEST_F(AudioPipelineTest, TheLoadTakesTheClockTimeOfTheRead) {
  struct SlowClock final : ClockSource {
    int64_t now = 0;
    // Moves on by 250 with each reading, so two successive readings, such as 250 and 500, differ
    // by 250, the figure expected in the log.
    int64_t monotonic_us() override { return now += 250; }
    int64_t wall_us() override { return 0; }
  } slow;
  AudioPipelineContext context{device_, speaker_, slow};
  AudioPipeline pipeline(1, context);
  ScopedOption sound(opt::d_sound, 1);
  pipeline.load_wave_file("click.wav");
  EXPECT_EQ(take_log_lines(), Lines{"Audio:  load_wave_file:  250\n"});
}

TEST_F(AudioPipelineTest, TheSameNameIsReadOnceWhileItsSoundIsKept) {
  keypress_.load_wave_file("click.wav");
  // Puts a different rate behind the same name. The next plays still open at kClickRate, which
  // shows that neither a repeated load nor a play made the pipeline read the file again.
  write_sound("sounds/click.wav", 48000);
  keypress_.load_wave_file("click.wav");
  EXPECT_EQ(play(keypress_).front(), opened(kSampleFormatU8, 1, kClickRate));
  keypress_.load_wave_file("click.wav");
  EXPECT_EQ(play(keypress_).front(), opened(kSampleFormatU8, 1, kClickRate));

  // After the release nothing plays until the next load, and that load finds the new file with its
  // rate of 48000.
  keypress_.release_data();
  EXPECT_EQ(play(keypress_), Lines{});
  keypress_.load_wave_file("click.wav");
  EXPECT_EQ(play(keypress_).front(), opened(kSampleFormatU8, 1, 48000));
}

TEST_F(AudioPipelineTest, PlaysPeriodByPeriodAndFillsTheLastWithSilence) {
  struct Case {
    const char* what;
    uint16_t bits;
    uint16_t channels;
    Bytes samples;
    int32_t period_frames;
    Lines writes;
    Bytes written;
  };
  const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // A period's bytes are its frames times the frame size. For 16-bit stereo a frame has 4 bytes,
  // so a period of 2 frames has 8: twelve bytes fill one period and half of the next, and four
  // zero bytes follow. The ten bytes of the cut case end in half a frame, which is kept and
  // followed by six zeros.
  const Case cases[] = {
      {"whole periods", 8, 1, {1, 2, 3, 4, 5, 6, 7, 8}, 4, {"write 4", "write 4"}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"unsigned 8 bits: silence is 0x80",
       8,
       1,
       ten,
       4,
       {"write 4", "write 4", "write 4"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x80, 0x80}},
      {"16-bit stereo: silence is 0",
       16,
       2,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       2,
       {"write 2", "write 2"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0}},
      {"a frame cut short", 16, 2, ten, 2, {"write 2", "write 2"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0}},
      {"shorter than a period", 16, 1, {1, 2}, 4, {"write 4"}, {1, 2, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes("sounds/case.wav", pcm_file(c.channels, 8000, c.bits, c.samples));
    keypress_.load_wave_file("case.wav");
    device_.set_period_frames(c.period_frames);
    std::vector<std::string> events = play(keypress_);
    // The volume is sent only when it changes, so it would appear in some cases and not in others.
    std::erase_if(events, [](const std::string& event) { return event.rfind("volume", 0) == 0; });
    Lines expected = {opened(c.bits == 8 ? kSampleFormatU8 : kSampleFormatS16, c.channels, 8000), "speaker on"};
    expected.insert(expected.end(), c.writes.begin(), c.writes.end());
    expected.insert(expected.end(), {"close", "speaker off"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(device_.take_written(), c.written);
    // Each case writes its own case.wav under the one name, so the sound must be released or the
    // next load would keep the old samples.
    keypress_.release_data();
  }
}

TEST_F(AudioPipelineTest, WriteResultsRepeatRecoverOrEndThePlay) {
  struct Case {
    const char* what;
    // What the device answers to successive writes. Once the list is used up, writes are taken
    // whole, as the case with an empty list shows.
    std::deque<int64_t> results;
    bool recovers;
    Lines writes;  // and recoveries
    Lines lines;
    std::size_t bytes_written;
  };
  const Lines whole = {"write 4", "write 4"};
  // Eight bytes make two periods of 4. A result of "try again" or "suspended" repeats the same
  // period: two "try again" give four writes but still 8 bytes. An underrun repeats it only after
  // a successful recovery. Any other error, a short write or a result of 0 ends the play without a
  // further write.
  const Case cases[] = {
      {"written", {}, true, whole, {}, 8},
      {"try again", {kPcmTryAgain, kPcmTryAgain}, true, {"write 4", "write 4", "write 4", "write 4"}, {}, 8},
      {"suspended", {kPcmSuspended}, true, {"write 4", "write 4", "write 4"}, {}, 8},
      {"underrun recovered",
       {4, kPcmUnderrun},
       true,
       {"write 4", "write 4", "recover -32", "write 4"},
       {"PCM read/write error, state = XRUN\n"},
       8},
      {"underrun not recovered",
       {kPcmUnderrun},
       false,
       {"write 4", "recover -32"},
       {"PCM read/write error, state = XRUN\n"},
       0},
      {"other error", {-5}, true, {"write 4"}, {"snd_pcm_write error: error -5\n"}, 0},
      {"short write", {2}, true, {"write 4"}, {}, 2},
      {"nothing written", {0}, true, {"write 4"}, {}, 0},
  };
  write_bytes("sounds/eight.wav", pcm_file(1, 8000, 8, {1, 2, 3, 4, 5, 6, 7, 8}));
  // Loaded once for all cases, since a play leaves the sound in place, even one that ended early.
  keypress_.load_wave_file("eight.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device_.set_write_results(c.results);
    device_.set_recovers(c.recovers);
    std::vector<std::string> events = play(keypress_);
    // Keeps the writes and recoveries, whose order is what the cases compare.
    std::erase_if(events, [](const std::string& event) {
      return event.rfind("write", 0) != 0 && event.rfind("recover", 0) != 0;
    });
    EXPECT_EQ(events, c.writes);
    EXPECT_EQ(take_log_lines(), c.lines);
    EXPECT_EQ(device_.take_written().size(), c.bytes_written);
  }
}

TEST_F(AudioPipelineTest, NothingPlaysWithoutADeviceOrWholeBytesPerPeriod) {
  struct Case {
    const char* what;
    std::function<void(RecordingAudioDevice&)> set;
    Lines events;
  };
  const std::string open = opened(kSampleFormatU8, 1, kClickRate);
  // A device that did not open is not closed either. The other three are opened, found to give no
  // usable period size, and closed again before any volume, speaker or write event. Four bits per
  // frame, for example, is half a byte.
  const Case cases[] = {
      {"no device", [](RecordingAudioDevice& device) { device.set_opens(false); }, {open}},
      {"no frame bits", [](RecordingAudioDevice& device) { device.set_frame_bits(0); }, {open, "close"}},
      {"part of a byte per frame", [](RecordingAudioDevice& device) { device.set_frame_bits(4); }, {open, "close"}},
      {"no period", [](RecordingAudioDevice& device) { device.set_period_frames(0); }, {open, "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh device and pipeline for each case, so that one case's setting does not carry over to
    // the next.
    RecordingAudioDevice device;
    SpeakerTable speaker(device);
    AudioPipelineContext context{device, speaker, clock_};
    AudioPipeline pipeline(0, context);
    pipeline.load_wave_file("click.wav");
    c.set(device);
    pipeline.play();
    EXPECT_EQ(device.take_events(), c.events);
  }
}

TEST_F(AudioPipelineTest, AVolumeIsAppliedToItsDirectionsMixerOnlyWhenItChanges) {
  AudioPipeline alert(1, context_);
  AudioPipeline recording(kRecordingPipeline, context_);
  keypress_.load_wave_file("click.wav");
  alert.load_wave_file("beep.wav");
  // Takes the events as it reads them, so each check sees only the volume changes since the
  // previous one.
  const auto volumes = [this] {
    std::vector<std::string> events = device_.take_events();
    std::erase_if(events, [](const std::string& event) { return event.rfind("volume", 0) != 0; });
    return events;
  };
  keypress_.set_volume(50);
  keypress_.play();
  EXPECT_EQ(volumes(), Lines{"volume play 50"});
  keypress_.play();
  // The alert's first play sends no volume although it is another pipeline: the comparison is with
  // what the play mixer was last given, here already 50.
  alert.set_volume(50);
  alert.play();
  EXPECT_EQ(volumes(), Lines{});
  // 130 is limited to 100. The keypress play that follows must then send its 50 again, because the
  // alert has changed the mixer they share.
  alert.set_volume(130);
  alert.play();
  keypress_.play();
  EXPECT_EQ(volumes(), (Lines{"volume play 100", "volume play 50"}));
  // The capture mixer is tracked apart from the play mixer: 50 is sent here although the play side
  // already stands at 50.
  recording.set_volume(50);
  recording.start_recording("data/field-1/rec.wav", nullptr);
  recording.stop_recording(1);
  EXPECT_EQ(volumes(), Lines{"volume capture 50"});
}

TEST_F(AudioPipelineTest, AFailedStartEndsTheRunningRecordingFirst) {
  AudioPipeline recording(kRecordingPipeline, context_);
  recording.start_recording("data/field-1/second.wav", DoneResults::note);
  // Drops the events and log lines of the successful start, leaving only those of the failed one
  // to compare.
  device_.take_events();
  take_log_lines();

  recording.start_recording("data/no-such-field/third.wav", DoneResults::note);
  // The 1 belongs to second.wav, finished first, and the 0 to third.wav, whose file could not be
  // opened. The single "capture end" shows that the device was not opened for the failed start.
  EXPECT_EQ(DoneResults::take(), (std::vector<int>{1, 0}));
  EXPECT_EQ(device_.take_events(), Lines{"capture end"});
  EXPECT_EQ(take_log_lines(), Lines{"Error opening wave file data/no-such-field/third.wav for recording\n"});
  EXPECT_FALSE(recording.recording());
  // Nothing was captured, so the finished file is a header for zero bytes of sound and nothing
  // more.
  const Bytes header = wave_header({kSampleFormatS16, 1, 8000}, 16, 0);
  EXPECT_EQ(read_file_text("data/field-1/second.wav"), std::string(header.begin(), header.end()));
}

TEST_F(AudioPipelineTest, ARecordingRunningAtTheEndIsFinished) {
  device_.set_captured({5});
  {
    // The inner block destroys the pipeline while its recording still runs; the destructor has to
    // finish the file and call back with 1.
    AudioPipeline recording(kRecordingPipeline, context_);
    recording.start_recording("data/field-1/rec.wav", DoneResults::note);
  }
  EXPECT_EQ(DoneResults::take(), std::vector<int>{1});
  // The one captured sample is 16-bit mono, which adds 2 bytes after the header.
  EXPECT_EQ(read_file_text("data/field-1/rec.wav").size(), kWaveHeaderBytes + 2);
}

}  // namespace
