// The prescription of rate control: a zone map read through a small tile
// cache and the zone table. Finds the zone under a planter element, looks
// ahead along its heading for the next zone and the distance to it, and
// answers the rate of a zone for each drive, kDose product and insecticide
// section. Within one fix, elements at the same map pixel and heading (a
// row and its kDose sections) share one walk.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "geo/map_point.h"

namespace veltrin::mapping {
class TileSource;
class TileReadCache;
class IndexTable;
}  // namespace veltrin::mapping
namespace veltrin::planting::planter_model {
struct PlanterElementState;
}

class PrescriptionLookahead {
 public:
  // While one lives, a look-ahead from the pixel and along the heading and
  // direction of an earlier one gives that one's result without walking
  // again: the look-aheads of one fix.
  class FixWalks {
   public:
    explicit FixWalks(PrescriptionLookahead& rx);
    ~FixWalks();
    FixWalks(const FixWalks&) = delete;
    FixWalks& operator=(const FixWalks&) = delete;

   private:
    PrescriptionLookahead& rx_;
  };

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

 private:
  // A rate the table holds for the zone and attribute: neither negative nor NaN.
  bool table_rate(uint32_t zone, int attribute, double& rate) const;
  bool float_rate(uint32_t zone, int attribute, float& rate) const;
  // A walk ahead from a map pixel and what it found.
  struct Walk {
    veltrin::mapping::MapPoint at;
    float heading = 0.0f;
    bool forward = true;
    uint32_t zone = 0;
    bool found = false;
    float distance = -1.0f;
    uint32_t next_zone = 0;
  };
  static constexpr int kFixWalks = 64;

  void learn_resolution(uint32_t x23, uint32_t y23);
  void aim(float heading, bool forward);
  // Walks from at in the direction aimed last.
  Walk walk(veltrin::mapping::MapPoint at, float heading, bool forward);
  // The walk of this fix from at along heading, or null.
  const Walk* shared_walk(veltrin::mapping::MapPoint at, float heading, bool forward);
  void forget_walks();

  std::shared_ptr<veltrin::mapping::TileReadCache> cache_;
  std::shared_ptr<veltrin::mapping::IndexTable> table_;
  uint32_t map_zoom_ = 20;
  bool loaded_ = false;
  bool resolution_known_ = false;
  float feet_per_pixel_ = 0.0f;
  float heading_seen_ = 0.0f;
  bool forward_seen_ = true;
  // The travel direction x 1024, counter-clockwise from east; this one
  // belongs to the heading seen (north, forward).
  int step_x_ = 0;
  int step_y_ = 1024;
  int step_count_ = 0;
  // The walks of the fix, while a FixWalks lives.
  bool sharing_walks_ = false;
  std::array<Walk, kFixWalks> walks_{};
  int walk_count_ = 0;
  int next_walk_ = 0;  // where the search for the next shared walk starts
};

// Feet to hundredths of a foot for an event distance: 1,000,000 when negative or not below it.
uint32_t event_distance_ft_x100(float feet);
