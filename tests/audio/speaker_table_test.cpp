// The speaker table: which requests switch the amplifier, and which not.
#include "audio/speaker_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "options/options.h"
#include "recording_audio_device.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Each step sends one request to the table and compares the switching it caused at once. Pipelines
// 0 to 3 are players and 4 is the recording, whose start switches the amplifier off and blocks it
// for the players.
TEST(SpeakerTableTest, SwitchesTheAmplifierByWhatNeedsIt) {
  struct Step {
    int pipeline;
    bool on;
    std::vector<std::string> switched;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<std::string> on = {"speaker on"};
  const std::vector<std::string> off = {"speaker off"};
  const std::vector<std::string> none;
  // With players 0 and 3 on, the end of 0 switches nothing and the end of 3 switches off. The end
  // of a recording does not switch on again; that takes the next play.
  const Case cases[] = {
      {"one play", {{0, true, on}, {0, false, off}}},
      {"each start switches on again", {{1, true, on}, {2, true, on}}},
      {"off only when no player is left", {{0, true, on}, {3, true, on}, {0, false, none}, {3, false, off}}},
      {"recording switches off and holds plays back",
       {{0, true, on}, {4, true, off}, {1, true, none}, {1, false, none}, {0, false, none}}},
      {"after recording the next play switches on", {{4, true, off}, {4, false, none}, {2, true, on}}},
      {"the end of a play while recording leaves it off", {{2, true, on}, {4, true, off}, {2, false, none}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new device and table for every case, since the table remembers which pipelines are on.
    RecordingAudioDevice device;
    SpeakerTable table(device);
    for (const Step& step : c.steps) {
      table.speaker_request(step.pipeline, step.on);
      EXPECT_EQ(device.take_events(), step.switched) << "pipeline " << step.pipeline << (step.on ? " on" : " off");
    }
  }
}

TEST(SpeakerTableTest, SwitchingIsLoggedOnlyWithTheSoundOption) {
  take_log_lines();
  RecordingAudioDevice device;
  SpeakerTable table(device);
  table.speaker_request(0, true);
  table.speaker_request(0, false);
  // The amplifier was switched, but without the option no line may appear.
  EXPECT_TRUE(take_log_lines().empty());

  ScopedOption sound(opt::d_sound, 1);
  table.speaker_request(0, true);
  table.speaker_request(0, false);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Speaker Enable\n", "Speaker Disable\n"}));
}

}  // namespace
