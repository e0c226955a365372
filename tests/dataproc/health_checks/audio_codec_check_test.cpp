// The audio codec check: the "cal" register count against 15, a missing file
// as a failure with the operator's popup, the builds and displays where it
// never runs, and once per run.
#include "dataproc/health_checks/audio_codec_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

constexpr uint32_t kCodecHardwareVersion = 2;

// count "cal" lines at 40, then others that must not count.
std::string codec_registers(int count) {
  std::string text = "0:cal:r00=1a=38\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i + 1) + ":cal:r" + std::to_string(i) + "=28=40\n";
  text += "90:reg:x=28=40\n";
  return text;
}

class AudioCodecCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    reset_options_to_defaults();
    take_log_lines();
    take_gui_inbox();
  }
  // The popups posted so far.
  const std::vector<Gui::Popup>& popups() {
    for (Gui::Popup& popup : take_posted_popups()) popups_.push_back(std::move(popup));
    return popups_;
  }
  std::string write_registers(const std::string& text) {
    const std::string path = dir_.file("regs");
    std::ofstream(path) << text;
    return path;
  }

  TempDir dir_;
  std::vector<Gui::Popup> popups_;
};

TEST_F(AudioCodecCheckTest, CalLineTable) {
  struct Case {
    const char* text;
    int count;
  };
  const Case cases[] = {
      {"1:cal:a=b=40\n", 1},
      {"1:cal:a=b=40:more\n", 1},
      {"1:cal:a=b= 40\r\n", 1},
      {"1:cal:a=b=40=7", 1},
      {"1:cal:a=b=41\n1:cal:a=b=4\n1:cal:a=b=400\n", 0},
      {"1:cal:a=40\n", 0},        // one '=' only
      {"1:cal:40\n", 0},          // none
      {"1:cal\n", 0},             // two parts
      {"1: cal:a=b=40\n", 0},     // not exactly "cal"
      {"1:cal::a=b=40\n", 0},     // the third part is empty
      {"1:cal:a=b=x40\n", 0},     // no number
      {"1:cal:a=b=\n:cal:=", 0},  // nothing after '='
      {"::cal:a=b=40\n", 0},      // the second part is empty
      {"\n\n\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    EXPECT_EQ(count_default_cal_registers(in), c.count);
  }
}

TEST_F(AudioCodecCheckTest, FifteenRegistersAtFortyPassAndSixteenFail) {
  struct Case {
    int at_forty;
    bool fails;
  };
  const Case cases[] = {{0, false}, {15, false}, {16, true}, {40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at_forty);
    popups_.clear();
    AudioCodecCheck check(write_registers(codec_registers(c.at_forty)));
    check.run(kCodecHardwareVersion);
    EXPECT_TRUE(check.done());
    const std::string line =
        c.fails ? "ERROR: Audio codec check failed, " + std::to_string(c.at_forty) + " cal regs in default state"
                : "Audio codec calibration regs look ok, count = " + std::to_string(c.at_forty);
    EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{line});
    ASSERT_EQ(popups().size(), c.fails ? 1u : 0u);
  }
  const Gui::Popup& popup = popups().front();
  EXPECT_EQ(popup.message,
            "WARNING: Audio is muted and notifications will not play.  Please power off system with the Trelix power "
            "switch on the back of unit, and leave powered off for 10 seconds before powering on.");
  EXPECT_EQ(popup.buttons, (std::array<std::string, 3>{"OK", "", ""}));
}

TEST_F(AudioCodecCheckTest, AMissingFileFailsOnceAndIsNotRetried) {
  AudioCodecCheck check(dir_.file("absent"));
  check.run(kCodecHardwareVersion);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"ERROR: Audio codec check failed, 500 cal regs in default state"});
  EXPECT_EQ(popups().size(), 1u);

  write_registers(codec_registers(0));
  check.run(kCodecHardwareVersion);
  EXPECT_TRUE(take_log_line_texts().empty());
  EXPECT_EQ(popups().size(), 1u);
}

TEST_F(AudioCodecCheckTest, NeverRunsOnTheDesktopWithOmapOrOnEarlyHardware) {
  struct Case {
    const char* name;
    int x86;
    int omap;
    uint32_t hardware_version;
  };
  const Case cases[] = {
      {"x86", 1, 0, kCodecHardwareVersion}, {"omap", 0, 1, kCodecHardwareVersion}, {"version 1", 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption x86(opt::x86, c.x86);
    ScopedOption omap(opt::omap, c.omap);
    AudioCodecCheck check(dir_.file("absent"));
    check.run(c.hardware_version);
    EXPECT_FALSE(check.done());
    EXPECT_TRUE(take_log_line_texts().empty());
  }
  EXPECT_TRUE(popups().empty());

  // The hardware version learnt later lets it run.
  AudioCodecCheck check(write_registers(codec_registers(1)));
  check.run(1);
  check.run(kCodecHardwareVersion);
  EXPECT_TRUE(check.done());
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Audio codec calibration regs look ok, count = 1"});
}

TEST_F(AudioCodecCheckTest, AnUnreadableFileFails) {
  AudioCodecCheck check(dir_.path());  // a folder opens but cannot be read
  check.run(kCodecHardwareVersion);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"ERROR: Audio codec check failed, 500 cal regs in default state"});
}

}  // namespace
