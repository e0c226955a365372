// Change sets and their commit. A change set collects edits as an overlay of
// changed fields plus the white-outs of emptied lists; releasing its last
// reference hands them to the configuration manager, whose thread applies
// them with apply_changes. A change set that failed validation is dropped.
#pragma once

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/validation_result.h"

namespace veltrin::config {

class ChangeSet {
 public:
  static std::shared_ptr<ChangeSet> create();
  ~ChangeSet();
  ChangeSet(const ChangeSet&) = delete;
  ChangeSet& operator=(const ChangeSet&) = delete;

  PlanterConfig& overlay() { return *overlay_; }
  WhiteOutList& white_outs() { return *white_outs_; }

  // Records a failed check of this change set: the first failure is passed
  // to the manager's validate and its message kept. Returns result.ok.
  bool validate(const ValidationResult& result);
  bool failed() const { return failed_; }
  const std::string& message() const { return message_; }

 private:
  ChangeSet();

  std::shared_ptr<PlanterConfig> overlay_;
  std::shared_ptr<WhiteOutList> white_outs_;
  bool failed_ = false;
  std::string message_;
};

// Hands a change to the registered manager's queue_changes when it holds
// anything: a set field, or a white-out (emptying a list is a change too).
void submit_changes(std::shared_ptr<const PlanterConfig> changes, std::shared_ptr<const WhiteOutList> white_outs);

// Applies a change over the registered manager's current configuration:
// before_validate, validation (mode 0 edits, 1 loads), then publish_changes
// and set_config with the completed configuration. A failure changes
// nothing. white_outs may be null.
ValidationResult apply_changes(std::shared_ptr<const PlanterConfig> changes,
                               std::shared_ptr<const WhiteOutList> white_outs, int mode);

// Applies a whole configuration: laid over a freshly initialised one, which
// fills only what it lacks. A list the whole configuration holds empty
// inside a section it has stays empty; a missing section, and a missing
// crop list, take the defaults.
ValidationResult apply_full_config(std::shared_ptr<const PlanterConfig> config, int mode);

// A new configuration filled by initialise_planter_config (imperial units).
std::shared_ptr<PlanterConfig> make_initialised_config();

}  // namespace veltrin::config
