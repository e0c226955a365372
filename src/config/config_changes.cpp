// Building, applying and checking configuration changes.
#include "config/config_changes.h"

#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "WhiteOuts.pb.h"
#include "config/message_overlay.h"
#include "config/white_outs.h"

namespace veltrin::config {

PlanterConfigChanges compute_config_change(const PlanterConfig& current, const PlanterConfig& edited) {
  PlanterConfigChanges change;
  write_changes(current, edited, change.mutable_changes());
  collect_white_outs(current, edited, change.mutable_white_outs());
  return change;
}

PlanterConfig apply_config_change(const PlanterConfig& current, const PlanterConfigChanges& change) {
  PlanterConfig cleared = current;
  if (change.has_white_outs()) apply_white_outs(&cleared, change.white_outs());
  PlanterConfig result = change.changes();
  fill_from_current(cleared, &result);
  return result;
}

bool change_has_content(const PlanterConfigChanges& change) {
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  change.changes().GetReflection()->ListFields(change.changes(), &fields);
  return !fields.empty() || change.white_outs().white_out_size() > 0;
}

PlanterConfigChanges make_config_changes(const PlanterConfig& changes, const WhiteOutList* white_outs) {
  PlanterConfigChanges message;
  *message.mutable_changes() = changes;
  if (white_outs != nullptr) *message.mutable_white_outs() = *white_outs;
  return message;
}

bool serialise_config_changes(const PlanterConfigChanges& change, std::string* bytes) {
  if (!change.IsInitialized()) return false;
  std::string out;
  if (!change.SerializeToString(&out)) return false;
  *bytes = std::move(out);
  return true;
}

}  // namespace veltrin::config
