// Feeds the overplanted-map tracker: for every seed sample it hands that
// tracker a copy in which a row counts as seeding only where the main
// tracker's planted map already shows the row's point as planted, so its
// strips cover exactly the ground seeded again. Where an outer row runs over
// planted ground it closes that edge of the given sample, which keeps the
// main tracker from probing beyond it.
#pragma once

#include <cstdint>
#include <memory>

namespace veltrin::mapping {

class PlantedBlocks;
struct SeedSample;

class ProcessOverplanted {
 public:
  ProcessOverplanted(std::shared_ptr<PlantedBlocks> main_tracker, std::shared_ptr<PlantedBlocks> overplant_tracker);

  // Before the main tracker takes the same sample; mode as for its update.
  // Only sets the sample's edge flags, never clears them.
  void process(SeedSample& sample, int32_t mode);

  // The planted map's pixel that counts as planted.
  static constexpr uint32_t kPlantedValue = 1;

 private:
  std::shared_ptr<PlantedBlocks> main_tracker_;
  std::shared_ptr<PlantedBlocks> overplant_tracker_;
};

}  // namespace veltrin::mapping
