// The backup and restore screen (window 68) on the real main window: the
// status texts drawn from the transfer state, the backup set rows, the
// commands its tiles, lists, questions and "Cancel" publish to the
// transfer driver, read back from the event bus, and its lists before the
// real driver.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fieldmap/field_map_events.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/transfer/backup_status_texts.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "mapping/recording/field_file_monitor.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "support/heard_transfer_commands.h"
#include "support/local_zone.h"
#include "support/published_events.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

// Drives the backup and restore screen with taps and posted driver states, then compares the
// transfer commands it published. State goes in as a GuiTransferStatePacket that the next
// gui_data() tick reads; commands come out as events that a collector turns into comparable
// values. The text tests call the formatting functions directly, the screen tests make up the
// driver's replies, and the last fixture hands the published commands to real transfer jobs, whose
// states return by the same packet path. Taking the collected commands empties the collector, so a
// check sees what was sent since the previous one.
constexpr int kBackupWindow = 68;
// The serial and season are posted to the GUI in SetUp, and sent() expects them back in the
// published commands.
constexpr uint32_t kBackupSerial = 4242;
constexpr int32_t kBackupSeason = 2026;
// 2026-03-10 14:15:00 UTC.
constexpr int64_t kCheckedAt = 1773152100;

// One published command reduced to the values that the tests compare. It holds its own string, so
// it stays valid after the event is gone.
struct SentCommand {
  int32_t command = 0;
  uint32_t serial = 0;
  int32_t year = 0;
  std::string set;
  // All four values count: a command with the right number but an old season or another set name
  // is a mismatch.
  bool operator==(const SentCommand& other) const {
    return std::tie(command, serial, year, set) == std::tie(other.command, other.serial, other.year, other.set);
  }
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SentCommand;
// without it a failed comparison would print raw bytes.
void PrintTo(const SentCommand& sent, std::ostream* out) {
  *out << "{" << sent.command << ", " << sent.serial << ", " << sent.year << ", \"" << sent.set << "\"}";
}

struct CommandOfEvent {
  SentCommand operator()(veltrin::event::FieldMapTransferCommandEvent& event) const {
    return {event.command(), event.displaySerial(), event.cropYear(), event.text()};
  }
};

// The command expected from the screen; sent(13, "4242") stands for {13, 4242, 2026, "4242"}.
// Commands that name no set leave the last value empty.
SentCommand sent(int32_t command, const std::string& set = {}) { return {command, kBackupSerial, kBackupSeason, set}; }

// A driver state with the sets and the listing count left at their defaults. A check time of 0
// stands for a backup that was never checked.
FieldMapTransferState transfer(int32_t state, int64_t check_time = 0, const std::string& status = {}) {
  FieldMapTransferState out;
  out.state = state;
  out.backupCheckTime = check_time;
  out.backup_status = status;
  return out;
}

class DataBackupScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it has to be tested again here
    // before the GUI is used.
    if (IsSkipped()) return;
    // The packet is built in memory from the inbox's own allocator and handed over by the post, so
    // nothing here deletes it.
    auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    info->type = GUI_DATA_IN_SYSTEM_INFO;
    info->record.serial_number = kBackupSerial;
    info->record.planting_season = kBackupSeason;
    ThreadComm::gui_in_post(info);
    // The tick makes the GUI read the packet now, so that the serial and season are known before a
    // test opens the screen.
    gui_data()->tick();
  }
  // Posts a driver state and ticks at once, so that the screen has reacted when this returns. It
  // is static because the driver fixture's state callback uses it without an object.
  static void post_transfer(const FieldMapTransferState& state) {
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiTransferStatePacket))) GuiTransferStatePacket{};
    packet->type = GUI_DATA_IN_TRANSFER_STATE;
    packet->state = state;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // Opens the screen coming from window 64, which is where the cancel test expects to land when
  // the screen is left.
  static ConfigDataBackupScreen& shown() { return shown_from<ConfigDataBackupScreen>(64, kBackupWindow); }
  // Reads as many cells as the list has columns, so a comparison also fails on a column too many
  // or too few.
  static std::vector<std::string> row(SelectionWindow& editor, int index) {
    std::vector<std::string> cells;
    for (int column = 0; column < editor.column_count(); ++column) cells.push_back(editor.text_at(index, column));
    return cells;
  }
  // The list arrives: the driver's state once it has listed the sets that many times.
  static void list_arrives(const std::vector<BackupSetInfo>& sets, uint32_t listings) {
    FieldMapTransferState listed = transfer(0);
    listed.backupSets = sets;
    // The tests raise this count from list to list, so a new listing differs from the last one
    // even when it holds the same sets.
    listed.backupListings = listings;
    post_transfer(listed);
  }

  HeardTransferCommands heard_;

  PublishedEvents<veltrin::event::FieldMapTransferCommandEvent, CommandOfEvent> commands_{"backup screen test"};
};

// The screen before the real transfer driver, in a working folder of the
// test's own whose "./usb" stands for the drive: the commands the screen
// publishes are run to their rest, as the field-map writer runs them.
class DataBackupDriverTest : public DataBackupScreenTest {
 protected:
  // The base fixture is set up first, in the original folder; from then on relative paths such as
  // "usb" resolve inside the test's own folder.
  void SetUp() override {
    DataBackupScreenTest::SetUp();
    if (IsSkipped()) return;
    working_.emplace(folder_.path());
  }
  void TearDown() override {
    // Leaves the folder before the base cleanup and before folder_ is destroyed. After a skipped
    // SetUp the optional is empty and this does nothing.
    working_.reset();
    DataBackupScreenTest::TearDown();
  }
  // Joins the jobs to the test: states go to the screen as packets, and both kinds of popup end up
  // in notices_, where a test can read them.
  FieldMapTransferLinks links() {
    FieldMapTransferLinks links;
    links.send_state = [](const FieldMapTransferState& state) { post_transfer(state); };
    links.popup = [this](const std::string& text) { notices_.push_back(text); };
    links.restart_popup = links.popup;
    return links;
  }
  // Plays the writer's part for the commands collected so far. A command published while these run
  // waits for the next call.
  void run_commands() {
    for (const SentCommand& sent : commands_.take()) {
      veltrin::event::FieldMapTransferCommandEvent command(sent.command, sent.serial, sent.year);
      command.text() = sent.set;
      int32_t state = jobs_.start(command, monitor_);
      // A job is stepped until it reports idle or done. The limit of 100 steps keeps a job that
      // never ends from hanging the test.
      for (int steps = 0; steps < 100 && state != TRANSFER_IDLE && state != TRANSFER_DONE; ++steps) {
        state = jobs_.step(sent.serial, sent.year, {}, monitor_);
      }
    }
  }

  // Declared before working_, so that it is destroyed after it.
  TempDir folder_;
  std::optional<ScopedWorkingDir> working_;
  std::vector<std::string> notices_;
  FieldFileMonitor monitor_{[] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {}};
  // Declared last because links() hands out callbacks that write to notices_, which therefore
  // exists before the jobs and outlives them.
  FieldMapTransferJobs jobs_{links()};
};

TEST_F(DataBackupScreenTest, TheStatusLineTellsTheJobOrWhenTheBackupWasLastChecked) {
  // With the zone fixed, kCheckedAt reads 02:15 PM on whatever machine runs the test.
  ScopedLocalZone utc{"UTC"};
  struct Case {
    int32_t state;
    int64_t check_time;
    int64_t now;
    const char* line;
  };
  // A check time of 0 outweighs the state: 11 gives the plain "Status" without one and "Backup in
  // Progress" with one. When no job runs, the age decides: 86400 seconds still shows the clock
  // time, 86401 does not.
  const Case cases[] = {
      {0, 0, kCheckedAt, "Status"},
      {11, 0, kCheckedAt, "Status"},
      {10, kCheckedAt, kCheckedAt + 1800, "Backup in Progress"},
      {11, kCheckedAt, kCheckedAt + 1800, "Backup in Progress"},
      {13, kCheckedAt, kCheckedAt + 1800, "Restore in Progress"},
      {16, kCheckedAt, kCheckedAt + 1800, "Restore in Progress"},
      {0, kCheckedAt, kCheckedAt + 1800, "Status - last checked at 02:15 PM"},
      {19, kCheckedAt, kCheckedAt + 86400, "Status - last checked at 02:15 PM"},
      {0, kCheckedAt, kCheckedAt + 86401, "Status - last checked more than 24 hours ago"},
      {0, kCheckedAt, kCheckedAt + 25 * 3600, "Status - last checked more than 24 hours ago"},
      // A check time ahead of the clock is no recent check.
      {0, kCheckedAt, kCheckedAt - 5, "Status - last checked more than 24 hours ago"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.now - c.check_time);
    EXPECT_EQ(backup_status_line(transfer(c.state, c.check_time), c.now), c.line);
  }
}

TEST_F(DataBackupScreenTest, TheStatusDetailFollowsTheDriversState) {
  struct Case {
    int32_t state;
    int64_t check_time;
    const char* detail;
  };
  // States 1 to 9 in this table have fixed texts, and 10 and 14 show the driver's status even with
  // no check time. The remaining ones depend on the check time: 0 gives "Idle", 5 gives the
  // driver's status.
  const Case cases[] = {
      {1, 5, "Data Export In Progress..."},
      {6, 0, "Data Export In Progress..."},
      {7, 5, "Data Deletion In Progress..."},
      {8, 0, "Data Deletion In Progress..."},
      {9, 5, "Checking backup status..."},
      {10, 0, "3 files (1.2MB of 4.5MB) remaining"},
      {14, 5, "3 files (1.2MB of 4.5MB) remaining"},
      {0, 0, "Idle"},
      {12, 0, "Idle"},
      {19, 0, "Idle"},
      {0, 5, "3 files (1.2MB of 4.5MB) remaining"},
      {18, 5, "3 files (1.2MB of 4.5MB) remaining"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(backup_status_detail(transfer(c.state, c.check_time, "3 files (1.2MB of 4.5MB) remaining")), c.detail);
  }
}

TEST_F(DataBackupScreenTest, ABackupSetRowShowsFieldsDateAndKilobytes) {
  // In a zone ten or more hours ahead of UTC, 14:15 would already fall on March 11.
  ScopedLocalZone utc{"UTC"};
  // The second count, 3, is the one shown; the 12 before it is not. Bytes are divided by 1000 and
  // rounded: 1234567 gives 1235 and 499 gives 0. A time of 0 reads "n/a".
  EXPECT_EQ(backup_set_row({"4242", 12, 3, kCheckedAt, 1234567}),
            (std::array<std::string, 4>{"4242", "3", "03/10/2026", "1235"}));
  EXPECT_EQ(backup_set_row({"17", 0, 0, 0, 499}), (std::array<std::string, 4>{"17", "0", "n/a", "0"}));
}

TEST_F(DataBackupScreenTest, TheTilesCheckAndBackUpAndTheStatusAreaDoesNothing) {
  ConfigDataBackupScreen& screen = shown();
  EXPECT_EQ(text_in(screen.title_box()), "Backup / Restore");
  EXPECT_EQ(text_in(screen.text_box(0)), "Check Backup Status");
  EXPECT_EQ(text_in(screen.text_box(ConfigDataBackupScreen::kStatusBox)), "Status");
  EXPECT_EQ(text_in(screen.text_box(ConfigDataBackupScreen::kStatusDetailBox)), "Idle");
  // The left tile sends command 9 and the right one 10; the third tap hits the status area, so
  // exactly two commands are expected below.
  tap_rect({1, 97, 268, 126});
  tap_rect({271, 97, 268, 126});
  tap_rect({1, 353, 538, 126});
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(9), sent(10)}));
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_EQ(current_window_id(), kBackupWindow);

  // The check time of 5 is decades old, but while a job runs the line names the job and ignores
  // the age.
  post_transfer(transfer(11, 5, "2 files (1.0KB of 2.0KB) remaining"));
  EXPECT_EQ(text_in(screen.text_box(ConfigDataBackupScreen::kStatusBox)), "Backup in Progress");
  EXPECT_EQ(text_in(screen.text_box(ConfigDataBackupScreen::kStatusDetailBox)), "2 files (1.0KB of 2.0KB) remaining");
}

TEST_F(DataBackupScreenTest, ARestoreListsTheSetsAsksAndSendsTheChosenSet) {
  ConfigDataBackupScreen& screen = shown();
  SelectionWindow& editor = screen.selection_window();
  tap_rect({1, 225, 268, 126});  // "Restore Config"
  // The tap only asks the driver for its sets (command 12); the screen shows the waiting item
  // until a state with a new listing arrives.
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(12)}));
  ASSERT_EQ(editor.active_item(), ConfigDataBackupScreen::kConfigWaitItem);
  EXPECT_EQ(editor.text_at(0, 0), "Retrieving list of backups...");
  EXPECT_EQ(text_in(screen.enter_box()), "Cancel");

  list_arrives({{"17", 4, 1, 0, 2000}, {"4242", 9, 2, kCheckedAt, 1234567}}, 1);
  ASSERT_EQ(editor.active_item(), ConfigDataBackupScreen::kConfigListItem);
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(row(editor, 0), (std::vector<std::string>{"17", "1", "n/a", "2"}));
  editor.select_row(1);
  // Drops popups posted earlier, so that the next check sees the question alone.
  take_posted_popups();
  tap_enter();
  EXPECT_EQ(screen.chosen_backup_set(), "4242");
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"Restoring this configuration will restart the system and overwrite the entire "
                                      "existing configuration.\n\nAre you sure that you want to continue?"}));
  // Button 2 declines: nothing is sent and the list stays open for another choice. Button 1 below
  // sends command 13 with the chosen set and closes the list.
  screen.on_popup_answer(ConfigDataBackupScreen::kRestoreConfigQuestion, 2);
  EXPECT_TRUE(commands_.take().empty());
  EXPECT_EQ(editor.active_item(), ConfigDataBackupScreen::kConfigListItem);
  screen.on_popup_answer(ConfigDataBackupScreen::kRestoreConfigQuestion, 1);
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(13, "4242")}));
  EXPECT_EQ(editor.active_item(), 0);
  // The last posted state, 0 with no check time, would read "Idle" by itself; the box is blank
  // because a restore has just been sent.
  EXPECT_EQ(text_in(screen.text_box(ConfigDataBackupScreen::kStatusDetailBox)), "");

  // "Restore All" with no row chosen still asks; the driver refuses the
  // empty name.
  tap_rect({271, 225, 268, 126});
  list_arrives({{"17", 4, 1, 0, 2000}}, 2);
  ASSERT_EQ(editor.active_item(), ConfigDataBackupScreen::kAllListItem);
  editor.select_row(-1);
  take_posted_popups();
  tap_enter();
  ASSERT_EQ(popup_messages().size(), 1u);
  screen.on_popup_answer(ConfigDataBackupScreen::kRestoreAllQuestion, 1);
  // The 12 comes from the tap that asked for the list, the 15 from the answer; the configuration
  // restore above sent 13 instead.
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(12), sent(15, "")}));
}

TEST_F(DataBackupScreenTest, CancelStopsTheWaitOrTheRunningJobAndOtherwiseLeaves) {
  ConfigDataBackupScreen& screen = shown();
  tap_rect({271, 225, 268, 126});  // "Restore All"
  // While the screen waits for the list, the enter box cancels: it sends 17 and closes the wait
  // but does not leave the window.
  tap_enter();
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(12), sent(17)}));
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  // A list that arrives after the cancel opens nothing.
  list_arrives({{"17", 4, 1, 0, 2000}}, 3);
  EXPECT_EQ(screen.selection_window().active_item(), 0);

  // State 14 is a running job, so the same box cancels again, this time with no list open.
  post_transfer(transfer(14, 5, "1 file (1B of 1B) remaining"));
  EXPECT_EQ(text_in(screen.enter_box()), "Cancel");
  tap_enter();
  EXPECT_EQ(commands_.take(), (std::vector<SentCommand>{sent(17)}));
  EXPECT_EQ(current_window_id(), kBackupWindow);

  // With the state back at 0 there is nothing to cancel: the tap sends no command and leaves to
  // window 64.
  post_transfer(transfer(0, 5, "Restore is complete."));
  EXPECT_NE(text_in(screen.enter_box()), "Cancel");
  tap_enter();
  EXPECT_TRUE(commands_.take().empty());
  EXPECT_EQ(current_window_id(), 64);
}

TEST_F(DataBackupScreenTest, AFailedJobClosesAWaitingList) {
  ConfigDataBackupScreen& screen = shown();
  tap_rect({1, 225, 268, 126});
  ASSERT_EQ(screen.selection_window().active_item(), ConfigDataBackupScreen::kConfigWaitItem);
  // After a failure no list will follow, so the wait has to close by itself; the user stays on the
  // backup window.
  post_transfer(transfer(18, 0, "Restore error.\nData restore failed."));
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_EQ(current_window_id(), kBackupWindow);
}

TEST_F(DataBackupDriverTest, RestoreConfigListsTheSetsAgainRightAfterARestoreFailed) {
  // The folder name "4242" is what the screen later lists as the name of the set.
  const std::string set_file = "usb/VTTrelix/4242/config/config.txt";
  g_mkdir_with_parents("usb/VTTrelix/4242/config", 0777);
  write_file_text(set_file, "[Planter]\n");
  ConfigDataBackupScreen& screen = shown();
  SelectionWindow& editor = screen.selection_window();
  tap_rect({1, 225, 268, 126});  // "Restore Config"
  // Runs the list command that the tap published; the states posted on the way turn the wait into
  // the list.
  run_commands();
  ASSERT_EQ(editor.active_item(), ConfigDataBackupScreen::kConfigListItem);
  ASSERT_EQ(editor.row_count(), 1);
  editor.select_row(0);
  take_posted_popups();
  tap_enter();
  ASSERT_EQ(popup_messages().size(), 1u);
  // The drive lost the set meanwhile.
  std::filesystem::remove_all("usb/VTTrelix/4242");
  screen.on_popup_answer(ConfigDataBackupScreen::kRestoreConfigQuestion, 1);
  // The set's folder vanished after it was chosen, so the restore fails inside the real job, which
  // reports it through the popup link.
  run_commands();
  EXPECT_EQ(notices_, std::vector<std::string>{"Data restore failed."});

  // The set is back and listed again at once, within the second of the first list.
  g_mkdir_with_parents("usb/VTTrelix/4242/config", 0777);
  write_file_text(set_file, "[Planter]\n");
  tap_rect({1, 225, 268, 126});
  run_commands();
  // The new list may equal the first one in content, yet it still has to replace the wait.
  ASSERT_EQ(editor.active_item(), ConfigDataBackupScreen::kConfigListItem);
  ASSERT_EQ(editor.row_count(), 1);
  EXPECT_EQ(editor.text_at(0, 0), "4242");
}

}  // namespace
}  // namespace Gui::test
