// Building, checking and serialising configuration changes.
#include "config/change_set/config_changes.h"

#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "WhiteOuts.pb.h"

namespace veltrin::config {

bool change_has_content(const PlanterConfigChanges& change) {
  // ListFields reports set singular fields and non-empty repeated ones, so an emptied list leaves
  // no trace here and white_outs has to be asked as well.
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
  // Tested first because SerializeToString treats a missing required field as a programming error
  // in debug builds.
  if (!change.IsInitialized()) return false;
  // Serialised into a local, so a failure part-way cannot leave *bytes half written.
  std::string out;
  if (!change.SerializeToString(&out)) return false;
  *bytes = std::move(out);
  return true;
}

}  // namespace veltrin::config
