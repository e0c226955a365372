// The calling thread's commits in flight and the base a change set reads.
#include "config/change_set/commits_in_flight.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_manager_impl.h"

namespace veltrin::config {
namespace {

constexpr uint64_t kUnanswered = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kRefused = kUnanswered - 1;
// Above every sequence number a manager gives.
constexpr uint64_t kAnySequence = kRefused - 1;

struct CommitInFlight {
  CommitInFlight(std::shared_ptr<const PlanterConfig> change, std::shared_ptr<const WhiteOutList> emptied)
      : changes(std::move(change)), white_outs(std::move(emptied)) {}

  const std::shared_ptr<const PlanterConfig> changes;
  const std::shared_ptr<const WhiteOutList> white_outs;
  // kUnanswered, kRefused, or the applied verdict's sequence number; set on
  // the thread that hears the verdict.
  std::atomic<uint64_t> verdict{kUnanswered};
};

// One thread's commits handed to `manager`: those not known to be answered,
// oldest first, and the highest sequence number its applied ones made.
struct ThreadCommits {
  std::weak_ptr<PlanterConfigManager> manager;
  std::vector<std::shared_ptr<CommitInFlight>> commits;
  uint64_t awaited = 0;

  // Forgets everything when `current` is not the manager of the commits.
  void follow(const std::shared_ptr<PlanterConfigManager>& current) {
    if (manager.lock() == current) return;
    manager = current;
    commits.clear();
    awaited = 0;
  }

  // Drops the refused commits and the applied ones numbered up to `held`,
  // noting the latter's numbers in `awaited`.
  void drop_answered(uint64_t held) {
    std::erase_if(commits, [this, held](const std::shared_ptr<CommitInFlight>& commit) {
      const uint64_t verdict = commit->verdict.load(std::memory_order_acquire);
      if (verdict == kRefused) return true;
      if (verdict == kUnanswered || verdict > held) return false;
      awaited = std::max(awaited, verdict);
      return true;
    });
  }
};

ThreadCommits& thread_commits() {
  thread_local ThreadCommits commits;
  return commits;
}

}  // namespace

CommitCallback track_commit_in_flight(std::shared_ptr<const PlanterConfig> changes,
                                      std::shared_ptr<const WhiteOutList> white_outs, CommitCallback on_verdict) {
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  if (manager == nullptr) return on_verdict;
  ThreadCommits& mine = thread_commits();
  mine.follow(manager);
  mine.drop_answered(kAnySequence);
  auto commit = std::make_shared<CommitInFlight>(std::move(changes), std::move(white_outs));
  mine.commits.push_back(commit);
  return [commit = std::move(commit), on_verdict = std::move(on_verdict)](const CommitVerdict& verdict) {
    commit->verdict.store(verdict.commit.ok ? verdict.applied_sequence : kRefused, std::memory_order_release);
    if (on_verdict) on_verdict(verdict);
  };
}

// The configuration in force is read before the verdicts: a commit applied
// after it was read is laid over it, one applied before is in it.
ConfigRef current_with_commits_in_flight() {
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  if (manager == nullptr) return ConfigRef::make_default();
  ThreadCommits& mine = thread_commits();
  mine.follow(manager);
  const ConfigRef copy = manager->thread_config();
  if (mine.commits.empty() && mine.awaited <= copy.sequence()) return copy;
  const ConfigRef in_force = manager->config_in_force();
  mine.drop_answered(in_force.sequence());
  const ConfigRef& base = mine.awaited > copy.sequence() ? in_force : copy;
  if (mine.commits.empty()) return base;
  std::shared_ptr<const PlanterConfig> laid;
  for (const std::shared_ptr<CommitInFlight>& commit : mine.commits) {
    laid = lay_changes_over(laid ? *laid : base.config(), *commit->changes, commit->white_outs.get());
  }
  return ConfigRef(std::move(laid), base.dependencies(), base.sequence());
}

}  // namespace veltrin::config
