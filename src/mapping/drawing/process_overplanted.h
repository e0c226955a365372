// Finds overplanting: the pixels of a record's strip that the planted map
// already holds are drawn into the overplanted map.
#pragma once

#include <cstdint>

#include "mapping/drawing/coverage_strip.h"

namespace veltrin::mapping {

class PlantedBlocks;
struct PlantingLocation;

class ProcessOverplanted {
 public:
  // Both blocks must outlive this and draw at one zoom.
  ProcessOverplanted(PlantedBlocks& overplanted, PlantedBlocks& planted);

  // Call before the planted blocks draw the record.
  void process(const PlantingLocation& record, int32_t correction_level);

 private:
  PlantedBlocks& overplanted_;
  PlantedBlocks& planted_;
  CoverageStripTracker strips_;
};

}  // namespace veltrin::mapping
