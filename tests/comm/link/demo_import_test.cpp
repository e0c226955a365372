// The demo import in a working folder of its own: the archive from the USB
// drive lands in "./simdata", a missing or hostile archive is reported, and
// the command replaces the sender's popup with the result.
#include "comm/link/demo_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comm/link/comm_commands.h"
#include "comm/link/comm_ui_link.h"
#include "packets/comm_in_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"
#include "util/command_output.h"

namespace {

namespace fs = std::filesystem;

// Writes a zip archive of (name, content) entries with python3's zipfile,
// so names that lead out of the folder can be crafted.
void write_demo_archive(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  // The archive path is argv[1]; names and contents alternate after it, so the two slices starting
  // at 2 and 3 pair them up again. The entries are marked as made on Unix, with the mode of a
  // regular file in the upper 16 bits of the attributes.
  static const char kScript[] =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "    for name, content in zip(sys.argv[2::2], sys.argv[3::2]):\n"
      "        info = zipfile.ZipInfo(name)\n"
      "        info.create_system = 3\n"
      "        info.external_attr = 0o100644 << 16\n"
      "        z.writestr(info, content)\n";
  std::vector<std::string> argv = {"python3", "-c", kScript, archive};
  for (const auto& [name, content] : entries) {
    argv.push_back(name);
    argv.push_back(content);
  }
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
  // carries on.
  ASSERT_EQ(run_command(argv), 0);
}

// Writes into a vector that belongs to the test, because the link itself is moved into
// set_comm_ui_link and the test cannot reach it afterwards.
class RecordingUiLink final : public Comm::CommUiLink {
 public:
  explicit RecordingUiLink(std::vector<std::string>& calls) : calls_(calls) {}
  void withdraw_popup(int popup_id) override { calls_.push_back("withdraw " + std::to_string(popup_id)); }
  void show_message(const std::string& text) override { calls_.push_back("show " + text); }

 private:
  std::vector<std::string>& calls_;
};

class DemoImportTest : public testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
  void TearDown() override {
    // The link is process-wide and refers to a vector local to the test, so it is taken out before
    // another test can call it.
    Comm::set_comm_ui_link(nullptr);
    take_log_lines();
  }

  TempDir dir_;
  // Must stay below dir_, whose path it needs while being built. Members are destroyed in reverse
  // order, so the working folder scope ends before the temporary folder goes.
  ScopedWorkingDir in_dir_{dir_.path()};
};

// The test makes only "usb", so finding the files under "simdata" also shows that the import
// creates that folder itself.
TEST_F(DemoImportTest, UnpacksTheArchiveFromTheUsbDriveIntoTheSimulationFolder) {
  fs::create_directories("usb");
  write_demo_archive("usb/Orvane_demofiles.zip", {{"sim_Demo.dat", "field"}, {"sim_Demo_gps.txt", "$GPGGA"}});
  std::string message;
  EXPECT_TRUE(Comm::data_comm_import_demo_files(message));
  EXPECT_EQ(message, "Demo files unzipped successfully.");
  EXPECT_EQ(read_file_text("simdata/sim_Demo.dat"), "field");
  EXPECT_EQ(read_file_text("simdata/sim_Demo_gps.txt"), "$GPGGA");
}

TEST_F(DemoImportTest, AMissingOrHostileArchiveIsReportedAndNothingLandsOutsideTheFolder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;  // empty: no archive
    std::string message;
  };
  // In the second case a harmless entry comes before the one that leads out, which shows whether
  // an archive is unpacked up to the bad entry or refused as a whole.
  const Case cases[] = {
      {"no archive", {}, "The demo zip file was not found on the USB drive."},
      {"entry leading out",
       {{"sim_a.dat", "a"}, {"../escaped.dat", "b"}},
       "Failed to unzip demo files from USB drive."},
      {"absolute entry", {{"/tmp/orvane_demo_escape.dat", "c"}}, "Failed to unzip demo files from USB drive."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the archive of the case before. The empty folder is then made again, so the
    // first case lacks just the archive and not the drive folder.
    fs::remove_all("usb");
    fs::create_directories("usb");
    if (!c.entries.empty()) write_demo_archive("usb/Orvane_demofiles.zip", c.entries);
    std::string message;
    EXPECT_FALSE(Comm::data_comm_import_demo_files(message));
    EXPECT_EQ(message, c.message);
    // Seen from "simdata", "../escaped.dat" would land here in the working folder.
    EXPECT_FALSE(fs::exists("escaped.dat"));
    // The harmless entry must be absent too: one bad name spoils the whole archive.
    EXPECT_FALSE(fs::exists("simdata/sim_a.dat"));
  }
  EXPECT_FALSE(fs::exists("/tmp/orvane_demo_escape.dat"));
}

// No archive exists in the fresh folder, so the import fails at once with a known message.
// Comparing the whole list fixes the order, with popup 12 withdrawn before the result is shown,
// and rules out further calls.
TEST_F(DemoImportTest, TheCommandWithdrawsTheSendersPopupThenShowsTheResult) {
  std::vector<std::string> calls;
  Comm::set_comm_ui_link(std::make_unique<RecordingUiLink>(calls));
  ManualClock clock;
  Comm::DataComm comm(clock);
  ThreadComm::post_comm_in(new ThreadComm::comm_in_import_sim_data(12));
  Comm::data_comm_process_commands(comm);
  EXPECT_EQ(calls, (std::vector<std::string>{"withdraw 12", "show The demo zip file was not found on the USB drive."}));
}

}  // namespace
