// The prescription zone under a planter element and the next zone ahead of
// it along its heading, and the zone table's rates for the drives, the kDose
// products and the insecticide sections.
#pragma once

#include <cstdint>
#include <memory>

namespace veltrin::mapping {
class TileSource;
class IndexTable;
}  // namespace veltrin::mapping
namespace veltrin::planting::planter_model {
struct PlanterElementState;
}

class PrescriptionLookahead {
 public:
  void install(std::shared_ptr<veltrin::mapping::TileSource> map, std::shared_ptr<veltrin::mapping::IndexTable> table);
  void clear();
  bool loaded() const;
  // distance is -1 and the zones 0 when nothing is found; feet.
  void look_ahead(const veltrin::planting::planter_model::PlanterElementState& element, float& distance, uint32_t& zone,
                  uint32_t& next_zone);
  bool drive_zone_rate(int drive, int tank, uint32_t zone, double& rate) const;  // drive 0-5, or 6-9 for serials
  bool kdose_zone_rate(int product, uint32_t zone, float& rate) const;
  bool insecticide_zone_rate(int section, uint32_t zone, float& rate) const;
  // The raw zone-table value (for the check-strip test), or -1.
  double zone_value(uint32_t zone, int attribute) const;
};
// Feet to hundredths of a foot for an event distance: 1,000,000 when negative or not below it.
uint32_t event_distance_ft_x100(float feet);
