// Change sets and their commit. A change set is a private draft over the
// calling thread's configuration with the thread's own commits in flight
// (commits_in_flight.h): edits go through its change tree into an overlay,
// each edit is validated, and releasing the last handle hands the overlay
// and the lists the edits emptied to the configuration manager, whose
// thread applies them with apply_changes. A change set that failed once
// keeps failing and is dropped at release. The commit's verdict goes to the
// callback given with on_commit.
#pragma once

#include <memory>
#include <string>

#include "config/change_set/commit_verdict.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

class PlanterConfig;
class WhiteOutList;
class CTPlanterConfig;

template <class Root>
class ChangeSetImpl;

// A handle on one change set: constructing one makes a new change set,
// copies share it (the count is atomic), and the release of the last copy
// commits it. Meant for one thread; the commit runs on whichever thread
// releases last.
template <class Root>
class ChangeSet {
 public:
  ChangeSet();

  // The change tree: reads see the overlay over the base, writes land in
  // the overlay. Every access returns the same tree.
  Root& tree() const;
  Root* operator->() const { return &tree(); }
  Root& operator*() const { return tree(); }

  // Validates the change set. `result` is the caller's own verdict on its
  // edit: a failure is taken as it is, otherwise the changed fields are
  // checked. The first failure of the change set is reported to the
  // manager; every failure marks it failed and keeps its message. A valid
  // result on a change set that failed before becomes "A previous error
  // occurred: " with the kept message.
  ValidationResult validate(ValidationResult result = ValidationResult::success()) const;
  // Marks the change set failed with the text, and returns it as a failure;
  // nothing is checked and the manager is not told.
  ValidationResult fail(std::string text) const;
  // As fail, with the result's message; the result returned fails even when
  // the given one was valid.
  ValidationResult fail_with(ValidationResult result) const;

  bool failed() const;
  // The message kept by the last failure; empty while the change set holds.
  const std::string& error_text() const;

  // The callback that hears the commit's verdict once: at the release, the
  // kept failure of a failed set or success for a set with nothing in it;
  // otherwise, on the manager thread, the manager's verdict and that of the
  // save that followed. A later call replaces the callback.
  void on_commit(CommitCallback callback) const;

 private:
  std::shared_ptr<ChangeSetImpl<Root>> impl_;
};

extern template class ChangeSet<CTPlanterConfig>;

// Hands a change to the registered manager's `change` when it holds
// anything: a set field, or a white-out (emptying a list is a change too).
// The verdict goes to on_verdict (may be empty): at once when the change
// holds nothing or no manager is registered, else from the manager. A
// change handed over is the calling thread's commit in flight.
void submit_changes(std::shared_ptr<const PlanterConfig> changes, std::shared_ptr<const WhiteOutList> white_outs,
                    CommitCallback on_verdict = {});

// Applies a change over the registered manager's current configuration:
// before_validate, validation (mode 0 edits, 1 loads), then publish_changes and
// set_config with the completed configuration and the dependency list.
// A failure changes nothing. white_outs may be null.
ValidationResult apply_changes(std::shared_ptr<const PlanterConfig> changes,
                               std::shared_ptr<const WhiteOutList> white_outs, int mode);

// The configuration a change makes of `base`, nothing checked: the change
// laid over it, the white-outs' lists emptied (but for those the change
// fills anew). white_outs may be null.
std::shared_ptr<const PlanterConfig> lay_changes_over(const PlanterConfig& base, const PlanterConfig& changes,
                                                      const WhiteOutList* white_outs);

// Applies a whole configuration: laid over a freshly initialised one, which
// fills only what it lacks. A list the whole configuration holds empty
// inside a section it has stays empty; a missing section, and a missing
// crop list, take the defaults. A failure leaves the configuration in force.
ValidationResult apply_full_config(std::shared_ptr<const PlanterConfig> config, int mode);

}  // namespace veltrin::config
