// Change sets: their state, validation, failure marking and commit, and
// the submission of a committed change to the manager.
#include "config/change_set/change_set.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "WhiteOuts.pb.h"
#include "config/change_set/change_tree_check.h"
#include "config/change_set/commits_in_flight.h"
#include "config/change_set/config_changes.h"
#include "config/change_set/config_manager_impl.h"
#include "config/change_set/config_ref.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {

// Holds one draft's state and turns the release of its last handle into a commit. Edits made
// through the tree land in the overlay, and validate checks them there and records a failure in
// the shared state. The destructor then either reports the kept failure or passes the overlay and
// emptied lists to submit_changes. That function answers at once when there is nothing to apply or
// no manager, and otherwise queues the change with its callback.
template <class Root>
class ChangeSetImpl {
 public:
  using Message = typename Root::Message;

  ChangeSetImpl()
      : base(current_with_commits_in_flight()),
        overlay(std::make_shared<Message>()),
        tree(&base.config(), overlay.get(), {}, {}) {}
  // A copy would commit the same overlay a second time on destruction, and its tree would still
  // point into the first object's base.
  ChangeSetImpl(const ChangeSetImpl&) = delete;
  ChangeSetImpl& operator=(const ChangeSetImpl&) = delete;

  // The commit: a change set that never failed hands its overlay and the
  // lists its edits emptied on.
  ~ChangeSetImpl() {
    if (failed) {
      if (on_commit) on_commit(CommitVerdict{ValidationResult::failure(error_text), ValidationResult::success(), true});
      return;
    }
    auto white_outs = std::make_shared<WhiteOutList>();
    tree.collect_white_outs(*white_outs);
    submit_changes(overlay, std::move(white_outs), std::move(on_commit));
  }

  // Marks the change set failed and keeps the message.
  ValidationResult fail(std::string text) {
    failed = true;
    error_text = std::move(text);
    return ValidationResult::failure(error_text);
  }

  // Members initialise in declaration order, so base and overlay must stay above tree, whose
  // constructor takes pointers to both.
  const ConfigRef base;
  const std::shared_ptr<Message> overlay;
  Root tree;
  bool failed = false;
  std::string error_text;
  CommitCallback on_commit;
};

namespace {

// Translated at its first use, then kept for the process.
const std::string& previous_error_prefix() {
  static const std::string prefix = translate("A previous error occurred: ");
  return prefix;
}

}  // namespace

template <class Root>
ChangeSet<Root>::ChangeSet() : impl_(std::make_shared<ChangeSetImpl<Root>>()) {}

template <class Root>
Root& ChangeSet<Root>::tree() const {
  return impl_->tree;
}

template <class Root>
ValidationResult ChangeSet<Root>::validate(ValidationResult result) const {
  ChangeSetImpl<Root>& set = *impl_;
  // This runs even on a set that has already failed, so a new failure replaces the kept message.
  if (result.ok) result = check_change_tree(set.tree, set.base.dependencies().get(), 0);
  if (!result.ok) {
    // Tested before fail() sets the flag below; the other way round the manager would never hear
    // of the first failure.
    if (!set.failed) {
      if (auto manager = registered_config_manager()) manager->validate(set.tree, result);
    }
    return set.fail(std::move(result.message));
  }
  // After a failure "X", a valid edit returns the prefix followed by "X". The kept text stays "X",
  // so repeated calls do not stack prefixes.
  if (set.failed) return ValidationResult::failure(previous_error_prefix() + set.error_text);
  return result;
}

template <class Root>
ValidationResult ChangeSet<Root>::fail(std::string text) const {
  return impl_->fail(std::move(text));
}

template <class Root>
ValidationResult ChangeSet<Root>::fail_with(ValidationResult result) const {
  return impl_->fail(std::move(result.message));
}

template <class Root>
bool ChangeSet<Root>::failed() const {
  return impl_->failed;
}

template <class Root>
const std::string& ChangeSet<Root>::error_text() const {
  return impl_->error_text;
}

template <class Root>
void ChangeSet<Root>::on_commit(CommitCallback callback) const {
  impl_->on_commit = std::move(callback);
}

// The member templates are defined only in this source file, so another Root type needs its own
// instantiation here to link.
template class ChangeSet<CTPlanterConfig>;

void submit_changes(std::shared_ptr<const PlanterConfig> changes, std::shared_ptr<const WhiteOutList> white_outs,
                    CommitCallback on_verdict) {
  // Captures on_verdict by reference, so it may be called only before the callback is moved into
  // the tracking call.
  const auto answer = [&on_verdict](ValidationResult commit) {
    if (on_verdict) on_verdict(CommitVerdict{std::move(commit), ValidationResult::success()});
  };
  // The null test must come first because the second operand dereferences changes.
  if (changes == nullptr || !change_has_content(make_config_changes(*changes, white_outs.get()))) {
    answer(ValidationResult::success());
    return;
  }
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  if (manager == nullptr) {
    answer(ValidationResult::failure(translate("The configuration manager is not available.")));
    return;
  }
  // Both pointers are still needed here, so they are moved only in the queue call that follows.
  CommitCallback tracked = track_commit_in_flight(changes, white_outs, std::move(on_verdict));
  manager->queue_changes(std::move(changes), std::move(white_outs), std::move(tracked));
}

}  // namespace veltrin::config
