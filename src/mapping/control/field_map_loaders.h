// The maps of the selected field that drive rate and swath control, as the
// field map set loads and closes them: the prescription and the plantable
// (boundary) map.
#pragma once

#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}
namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::mapping {

class FieldMapLoaders {
 public:
  virtual ~FieldMapLoaders() = default;
  // 1 when done or nothing was to be loaded, 0 when the file could not be
  // loaded. config: the planter configuration the thread holds.
  virtual int32_t load_prescription(const protobuf::FieldConfig& field, const config::PlanterConfig& config) = 0;
  // swath_data_mode: the mode of the last planting record (4: test stand).
  virtual int32_t load_boundary(const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                                uint8_t swath_data_mode) = 0;
  virtual void reset_vr_map() = 0;
  virtual void reset_plantable_map() = 0;
};

}  // namespace veltrin::mapping
