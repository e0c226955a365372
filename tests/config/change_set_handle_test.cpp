// The change-set handle: failure marking and the kept message, what the
// manager is told, and when the commit hands the overlay over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;

using Handle = ChangeSet<CTPlanterConfig>;

// Passed to validate after a failure, it shows whether the handle still remembers that failure.
const ValidationResult kValid = ValidationResult::success();

ValidationResult refused(const char* text) { return ValidationResult::failure(text); }

TEST(ChangeSetHandleTest, AFailureIsKeptAndOnlyTheFirstReachesTheManager) {
  struct Step {
    // Takes the handle as const, since validate, fail and fail_with are all called through a const
    // handle.
    std::function<ValidationResult(const Handle&)> run;
    ValidationResult expected;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // What the manager should have been told. It stays empty where the failure came from fail or
    // fail_with, and holds just the first message where validate failed twice.
    std::vector<std::string> reported;
  };
  // The result is captured by value because the parameter is gone once the factory returns.
  const auto validate = [](ValidationResult given) { return [given](const Handle& h) { return h.validate(given); }; };
  const auto fail = [](const char* text) { return [text](const Handle& h) { return h.fail(text); }; };
  const auto fail_with = [](ValidationResult given) { return [given](const Handle& h) { return h.fail_with(given); }; };
  // The kept message and the reported one can differ: after "First." and "Second." a valid edit is
  // answered with "Second.", while the manager has heard only "First.". In the fail_with case the
  // given result says ok, yet the answer must be a failure with the same text.
  const Case cases[] = {
      {"a failed edit, then a valid one",
       {{validate(refused("Invalid row count.")), refused("Invalid row count.")},
        {validate(kValid), refused("A previous error occurred: Invalid row count.")}},
       {"Invalid row count."}},
      {"two failing edits: the second keeps its own message",
       {{validate(refused("First.")), refused("First.")},
        {validate(refused("Second.")), refused("Second.")},
        {validate(kValid), refused("A previous error occurred: Second.")}},
       {"First."}},
      {"fail on a fresh set",
       {{fail("Invalid Tessik Connector"), refused("Invalid Tessik Connector")},
        {validate(kValid), refused("A previous error occurred: Invalid Tessik Connector")}},
       {}},
      {"fail_with a valid result still fails",
       {{fail_with({true, "Kept."}), refused("Kept.")},
        {validate(kValid), refused("A previous error occurred: Kept.")}},
       {}},
      {"fail after a reported failure tells the manager nothing more",
       {{validate(refused("Reported.")), refused("Reported.")}, {fail("Not reported."), refused("Not reported.")}},
       {"Reported."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the inner block so that it outlives the handle and can be asked what the
    // release handed over.
    ScopedConfigManager manager;
    {
      const Handle change_set;
      // A real edit is needed here: an unedited set queues nothing anyway, so the empty queue
      // below would prove nothing about failure.
      change_set->mutable_planter()->set_num_rows(24);
      // The steps share one handle, so each sees the failures left by those before it.
      for (const Step& step : c.steps) {
        const ValidationResult result = step.run(change_set);
        EXPECT_EQ(result.ok, step.expected.ok);
        EXPECT_EQ(result.message, step.expected.message);
      }
      EXPECT_TRUE(change_set.failed());
    }
    EXPECT_EQ(manager->take_reported(), c.reported);
    EXPECT_TRUE(manager->take_queued().empty());  // a failed change set is dropped
  }
}

TEST(ChangeSetHandleTest, TheLastReleaseCommitsAnEditedSetOnly) {
  ScopedConfigManager manager;
  { const Handle unedited; }
  EXPECT_TRUE(manager->take_queued().empty());

  // The optional lets the first handle be released at a chosen point, before the scope ends.
  std::optional<Handle> first;
  first.emplace();
  // The copy shares the change set, so the edit made through it is the one committed later.
  Handle second = *first;
  second->mutable_planter()->set_num_rows(24);
  EXPECT_TRUE(second.validate().ok);
  first.reset();
  EXPECT_TRUE(manager->take_queued().empty());  // a copy is still held
  // Assigning a new handle gives up the last hold on the edited set and commits it. The new one is
  // unedited and is still held when the queue is read, so the single entry must come from the old
  // set.
  second = Handle();
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].ShortDebugString(), "planter { num_rows: 24 }");
  EXPECT_TRUE(manager->take_reported().empty());
}

TEST(ChangeSetHandleTest, EditsLandInTheOverlayOverTheBaseTakenAtCreation) {
  PlanterConfig current;
  current.mutable_planter()->set_num_rows(16);
  current.mutable_planter()->set_row_spacing(30.0f);
  ScopedConfigManager manager(current);
  {
    const Handle change_set;
    PlanterConfig later = current;
    later.mutable_planter()->set_row_spacing(15.0f);
    // Replaces the manager's configuration while the set is open, to show that its base does not
    // move: row spacing still reads 30, not 15.
    manager->set_config(veltrin::config::ConfigRef(std::make_shared<const PlanterConfig>(later), nullptr));
    change_set->mutable_planter()->set_num_rows(24);
    // Reads see the edit and the base the set was made over, not the later one.
    EXPECT_EQ(change_set->planter().num_rows(), 24u);
    EXPECT_FLOAT_EQ(change_set->planter().row_spacing(), 30.0f);
    EXPECT_EQ(&change_set.tree(), &*change_set);
  }
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  // Only the edited field is handed over; neither the base's spacing nor the later one is copied
  // into it.
  EXPECT_EQ(queued[0].ShortDebugString(), "planter { num_rows: 24 }");
}

}  // namespace
