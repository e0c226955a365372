// The calling thread's own commits in flight: handed to the manager and
// either not answered yet or applied in a configuration the thread's copy
// does not hold yet. A change set made on the thread reads them over the
// thread's copy, so its checks and its overlay judge the configuration as
// it will be, not the copy that lags behind.
#pragma once

#include <memory>

#include "config/change_set/commit_verdict.h"
#include "config/change_set/config_ref.h"

namespace veltrin::config {

class PlanterConfig;
class WhiteOutList;

// Notes the change as the calling thread's commit in flight and returns the
// callback to queue it with: it records the verdict, then hands it to
// on_verdict (may be empty). A refused commit is no longer in flight; an
// applied one until the thread's copy holds the configuration it made
// current (by sequence number; at once when the manager numbers none).
CommitCallback track_commit_in_flight(std::shared_ptr<const PlanterConfig> changes,
                                      std::shared_ptr<const WhiteOutList> white_outs, CommitCallback on_verdict);

// The configuration a change set made on the calling thread reads:
// ConfigRef::current() while the thread's copy holds every commit of the
// thread that the manager applied, else the manager's configuration in
// force; with the commits not answered yet laid over it in the order they
// were made, keeping its dependencies and sequence number. Commits handed
// to a manager that is no longer the registered one are forgotten.
ConfigRef current_with_commits_in_flight();

}  // namespace veltrin::config
