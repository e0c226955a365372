// The rows of the hybrid edit screen's choice list: the hybrids the current
// field's record lists for the crop (sorted by name), then the crop's
// configured hybrids that none of those stands for. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "RyzelConfig.pb.h"

namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf
namespace veltrin::config {
class PlanterConfig_Crop;
}  // namespace veltrin::config

namespace Gui {

struct HybridChoice {
  veltrin::config::RyzelHybrid hybrid;
  // Empty for a hybrid known only from the field record.
  std::string lot;
  int row = 0;
  bool from_field = false;
  // The choice stands for a configured hybrid of the crop.
  bool matched = false;
};

struct HybridChoices {
  std::vector<HybridChoice> choices;
  // The row of the hybrid planted in the slot; -1 when none is.
  int selected = -1;
};

// The field's hybrids of the crop with the same catalogue id and name as
// crop's, then crop's configured hybrids in list order: each takes the lot
// of the first unmatched field choice of the same id and name, or is
// appended when no matched choice has its id, name and lot.
HybridChoices hybrid_choices(const veltrin::protobuf::FieldConfig& field,
                             const veltrin::config::PlanterConfig_Crop& crop, int slot);

}  // namespace Gui
