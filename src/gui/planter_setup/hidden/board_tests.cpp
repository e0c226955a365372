/*
 * Runs hardware checks by starting external programs through a ServiceRunner and turns their exit
 * statuses into translated messages for the screen. The wifi and MFI checks each depend on one
 * command. The camera check is a sequence: find the chip, choose the input, remove the old
 * picture, set up the video path, capture, then open a viewer.
 */
#include "gui/planter_setup/hidden/board_tests.h"

#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "gui/shared/service/service_runner.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "util/command_output.h"
#include "util/format_check.h"

namespace Gui {
namespace {

constexpr char kCapturedImage[] = "image";
constexpr char kCameraChip[] = "tvp";

// Runs the program; a time-out is logged. Its status.
int run_logged(ServiceRunner& runner, const std::vector<std::string>& argv, std::string* output = nullptr) {
  // argv must not be empty, because both log lines print its first entry.
  const int status = runner.run(argv, output);
  if (status == kCommandTimedOut) {
    debug_printf(DLOG_TS "Board test: %s ran too long and was ended\n", get_current_time_us(), argv[0].c_str());
  } else {
    debug_printf(DLOG_TS "Board test: %s ended with %d\n", get_current_time_us(), argv[0].c_str(), status);
  }
  return status;
}

// Puts the status into the translated format, so a status of 3 gives "Wifi failed 3."
std::string with_status(const char* format, int status) {
  return format_with_number(TextSpec{0, format, nullptr}, status);
}

bool write_channel(const std::string& channel_file, int channel) {
  std::FILE* file = std::fopen(channel_file.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fprintf(file, "%d\n", channel) > 0;
  // fclose comes first so that the file is closed even when the write failed. Its result counts
  // too, because buffered text may reach the file only at closing.
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::string run_mfi_test(ServiceRunner& runner) {
  const int status = run_logged(runner, {"/usr/bin/test-mfi"});
  return status == 0 ? translate("MFI test passed successfully.")
                     : with_status("MFI test FAILED with code %d.", status);
}

std::string start_wifi(ServiceRunner& runner) {
  const int status = run_logged(runner, {"/bin/systemctl", "start", "hostapd"});
  return status == 0 ? translate("Wifi started.") : with_status("Wifi failed %d.", status);
}

std::string run_camera_test(ServiceRunner& runner, int channel, const std::string& channel_file) {
  std::string topology;
  // A command that succeeds is not enough: its output must also mention the chip.
  if (run_logged(runner, {"media-ctl", "-p"}, &topology) != 0 || topology.find(kCameraChip) == std::string::npos) {
    return translate("Failed to detect camera chip");
  }
  // A picture of the other input would pass for this one: no capture then.
  if (!write_channel(channel_file, channel)) {
    debug_printf(DLOG_TS "Board test: camera channel %d could not be chosen\n", get_current_time_us(), channel);
    return translate("Failed to capture image");
  }
  // A missing file is the normal case when no picture was taken before. Any other failure is
  // logged and the test goes on.
  if (g_remove(kCapturedImage) != 0 && errno != ENOENT) {
    debug_printf(DLOG_TS "Board test: the old picture could not be deleted\n", get_current_time_us());
  }
  // The link, format and capture commands all run even if an earlier one fails, so the log holds a
  // status for each; the verdict comes after the last.
  const int linked = run_logged(
      runner, {"media-ctl", "-r", "-l",
               "\"tvp5150 3-005c\":0->\"OMAP3 ISP CCDC\":0[1], \"OMAP3 ISP CCDC\":1->\"OMAP3 ISP CCDC output\":0[1]"});
  const int formatted = run_logged(
      runner, {"media-ctl", "-f", "\"tvp5150 3-005c\":0 [UYVY2X8 720x524], \"OMAP3 ISP CCDC\":0 [UYVY2X8 720x524]"});
  const int captured = run_logged(runner, {"yavta", "-f", "UYVY", "-s", "720x524", "--capture=1",
                                           "--file=" + std::string(kCapturedImage), "/dev/video2"});
  if (linked != 0 || formatted != 0 || captured != 0) return translate("Failed to capture image");
  // The viewer stays open for the technician: it is started, not waited for.
  if (!runner.start({"yuv-viewer", kCapturedImage})) {
    debug_printf(DLOG_TS "Board test: the picture viewer could not be started\n", get_current_time_us());
  }
  return {};
}

}  // namespace Gui
