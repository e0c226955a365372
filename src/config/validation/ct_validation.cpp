/*
 * Runs two walks over a tree of messages, both driven by the per-type tables: one gathers the
 * fields the overlay sets, with their dependents, into changed_fields, and the other checks the
 * fields found there. Gathering therefore has to come before checking. Both go down the tree
 * through the tables' function pointers, and the check reports through context.result, which stops
 * ct_validate once it is not ok.
 */
#include "config/ct/ct_message.h"
#include "config/validation/ct_validation_table.h"
#include "config/validation/validation_context.h"

namespace veltrin::config {

namespace {

// The path entry of one visit, removed on every exit.
class PathEntry {
 public:
  PathEntry(std::vector<CTMessage*>& path, CTMessage* message) : path_(path) { path_.push_back(message); }
  PathEntry(const PathEntry&) = delete;
  PathEntry& operator=(const PathEntry&) = delete;
  ~PathEntry() { path_.pop_back(); }

 private:
  std::vector<CTMessage*>& path_;
};

}  // namespace

void ct_validate(CTMessage& wrapper, const CTValidationTable& table, ValidationContext& context,
                 const ValidationPlace& place) {
  const PathEntry entry(context.path, &wrapper);
  const std::span<const CTFieldInfo> fields = table.message->fields;
  // steps[i] belongs to fields[i], so the two must keep the same order and length.
  for (std::size_t i = 0; i < fields.size() && context.result.ok; ++i) {
    const CTFieldStep& step = table.steps[i];
    if (context.changed_fields.contains(fields[i].descriptor())) {
      step.check(wrapper, context, place);
      if (!context.result.ok) break;
    }
    // The descent does not depend on changed_fields: a field inside the child can be changed while
    // the field holding the child is not.
    if (step.descend != nullptr) step.descend(wrapper, context, place);
  }
}

void ct_add_changed_field(ValidationContext& context, const CTField* field) {
  if (context.dependencies != nullptr) {
    context.dependencies->add_changed_field(field, context.changed_fields);
  } else {
    context.changed_fields.insert(field);
  }
}

void ct_collect_set_fields(CTMessage& wrapper, const CTValidationTable& table, ValidationContext& context) {
  const google::protobuf::Message* overlay = wrapper.overlay_message();
  // Without an overlay this message adds nothing and its children are not walked.
  if (overlay == nullptr) return;
  const std::span<const CTFieldInfo> fields = table.message->fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const CTFieldInfo& field = fields[i];
    const CTFieldStep& step = table.steps[i];
    if (field.repeated) {
      if (step.collect != nullptr) step.collect(wrapper, context);
    } else if (field.present(*overlay)) {
      ct_add_changed_field(context, field.descriptor());
      if (step.collect != nullptr) step.collect(wrapper, context);
    }
  }
}

}  // namespace veltrin::config
