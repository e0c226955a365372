#include "config/display/display_value_names.h"

#include "config/display/display_config.h"

namespace {

constexpr const char* kTileNames[kNamedTileCount] = {
    "Hidden",
    "Blank",
    "Population",
    "Singulation",
    "DownForce",
    "GoodSpacing",
    "SkipsMults",
    "SRI",
    "RideQuality",
    "AverageSpacing",
    "HexShaftError",
    "EconomicLoss",
    "Vacuum",
    "FlowReducer",
    "DownForceControl",
    "Lintrel",
    "Memo",
    "DateTime",
    "QuickStart",
    "CombinedAcres",
    "FieldAcres",
    "AcresA",
    "AcresB",
    "AcresPerHour",
    "Network",
    "SystemInfo",
    "LNLiquid",
    "LiquidStatus",
    "Meridox1",
    "Meridox2",
    "ReplayVelocity",
    "ReplayHybrids",
    "SimulatedHeadlands",
    "BoundaryRecording",
    "PlanterFlip",
    "DemoControl",
    "Gyro",
    "StreamingCoverage",
    "LiquidProduct1",
    "LiquidProduct2",
    "LiquidTankLevel1",
    "LiquidTankLevel2",
    "Insecticide",
    "TFCleanFurrow",
    "TFGoodMoisture",
    "TFOrganicMatter",
    "WeightMgmt",
    "CCSPressure",
    "Velocity",
    "GPSVelocity",
    "CalvexUltraPopulation",
    "CalvexUltraSingulation",
    "CalvexUltraLog",
    "CalvexUltraSeedReleaseIndex",
    "CalvexUltraVacuum",
    "CalvexUltraCustomerInfo",
    "CalvexUltraMeterInfo",
    "CalvexUltraSeedInfo",
    "CalvexUltraSpeed",
    "CalvexUltraTestControl",
    "CalvexUltraKRotorStatus",
    "Map",
    "DUVQuad",
    "DUVPopulation",
    "DUVSingulation",
    "DUVRideQuality",
    "DMCSRI",
    "DUVPlacement",
    "DUVDownForce",
    "DUVDownForceControl",
    "DUVVacuum",
    "DUVEconoimicLoss",
    "DUVLiveSeed",
    "DMCKDoseRateProduct1",
    "DMCKDoseRateProduct2",
    "DUVReplayStatus",
    "DUVRowFailure",
    "DUVFieldSummary",
    "DUVPassSummary",
    "DUVCalvexUltraLiveSeed",
    "DUVCalvexUltraDetailedInfo",
    "DUVCalvexUltraHistogram",
    "DUVSidedress",
    "DUVBlank",
};

}  // namespace

int display_name_index(DisplayValueNames names, std::string_view text) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == names[i]) return static_cast<int>(i);
  }
  return -1;
}

const char* display_name_at(DisplayValueNames names, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  return names[static_cast<std::size_t>(index)];
}

const char* tile_name(int tile) { return display_name_at(kTileNames, tile); }

int tile_id_by_name(std::string_view text) { return display_name_index(kTileNames, text); }
