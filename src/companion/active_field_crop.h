// The active field and crop as the companion is told of them: the selected
// client, farm and field, the active crop's name and its hybrids, either by
// tank (kSort and wPrism drives outside the advanced hybrid mode) or by row.
#pragma once

#include "config/change_set/config_data_snapshot.h"

namespace veltrin::accessorysync::protobuf {
class ASActiveFieldCrop;
}

namespace veltrin::companion {

// The rows a hybrid may be planted on.
inline constexpr int kActiveCropRows = 54;
// The active seed hybrid slots of a crop.
inline constexpr int kActiveHybridSlots = 4;

accessorysync::protobuf::ASActiveFieldCrop active_field_crop(const ThreadComm::ConfigData& data);

}  // namespace veltrin::companion
