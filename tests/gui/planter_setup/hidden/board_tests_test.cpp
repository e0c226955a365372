// The board tests of the hidden logging screen through a fake service
// runner: the programs each runs, in order, and the popup text it gives.
#include "gui/planter_setup/hidden/board_tests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/shared/service/fake_service_runner.h"
#include "support/temp_dir.h"
#include "util/command_output.h"
#include "util/file_utils.h"

namespace Gui::test {
namespace {

using Argv = std::vector<std::string>;

// Each entry is one argument of the program, compared whole. The quotes inside the camera
// arguments below are therefore part of what media-ctl receives and parses, not shell quoting.
const Argv kTopology{"media-ctl", "-p"};
const Argv kCameraLinks{
    "media-ctl", "-r", "-l",
    "\"tvp5150 3-005c\":0->\"OMAP3 ISP CCDC\":0[1], \"OMAP3 ISP CCDC\":1->\"OMAP3 ISP CCDC output\":0[1]"};
// The 720x524 frame and the UYVY layout set here are the ones that kCapture asks yavta for, so the
// two must change together.
const Argv kFormats{"media-ctl", "-f",
                    "\"tvp5150 3-005c\":0 [UYVY2X8 720x524], \"OMAP3 ISP CCDC\":0 [UYVY2X8 720x524]"};
const Argv kCapture{"yavta", "-f", "UYVY", "-s", "720x524", "--capture=1", "--file=image", "/dev/video2"};

// A status of 0 is success and any other number is put into the failure text as it stands,
// negative ones included; kCommandTimedOut appears as -2. Each case has its own runner, so
// take_ran() holds just the two programs of that case, in the order of the calls.
TEST(BoardTestsTest, TheAccessoryChipAndWifiReportTheirStatus) {
  struct Case {
    int status;
    const char* mfi;
    const char* wifi;
  };
  const Case cases[] = {
      {0, "MFI test passed successfully.", "Wifi started."},
      {3, "MFI test FAILED with code 3.", "Wifi failed 3."},
      {-1, "MFI test FAILED with code -1.", "Wifi failed -1."},
      {kCommandTimedOut, "MFI test FAILED with code -2.", "Wifi failed -2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    FakeServiceRunner runner;
    runner.answer("/usr/bin/test-mfi", c.status);
    runner.answer("/bin/systemctl", c.status);
    EXPECT_EQ(run_mfi_test(runner), c.mfi);
    EXPECT_EQ(start_wifi(runner), c.wifi);
    EXPECT_EQ(runner.take_ran(), (std::vector<Argv>{{"/usr/bin/test-mfi"}, {"/bin/systemctl", "start", "hostapd"}}));
  }
}

class CameraTestTest : public ::testing::Test {
 protected:
  // The order of these members matters. The folder must exist before cwd_ enters it and before the
  // channel path is built from it. Destruction runs in reverse, so cwd_ ends while the folder is
  // still there. The working directory counts because the camera test names its picture by the
  // relative path "image".
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  FakeServiceRunner runner_;
  std::string channel_file_ = dir_.file("channel");
};

TEST_F(CameraTestTest, WithoutTheChipOnlyTheDetectionRuns) {
  // Detection needs both a status of 0 and the chip's name in the output. The first answer
  // succeeds without the name, and the second has the name but fails.
  const std::pair<int, const char*> answers[] = {{0, "omap3isp ccdc\n"}, {1, "entity tvp5150 3-005c\n"}};
  for (const auto& [status, output] : answers) {
    SCOPED_TRACE(output);
    runner_.answer("media-ctl", status, output);
    EXPECT_EQ(run_camera_test(runner_, 2, channel_file_), "Failed to detect camera chip");
    EXPECT_EQ(runner_.take_ran(), std::vector<Argv>{kTopology});
    EXPECT_TRUE(runner_.take_started().empty());
    EXPECT_FALSE(std::filesystem::exists(channel_file_));
  }
}

TEST_F(CameraTestTest, ACaptureChoosesTheChannelAndStartsTheViewer) {
  // Answers are keyed by program, so this one also serves the media-ctl calls that set the links
  // and the formats.
  runner_.answer("media-ctl", 0, "- entity 16: tvp5150 3-005c (1 pad, 1 link)\n");
  // The fake capture writes no file, so the old picture can be gone afterwards only if the camera
  // test itself deletes it. A stale picture therefore cannot be taken for a new one.
  write_file_text("image", "the last picture");
  EXPECT_EQ(run_camera_test(runner_, 2, channel_file_), "");
  EXPECT_EQ(read_file_text(channel_file_), "2\n");
  EXPECT_FALSE(std::filesystem::exists("image"));
  EXPECT_EQ(runner_.take_ran(), (std::vector<Argv>{kTopology, kCameraLinks, kFormats, kCapture}));
  EXPECT_EQ(runner_.take_started(), (std::vector<Argv>{{"yuv-viewer", "image"}}));
}

TEST_F(CameraTestTest, AFailedCaptureShowsNoPicture) {
  runner_.answer("media-ctl", 0, "tvp5150\n");
  runner_.answer("yavta", 1);
  EXPECT_EQ(run_camera_test(runner_, 0, channel_file_), "Failed to capture image");
  // The channel is already written when the capture fails, and it stays written.
  EXPECT_EQ(read_file_text(channel_file_), "0\n");
  EXPECT_EQ(runner_.take_ran(), (std::vector<Argv>{kTopology, kCameraLinks, kFormats, kCapture}));
  EXPECT_TRUE(runner_.take_started().empty());
}

TEST_F(CameraTestTest, AChannelThatCannotBeChosenIsNotCaptured) {
  runner_.answer("media-ctl", 0, "tvp5150\n");
  // The folder does not exist, so the channel file cannot be written. Just the topology query has
  // run by then, which places the channel choice after detection and before the links are set.
  EXPECT_EQ(run_camera_test(runner_, 2, dir_.file("no/such/folder/channel")), "Failed to capture image");
  EXPECT_EQ(runner_.take_ran(), std::vector<Argv>{kTopology});
  EXPECT_TRUE(runner_.take_started().empty());
}

}  // namespace
}  // namespace Gui::test
