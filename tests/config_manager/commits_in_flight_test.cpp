// Change sets made one after the other on a thread whose configuration copy
// lags behind the manager: the later one reads the earlier commits, applied
// or still queued, and never a refused one.
#include "config/change_set/commits_in_flight.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "config/change_set/change_set.h"
#include "config/change_set/config_manager_impl.h"
#include "config/edits/rates/drive_edits.h"
#include "config_manager/config_manager.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"

namespace config_test {
namespace {

namespace vc = veltrin::config;
using Edit = vc::ChangeSet<vc::CTPlanterConfig>;
using Section = vc::PlanterConfig_VariableRate_DriveSection;

constexpr unsigned kMotor = 1;
// Upper limit for each wait on the manager. A verdict that does not arrive fails the test after 20
// seconds instead of hanging the whole run.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr char kLiquidRateRange[] = "The variable rate drive default rate must be between 0.0 and 500.0 gal/acre.";

// The rate of 5.0 lies inside the liquid range of 0.0 to 500.0, while the default of 32000 does
// not. Whether make_liquid succeeds afterwards therefore tells which of the two rates it was
// judged with.
vc::ValidationResult liquid_rate_of_five(const Edit& change) {
  return vc::set_variable_rate_drive_section_tank_default_population(change, kMotor, 0, 5.0);
}

vc::ValidationResult make_liquid(const Edit& change) {
  return vc::set_variable_rate_drive_section_state(change, kMotor, Section::VR_DRIVE_STATE_FLUID);
}

// One change set's edit result and the verdict its commit will hear.
struct Committed {
  vc::ValidationResult edit;
  std::future<vc::CommitVerdict> verdict;
};

// Nothing here commits explicitly: the change set is committed when it goes out of scope at the
// return. The edit's own result is known at once, while the verdict arrives later through the
// future.
Committed commit_edit(const std::function<vc::ValidationResult(const Edit&)>& edit) {
  // The callback can run on another thread after this function has returned, so it shares
  // ownership of the promise rather than referring to a local.
  auto heard = std::make_shared<std::promise<vc::CommitVerdict>>();
  Committed committed{vc::ValidationResult::success(), heard->get_future()};
  const Edit change;
  change.on_commit([heard](const vc::CommitVerdict& verdict) { heard->set_value(verdict); });
  committed.edit = edit(change);
  return committed;
}

// Takes the value out of the future, so each verdict can be waited for once. After a timeout the
// failure is recorded and a default verdict returned, which lets the caller run on to its own
// checks.
vc::CommitVerdict wait_for(std::future<vc::CommitVerdict>& verdict) {
  if (verdict.wait_for(kPatience) != std::future_status::ready) {
    ADD_FAILURE() << "no verdict";
    return {};
  }
  return verdict.get();
}

// Keeps the manager's thread in a store edit until released, so that the
// commits made meanwhile wait in its queue.
class ManagerHold {
 public:
  ManagerHold() {
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> running = started->get_future();
    // The lambda holds its own share of the released state, so the manager's thread can still
    // finish its wait when this object is already gone. The constructor returns once the edit is
    // running, so whatever is committed next has to queue behind it.
    vc::submit_store_edit([started, released = released_.get_future().share()] {
      started->set_value();
      released.wait();
    });
    EXPECT_EQ(running.wait_for(kPatience), std::future_status::ready);
  }
  // Frees the manager's thread even when a failed ASSERT leaves the test early.
  ~ManagerHold() { release(); }
  ManagerHold(const ManagerHold&) = delete;
  ManagerHold& operator=(const ManagerHold&) = delete;

  void release() {
    // A second set_value on the same promise would throw, and an explicit release is followed by
    // the one in the destructor.
    if (!held_) return;
    held_ = false;
    released_.set_value();
  }

 private:
  std::promise<void> released_;
  bool held_ = true;
};

class CommitsInFlightTest : public ManagerTest {
 protected:
  static std::shared_ptr<ThreadComm::DUConfigManagerImpl> manager() {
    return ThreadComm::DUConfigManagerImpl::instance();
  }

  // Factory defaults in force and as the test thread's copy, which catches
  // up with nothing later unless the test sets it.
  void start_from_defaults() {
    load_factory_defaults();
    // Must come after the load, so that the copy holds the 32000 default. The tests later rely on
    // this copy being older than what they commit.
    manager()->set_thread_config(manager()->config_in_force());
    ASSERT_EQ(motor().tank(0).default_population(), 32000.0);
  }

  // The motor in force, and its rate in the test thread's copy.
  static Section motor() { return motor_of(manager()->config_in_force()); }
  static double copy_rate() { return motor_of(manager()->thread_config()).tank(0).default_population(); }
  static Section motor_of(const vc::ConfigRef& config) {
    return config.config().variable_rate().planting_drive_section(static_cast<int>(kMotor));
  }
};

TEST_F(CommitsInFlightTest, AMotorMadeLiquidRightAfterItsRateWasCommittedIsJudgedWithThatRate) {
  for (const bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "the rate still queued" : "the rate applied");
    start_from_defaults();
    // Optional so that one body serves both rounds. In the queued round the hold lasts until the
    // second edit has been judged, and in the applied round it is never created.
    std::optional<ManagerHold> hold;
    if (queued) hold.emplace();
    Committed rate = commit_edit(liquid_rate_of_five);
    ASSERT_TRUE(rate.edit.ok) << rate.edit.message;
    // In the queued round the manager is still held, so waiting for the verdict here would just
    // run into the timeout. That verdict is collected after the hold is reset.
    if (!queued) {
      ASSERT_TRUE(wait_for(rate.verdict).ok());
    }

    Committed liquid = commit_edit(make_liquid);
    EXPECT_TRUE(liquid.edit.ok) << liquid.edit.message;
    hold.reset();
    if (queued) {
      EXPECT_TRUE(wait_for(rate.verdict).ok());
    }
    const vc::CommitVerdict verdict = wait_for(liquid.verdict);
    EXPECT_TRUE(verdict.ok()) << verdict.sentence();
    EXPECT_EQ(motor().state(), Section::VR_DRIVE_STATE_FLUID);
    EXPECT_EQ(motor().tank(0).default_population(), 5.0);
    EXPECT_EQ(copy_rate(), 32000.0);  // the thread's copy never caught up
  }
}

// The rate is refused at two different moments: while the change set is still being made, and
// later when the manager applies it. In both cases the next change set has to see 32000 again, not
// the refused 5.0.
TEST_F(CommitsInFlightTest, AfterARefusedRateTheNextChangeSetReadsTheRateInForce) {
  struct Case {
    const char* name;
    std::function<void()> refused_rate;
  };
  const Case cases[] = {
      {"refused by the change set",
       [] {
         Committed rate = commit_edit([](const Edit& change) {
           EXPECT_TRUE(liquid_rate_of_five(change).ok);
           return change.fail("Refused by the editor.");
         });
         EXPECT_FALSE(wait_for(rate.verdict).ok());
       }},
      {"refused by the manager",
       [] {
         ManagerHold hold;
         Committed rate = commit_edit(liquid_rate_of_five);
         ASSERT_TRUE(rate.edit.ok) << rate.edit.message;
         // Created after the edit has passed and before the manager is released, so the refusal
         // can come only from the manager's side. It has to stay alive until the verdict has been
         // heard.
         const RefusingCheck check;
         hold.release();
         EXPECT_EQ(wait_for(rate.verdict).sentence(), "Refused by the check.");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_from_defaults();
    c.refused_rate();
    Committed liquid = commit_edit(make_liquid);
    // 32000 is above the 500.0 limit, so this message shows that the rate in force was read. With
    // the refused 5.0 the edit would have passed.
    EXPECT_EQ(liquid.edit.message, kLiquidRateRange);
    EXPECT_FALSE(wait_for(liquid.verdict).ok());
    EXPECT_NE(motor().state(), Section::VR_DRIVE_STATE_FLUID);
    EXPECT_EQ(motor().tank(0).default_population(), 32000.0);
  }
}

TEST_F(CommitsInFlightTest, AChangeSetReadsTheThreadsCopyOnceItHoldsTheCommit) {
  start_from_defaults();
  commit([](vc::PlanterConfig& o) { o.mutable_planter()->set_num_rows(12); });
  const vc::ConfigRef in_force = manager()->config_in_force();
  ASSERT_EQ(in_force.config().planter().num_rows(), 12u);
  struct Case {
    const char* name;
    uint64_t copy_sequence;
    unsigned rows_read;
  };
  const Case cases[] = {
      {"a copy numbered before the commit: the configuration in force", in_force.sequence() - 1, 12},
      {"a copy numbered with the commit: the copy", in_force.sequence(), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy differs from the configuration in force by its 7 rows against 12, so the number
    // read tells the source. With n as the sequence in force, a copy numbered n - 1 is passed over
    // and 12 is read, while a copy numbered n is used and gives 7.
    auto marked = std::make_shared<vc::PlanterConfig>(in_force.config());
    marked->mutable_planter()->set_num_rows(7);
    manager()->set_thread_config(vc::ConfigRef(marked, in_force.dependencies(), c.copy_sequence));
    const Edit look;
    EXPECT_EQ(look->planter().num_rows(), c.rows_read);
  }
}

}  // namespace
}  // namespace config_test
