// Copying a wrapper's stored scalar fields into its overlay, driven by the
// message's field table and its typed copies.
#include "config/ct/ct_wrapper.h"

namespace veltrin::config {

// The overlay is fetched once, at the first field to copy: each fetch walks
// up the tree.
void ct_copy_base_scalars(CTMessage& wrapper, const CTMessageTable& table, bool force) {
  const google::protobuf::Message& base = *wrapper.base_message();
  google::protobuf::Message* overlay = nullptr;
  for (const CTFieldInfo& info : table.fields) {
    if (info.copy == nullptr || (!force && !info.present(base))) continue;
    if (overlay == nullptr) {
      wrapper.mutable_message();
      overlay = wrapper.mutable_overlay_message();
    }
    if (!info.present(*overlay)) info.copy(base, *overlay);
  }
}

}  // namespace veltrin::config
