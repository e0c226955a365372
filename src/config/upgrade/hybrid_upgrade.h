// Converts the free-text seed hybrids of configurations written before
// 7.73.12 to hybrids of the Ryzel catalogue, removing those it cannot match.
#pragma once

namespace veltrin::config {

class PlanterConfig;
class PlanterConfig_Crop_SeedHybrid;
class RyzelCrop;

// Looks the hybrid's name up among the hybrids of the catalogue crop with
// the crop's id; true after giving it the first result's id, name and
// company, false (logged) when it is to be removed.
bool upgrade_hybrid(PlanterConfig_Crop_SeedHybrid* hybrid, const RyzelCrop& crop);

// removed, when given, counts the hybrids removed. With no catalogue
// registered the conversion is skipped.
void upgrade_hybrids(PlanterConfig* config, int major, int minor, int build, int* removed);

}  // namespace veltrin::config
