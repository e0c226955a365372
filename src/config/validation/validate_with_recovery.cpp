/*
 * Runs a validation callback and, outside mode 0, removes the changes that make it fail. Each
 * cycle notes the failure, drops changes until that failure goes away or turns into another, then
 * puts them back one at a time and drops again those that bring it back. Recovery holds the
 * context, the recorder and the callback and turns their wrapper pointers into places, while
 * SavedChanges keeps the dropped values of one cycle. A run overwrites the context's result, so
 * whatever is needed from a failure must be read before the next run.
 */
#include "config/validation/validate_with_recovery.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "config/ct/ct_field_value.h"
#include "config/ct/ct_message.h"
#include "config/validation/tree_field_path.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::config {
namespace {

using SavedChanges = std::map<TreeFieldPath, std::shared_ptr<CTFieldValueBase>>;

// A scalar change as text; empty for a list or a message.
std::string value_text(const std::shared_ptr<CTFieldValueBase>& value) {
  std::ostringstream text;
  if (const auto* held = field_value_cast<float>(value)) {
    text << *held;
  } else if (const auto* held_double = field_value_cast<double>(value)) {
    text << *held_double;
  } else if (const auto* held_int = field_value_cast<int>(value)) {
    text << *held_int;
  } else if (const auto* held_unsigned = field_value_cast<unsigned>(value)) {
    text << *held_unsigned;
  } else if (const auto* held_bool = field_value_cast<bool>(value)) {
    text << (*held_bool ? "true" : "false");
  } else if (const auto* held_text = field_value_cast<std::string>(value)) {
    text << '"' << *held_text << '"';
  }
  return text.str();
}

// A loaded change that stays dropped, with the refusal it caused.
void log_dropped(const TreeFieldPath& place, const std::shared_ptr<CTFieldValueBase>& value,
                 const std::string& refusal) {
  const std::string shown = value_text(value);
  debug_printf(DLOG_TS "CONFIG: the loaded %s%s%s is not used: %s\n", get_current_time_us(),
               field_path_text(place).c_str(), shown.empty() ? "" : " = ", shown.c_str(), refusal.c_str());
}

class Recovery {
 public:
  Recovery(ValidationContext& context, std::shared_ptr<CTAccessorCallback> accessor, std::function<void()> validate)
      : context_(context), accessor_(std::move(accessor)), validate_(std::move(validate)) {}

  void run() {
    // ct_validate checks nothing while the result is not ok, so a failure left from the previous
    // run has to be cleared first.
    context_.result = ValidationResult::success();
    if (!validate_) throw std::bad_function_call();
    validate_();
  }
  bool ok() const { return context_.result.ok; }

  // The place of the last run's failure.
  std::optional<TreeFieldPath> failure() {
    const std::map<const CTMessage*, std::vector<TreeStep>> found =
        locate_wrappers(*context_.root, {context_.failed_message});
    // The failed message is not in the tree, so the failure has no place to name.
    if (found.empty()) return std::nullopt;
    return TreeFieldPath{found.begin()->second, context_.failed_field};
  }
  // Two failures that both lack a place compare as the same one.
  bool same_failure(const std::optional<TreeFieldPath>& cycle_failure) { return !ok() && failure() == cycle_failure; }

  // The fields the failing check read, by place, in key order.
  std::set<TreeFieldPath> accessed_snapshot() {
    // Without a recorder the snapshot stays empty, and drop_read_changes then gives up at once.
    std::set<TreeFieldPath> snapshot;
    if (!accessor_) return snapshot;
    const std::set<FieldKey> accessed = accessor_->accessed_fields();
    std::set<const CTMessage*> wrappers;
    for (const FieldKey& key : accessed) wrappers.insert(key.message);
    const std::map<const CTMessage*, std::vector<TreeStep>> found = locate_wrappers(*context_.root, wrappers);
    for (const FieldKey& key : accessed) {
      if (const auto place = found.find(key.message); place != found.end()) {
        snapshot.insert(TreeFieldPath{place->second, key.field});
      }
    }
    return snapshot;
  }

  // Keeps the change the field holds, then clears it; a place that no longer
  // exists keeps an empty change.
  void drop_change(SavedChanges& saved, const TreeFieldPath& place) {
    CTMessage* wrapper = resolve_wrapper(*context_.root, place.steps);
    // The value must be read before the clear below removes it.
    saved[place] = wrapper != nullptr ? place.field->get(wrapper) : nullptr;
    if (wrapper != nullptr) place.field->clear(wrapper);
  }
  void restore(const TreeFieldPath& place, const std::shared_ptr<CTFieldValueBase>& value) {
    if (CTMessage* wrapper = resolve_wrapper(*context_.root, place.steps)) place.field->set(wrapper, value);
  }
  void clear(const TreeFieldPath& place) {
    if (CTMessage* wrapper = resolve_wrapper(*context_.root, place.steps)) place.field->clear(wrapper);
  }

 private:
  ValidationContext& context_;
  std::shared_ptr<CTAccessorCallback> accessor_;
  std::function<void()> validate_;
};

// Drops the read fields' changes while the cycle's failure persists; true
// when the failure went away or changed.
bool drop_read_changes(Recovery& recovery, SavedChanges& saved, const std::optional<TreeFieldPath>& cycle_failure) {
  bool dropped_any = true;
  while (dropped_any) {
    dropped_any = false;
    for (const TreeFieldPath& place : recovery.accessed_snapshot()) {
      if (saved.contains(place)) continue;
      recovery.drop_change(saved, place);
      recovery.run();
      if (!recovery.same_failure(cycle_failure)) return true;
      dropped_any = true;
    }
  }
  return false;
}

}  // namespace

void validate_with_recovery(ValidationContext& context, int mode, std::shared_ptr<CTAccessorCallback> accessor,
                            std::function<void()> validate) {
  Recovery recovery(context, std::move(accessor), std::move(validate));
  for (;;) {
    recovery.run();
    if (recovery.ok() || mode == 0) return;
    SavedChanges saved;
    // Both are taken now because the runs below replace the context's failure and message.
    const std::optional<TreeFieldPath> cycle_failure = recovery.failure();
    const std::string refusal = context.result.message;
    // A failure without a place has no change of its own to drop; the fields its check read can
    // still be tried.
    if (cycle_failure) recovery.drop_change(saved, *cycle_failure);
    recovery.run();
    // Returning here leaves the failure in the context and skips the restore loop, so this cycle's
    // changes stay dropped without a log line.
    if (recovery.same_failure(cycle_failure) && !drop_read_changes(recovery, saved, cycle_failure)) return;
    // Goes in key order, and each change is tried together with those already put back. Say F
    // fails because of G, both were dropped, and F sorts first: F returns and the failure stays
    // away, so F is kept; G returns and the failure is back, so G is cleared and logged.
    for (const auto& [place, value] : saved) {
      recovery.restore(place, value);
      recovery.run();
      // Success or a different failure keeps the change; a different failure is left to the next
      // cycle.
      if (!recovery.same_failure(cycle_failure)) continue;
      recovery.clear(place);
      log_dropped(place, value, refusal);
    }
  }
}

}  // namespace veltrin::config
