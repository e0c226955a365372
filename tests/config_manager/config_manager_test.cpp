// The manager thread: requests in arrival order, synchronous loads and
// saves, each thread's own snapshot, and requests after the manager stopped.
#include "config_manager/config_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_manager_impl.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_saver.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"

namespace config_test {
namespace {

using ThreadComm::ConfigLoadSpec;
using ThreadComm::DUConfigManagerImpl;
using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

// Expected word for word in both the event log and the popup when the save that follows a store
// edit fails.
constexpr char kEditSaveFailed[] = "Error saving the updated configuration data.";

// The paths are relative to the current directory and must name the same files write_working_set()
// creates, or the load finds nothing.
ConfigLoadSpec working_set() {
  ConfigLoadSpec load_request;
  load_request.text_path = "config/config.txt";
  load_request.planter_path = "config/planter_config.dat";
  return load_request;
}

// Writes the two files working_set() points to. The folder has to exist before either file is
// written, and the planter data carries nothing but the row count, so a test can recognise the
// loaded set by that number.
void write_working_set(uint32_t num_rows) {
  make_folder("config");
  write_file_text("config/config.txt", "[Trelix Orvane Configuration]\nfile_format=1\n");
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(num_rows);
  write_file_text("config/planter_config.dat", config.SerializeAsString());
}

using ManagerThreadTest = ManagerTest;

TEST_F(ManagerThreadTest, EachThreadKeepsItsOwnSnapshotUntilItTakesAnother) {
  std::shared_ptr<DUConfigManagerImpl> manager = DUConfigManagerImpl::instance();
  // A thread that was never given one reads an empty default and keeps it.
  const ConfigRef first = manager->thread_config();
  EXPECT_EQ(first.config().crop_size(), 0);
  // Compares the held configuration itself and not its contents: the second call must hand back
  // the same one, not another empty one.
  EXPECT_EQ(manager->thread_config().shared_config(), first.shared_config());

  write_working_set(24);
  ASSERT_TRUE(ThreadComm::config_request_load(working_set()).ok);
  // The caller of a synchronous load sees the loaded configuration at once ...
  EXPECT_EQ(ConfigRef::current().config().planter().num_rows(), 24u);
  // ... another thread keeps its own snapshot until it is handed one.
  uint32_t other_rows = 0;
  // The new thread has never been given a snapshot, so it reads 16 although this thread already
  // sees 24. The join has to come before other_rows is read, because the thread writes it through
  // a reference.
  std::thread other([&] { other_rows = ConfigRef::current().config().planter().num_rows(); });
  other.join();
  EXPECT_EQ(other_rows, 16u);  // the schema default of an empty configuration
}

// Two threads post 25 changes each at the same time, one to row counts and one to row spacings.
// How the two streams interleave is left open; only the order within each stream is checked, by
// sorting the sent packets into one list per field.
TEST_F(ManagerThreadTest, ChangesFromEachThreadAreAppliedInTheOrderPosted) {
  load_factory_defaults();
  {
    // A custom planter takes every row count from 2 to 54.
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> custom;
    custom->mutable_planter()->set_make(veltrin::config::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM);
    custom->mutable_planter()->set_type(veltrin::config::PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM);
    veltrin::config::normalise_down_force_sensor_type(custom.tree());
  }
  // Requests are served in arrival order, so once this save returns the custom planter change has
  // been applied. Taking the packets then leaves the list empty for the 50 changes counted below.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  sent_packets().take();
  constexpr int kChanges = 25;
  // Change i (1 to kChanges) sets a valid row count and row spacing of its own.
  const auto rows_of = [](int i) { return static_cast<uint32_t>(i + 1); };
  // Spacings run from 6 to 30 and row counts from 2 to 26, so the row counts stay inside the
  // custom planter's range. The whole numbers are exact as floats, which lets the checks below
  // compare them for equality.
  const auto spacing_of = [](int i) { return static_cast<float>(i + 5); };
  auto post_changes = [&](bool rows) {
    for (int i = 1; i <= kChanges; ++i) {
      // Declared inside the loop so that each pass releases its own change set and posts it before
      // the next one begins. One set around the loop would post a single change.
      const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
      if (rows) {
        change->mutable_planter()->set_num_rows(rows_of(i));
      } else {
        change->mutable_planter()->set_row_spacing(spacing_of(i));
      }
    }
  };
  std::thread rows(post_changes, true);
  std::thread spacing(post_changes, false);
  rows.join();
  spacing.join();
  // Both threads are joined first, so every change is queued ahead of this save and has been
  // applied when it returns.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);

  std::vector<uint32_t> row_order;
  std::vector<float> spacing_order;
  for (const SentPacket& packet : sent_packets().take()) {
    ASSERT_EQ(packet.id, kPlanterConfigChangesId);
    veltrin::config::PlanterConfigChanges change;
    ASSERT_TRUE(change.ParseFromString(packet.bytes));
    // Field presence tells the streams apart. A packet carrying both fields would land in both
    // lists and break the counts below.
    if (change.changes().planter().has_num_rows()) row_order.push_back(change.changes().planter().num_rows());
    if (change.changes().planter().has_row_spacing()) spacing_order.push_back(change.changes().planter().row_spacing());
  }
  // The sizes are asserted before the loop indexes the lists; a lost or merged change stops the
  // test here.
  ASSERT_EQ(row_order.size(), static_cast<std::size_t>(kChanges));
  ASSERT_EQ(spacing_order.size(), static_cast<std::size_t>(kChanges));
  for (int i = 0; i < kChanges; ++i) {
    // Index 0 belongs to change 1, hence i + 1: the first row count is 2 and the last, at index
    // 24, is 26.
    EXPECT_EQ(row_order[static_cast<std::size_t>(i)], rows_of(i + 1));
    EXPECT_EQ(spacing_order[static_cast<std::size_t>(i)], spacing_of(i + 1));
  }
  const PlanterConfig saved = saved_planter_config();
  EXPECT_EQ(saved.planter().num_rows(), rows_of(kChanges));
  EXPECT_EQ(saved.planter().row_spacing(), spacing_of(kChanges));
}

TEST_F(ManagerThreadTest, AFailedLoadIsReportedAndChangesNothing) {
  write_working_set(24);
  ASSERT_TRUE(ThreadComm::config_request_load(working_set()).ok);
  ConfigLoadSpec missing;
  missing.text_path = "config/absent.txt";
  const veltrin::config::ValidationResult result = ThreadComm::config_request_load(missing);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Error loading the configuration file.");
  // The row count is still 24 from the first load, so the failed one did not replace this thread's
  // snapshot.
  EXPECT_EQ(ConfigRef::current().config().planter().num_rows(), 24u);
}

TEST_F(ManagerThreadTest, ReplacingSendsTheWholeConfigurationToTheCompanion) {
  load_factory_defaults();
  // Anything left from loading the defaults must be gone, because exactly one packet is expected
  // after the replacement.
  drain_everything();
  auto whole = std::make_shared<PlanterConfig>();
  whole->mutable_planter()->set_num_rows(31);
  DUConfigManagerImpl::instance()->replace(whole);
  ASSERT_TRUE(ThreadComm::config_request_save().ok);

  const std::vector<SentPacket> packets = sent_packets().take();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].id, kPlanterConfigId);
  PlanterConfig sent;
  ASSERT_TRUE(sent.ParseFromString(packets[0].bytes));
  EXPECT_EQ(sent.planter().num_rows(), 31u);
  EXPECT_EQ(sent.crop_size(), 2);  // completed from the defaults
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 31u);
}

TEST_F(ManagerThreadTest, RequestsAfterStopFailAtOnce) {
  load_factory_defaults();
  drain_everything();
  DUConfigManagerImpl::stop();
  // Synchronous requests return a failure instead of waiting for ever.
  auto save = std::async(std::launch::async, [] { return ThreadComm::config_request_save(); });
  const veltrin::config::ValidationResult saved = save.get();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.message, "The configuration manager is not available.");
  EXPECT_FALSE(ThreadComm::config_request_load(working_set()).ok);
  // A released change set is logged as not applied; nothing is left queued.
  {
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change;
    change->mutable_planter()->set_num_rows(3);
  }
  EXPECT_TRUE(sent_packets().take().empty());
}

TEST_F(ManagerThreadTest, AClientFarmFieldEditRunsOnTheManagerThreadAndIsSaved) {
  load_factory_defaults();
  // With the old file gone, its presence later proves that a new save was made.
  std::filesystem::remove("config/planter_config.dat");
  std::promise<std::thread::id> ran_on;
  std::future<std::thread::id> edit_thread = ran_on.get_future();
  // The edit reports its thread through the promise, which it holds by reference, so the test
  // waits on the future before going on.
  veltrin::config::submit_store_edit([&ran_on] { ran_on.set_value(std::this_thread::get_id()); });
  ASSERT_EQ(edit_thread.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(edit_thread.get(), std::this_thread::get_id());
  // The manager saves once the edit has run.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The promise is set inside the edit, before the save, so the file may not exist yet. The loop
  // ends on the file or after ten seconds, and the check after it decides.
  while (!std::filesystem::exists("config/planter_config.dat") && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::yield();
  }
  EXPECT_TRUE(std::filesystem::exists("config/planter_config.dat"));
}

TEST_F(ManagerThreadTest, ASaveAClientFarmFieldEditAsksForSucceedsAndIsMadeAfterTheEdit) {
  load_factory_defaults();
  std::filesystem::remove("config/planter_config.dat");
  std::promise<bool> saved_in_edit;
  std::future<bool> edit_result = saved_in_edit.get_future();
  veltrin::config::submit_store_edit([&saved_in_edit] {
    ThreadComm::ConfigSaver saver;
    // Passes out what save() returned while the edit was still running. It must be true even
    // though the file is written only afterwards.
    saved_in_edit.set_value(saver.save());
  });
  ASSERT_EQ(edit_result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(edit_result.get()) << "the manager saves after the edit";
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists("config/planter_config.dat") && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::yield();
  }
  EXPECT_TRUE(std::filesystem::exists("config/planter_config.dat"));
}

// As a selection made on the field screen: the store defers its
// announcement to the save the edit asks for.
TEST_F(ManagerThreadTest, ASelectionAClientFarmFieldEditDefersIsAnnouncedOnceAfterTheEditsSave) {
  load_factory_defaults();
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  // Counted after a completed save, so an announcement still pending from the defaults cannot be
  // mistaken for the edit's.
  const int before = store_.selections_published();
  veltrin::config::submit_store_edit([] {
    ThreadComm::ConfigSaver::request_publish();
    ThreadComm::ConfigSaver saver;
    saver.save();
  });
  // Served after the edit and its save.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  // Two saves have run since the count was taken, the edit's and the one requested here, yet the
  // count may rise by only one. The further save below must not repeat the announcement.
  EXPECT_EQ(store_.selections_published(), before + 1);
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_EQ(store_.selections_published(), before + 1);
}

// A folder where the writer's temporary file goes makes the write fail.
TEST_F(ManagerThreadTest, AFailedSaveAfterAClientFarmFieldEditIsLoggedAndShown) {
  load_factory_defaults();
  drain_everything();
  RunningSystemEventLog log;
  make_folder("config/temporary-config.txt");
  // The edit ignores the result of save(), so the log and the popup are where the failure shows.
  veltrin::config::submit_store_edit([] {
    ThreadComm::ConfigSaver saver;
    saver.save();
  });
  // Served after the edit and its save.
  EXPECT_FALSE(ThreadComm::config_request_save().ok);
  std::string events;
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) events += event.details + ";";
  // Each event ends in a semicolon, so a second event or none at all makes the strings differ.
  EXPECT_EQ(events, std::string(kEditSaveFailed) + ";");
  std::vector<std::string> popups;
  for (const PostedPopup& posted : take_gui_inbox().popups) popups.push_back(posted.popup.message);
  EXPECT_EQ(popups, std::vector<std::string>{kEditSaveFailed});
  // Removes the blocking folder so that later saves in this directory can write their temporary
  // file again.
  std::filesystem::remove("config/temporary-config.txt");
}

TEST_F(ManagerThreadTest, ASynchronousRequestOnTheManagerThreadIsRefusedNotDeadlocked) {
  load_factory_defaults();
  veltrin::config::ValidationResult inner;
  // The callback makes a synchronous request while the outer save is being served. Waiting there
  // would mean the manager thread waiting for itself, so the inner request must come back refused
  // while the outer one still succeeds.
  store_.on_selected_field([&] { inner = ThreadComm::config_request_save(); });
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_FALSE(inner.ok);
}

}  // namespace
}  // namespace config_test
