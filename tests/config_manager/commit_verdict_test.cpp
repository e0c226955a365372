// What a committed change set hears back: the manager's refusal with its
// sentence, an applied change in force, and a save that failed after it.
#include "config/change_set/commit_verdict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "config/change_set/change_set.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_manager.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
#include "util/file_utils.h"

namespace config_test {
namespace {

namespace vc = veltrin::config;
using Edit = vc::ChangeSet<vc::CTPlanterConfig>;

// The same sentence is expected in three places after a failed save: the verdict, the event log
// and the popup.
constexpr char kSaveFailed[] = "Error saving the updated configuration data.";

// Holds what the callback was told together with what it could see at that moment, so that a test
// can check the order of applying and answering.
struct Heard {
  vc::CommitVerdict verdict;
  unsigned rows_in_force = 0;  // as the callback saw them
};

// Commits an overlay written past the edit checks, as a screen's set would
// reach the manager, and waits for the verdict.
Heard commit_and_hear(const std::function<void(vc::PlanterConfig&)>& edit) {
  // A promise cannot be copied but the callback may have to be, so the callback holds it through a
  // shared pointer.
  auto heard = std::make_shared<std::promise<Heard>>();
  {
    const Edit change;
    vc::PlanterConfig overlay;
    edit(overlay);
    change->mutable_overlay().CopyFrom(overlay);
    // The overlay was replaced behind the back of the tree's setters, so the tree is rebuilt to
    // match it before the set is released.
    vc::ct_rebuild_in_place(*change);
    // The callback has to be registered before the closing brace, because the release there is
    // what commits the set.
    change.on_commit([heard](const vc::CommitVerdict& verdict) {
      heard->set_value({verdict, ThreadComm::config_in_force().config().planter().num_rows()});
    });
  }
  // Waiting starts only after the set is released; inside the braces no verdict could ever arrive.
  std::future<Heard> future = heard->get_future();
  EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  return future.get();
}

using CommitVerdictTest = ManagerTest;

// The spacing went around the edit checks, so the manager is the first to refuse it. That is why
// known_to_editor is false and the sentence has to come with the verdict.
TEST_F(CommitVerdictTest, ARefusedCommitReportsTheSentenceOfTheCheckAndChangesNothing) {
  load_factory_defaults();
  const vc::ConfigRef before = ThreadComm::config_in_force();
  const Heard heard = commit_and_hear([](vc::PlanterConfig& o) { o.mutable_planter()->set_row_spacing(1.0f); });
  EXPECT_FALSE(heard.verdict.ok());
  EXPECT_FALSE(heard.verdict.known_to_editor);
  EXPECT_EQ(heard.verdict.sentence(), "The row spacing must be between 6 and 240 in.");
  EXPECT_TRUE(heard.verdict.save.ok) << "nothing was saved, so no save failed";
  EXPECT_EQ(ThreadComm::config_in_force().shared_config(), before.shared_config());
}

TEST_F(CommitVerdictTest, AnAppliedCommitIsInForceWhenItsVerdictIsHeard) {
  load_factory_defaults();
  const Heard heard = commit_and_hear([](vc::PlanterConfig& o) { o.mutable_planter()->set_num_rows(24); });
  EXPECT_TRUE(heard.verdict.ok()) << heard.verdict.sentence();
  // The count was read inside the callback, so the change was in force before the verdict was
  // given, not just soon after.
  EXPECT_EQ(heard.rows_in_force, 24u);
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);
}

// Neither set has anything for the manager to do, so both answer while being released. The
// verdicts are declared outside the braces, which lets the callbacks write to them by reference
// and the checks read them without waiting.
TEST_F(CommitVerdictTest, AFailedSetAndAnEmptySetAnswerAtTheirRelease) {
  vc::CommitVerdict failed;
  vc::CommitVerdict empty;
  {
    const Edit change;
    change.fail("The row spacing must be between 6 and 240 in.");
    // Registering after fail() still works: the answer is given at the release, not at the
    // failure.
    change.on_commit([&failed](const vc::CommitVerdict& verdict) { failed = verdict; });
    const Edit nothing;
    nothing.on_commit([&empty](const vc::CommitVerdict& verdict) { empty = verdict; });
  }
  EXPECT_FALSE(failed.ok());
  EXPECT_TRUE(failed.known_to_editor) << "its operations returned the sentence already";
  EXPECT_EQ(failed.sentence(), "The row spacing must be between 6 and 240 in.");
  EXPECT_TRUE(empty.ok());
}

// A folder where the writer's temporary file goes makes the write fail the
// way a full or read-only card does, also for a process running as root.
TEST_F(CommitVerdictTest, AFailedSaveIsHeardReportedAndTheDiskKeepsTheLastGoodSet) {
  load_factory_defaults();
  ASSERT_TRUE(commit_and_hear([](vc::PlanterConfig& o) { o.mutable_planter()->set_num_rows(24); }).verdict.ok());
  // What the first commit left pending is worked off before the log starts, so that the events and
  // popups below belong to the failing save.
  drain_everything();
  RunningSystemEventLog log;
  make_folder("config/temporary-config.txt");

  const Heard heard = commit_and_hear([](vc::PlanterConfig& o) { o.mutable_planter()->set_num_rows(16); });
  // Applying and saving are reported separately: the change went through, the write did not, and
  // sentence() then gives the text of the save.
  EXPECT_TRUE(heard.verdict.commit.ok);
  EXPECT_FALSE(heard.verdict.save.ok);
  EXPECT_EQ(heard.verdict.sentence(), kSaveFailed);
  EXPECT_EQ(heard.rows_in_force, 16u) << "the change is in force though not on the disk";

  std::string events;
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
    events += std::to_string(event.event_code) + ":" + event.details + ";";
  }
  // The whole list of events is compared, so a second report of the same failure, or any other
  // event, would fail here.
  EXPECT_EQ(events, std::string("1:") + kSaveFailed + ";");
  int popups = 0;
  // Only popups with this sentence are counted; others in the inbox do not matter.
  for (const PostedPopup& posted : take_gui_inbox().popups) popups += posted.popup.message == kSaveFailed ? 1 : 0;
  EXPECT_EQ(popups, 1);

  // The obstacle is removed before the files are read back. They still hold the 24 rows of the
  // first commit, and the start-up load brings those back in place of the 16 that were only in
  // memory.
  std::filesystem::remove("config/temporary-config.txt");
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 24u);
  ASSERT_TRUE(ThreadComm::load_startup_config(1, 0, nullptr, 1));
  EXPECT_EQ(ThreadComm::config_in_force().config().planter().num_rows(), 24u) << "the next start loads the last good set";
}

}  // namespace
}  // namespace config_test
