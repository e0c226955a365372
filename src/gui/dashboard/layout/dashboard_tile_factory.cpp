// The tiles the program builds: one entry per slot that holds a tile of
// its own (slots 76, 77 and 78 share the objects of 63, 73 and 74). A
// family adds its entries here; create_buttons builds them in the table's
// order.
#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/map_tiles/dashboard_streaming_coverage.h"
#include "gui/dashboard/seeding_tiles/action_tiles.h"
#include "gui/dashboard/seeding_tiles/dashboard_economic_loss.h"
#include "gui/dashboard/seeding_tiles/dashboard_hex_shaft.h"
#include "gui/dashboard/seeding_tiles/dashboard_population.h"
#include "gui/dashboard/seeding_tiles/dashboard_population_chart.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/seeding_tiles/dashboard_summary_tiles.h"
#include "gui/dashboard/seeding_tiles/dashboard_vacuum.h"
#include "gui/dashboard/seeding_tiles/dashboard_velocity.h"
#include "gui/dashboard/seeding_tiles/field_info_tiles.h"
#include "gui/dashboard/seeding_tiles/dashboard_sidedress_duv.h"
#include "gui/dashboard/seeding_tiles/status_product_tiles.h"
#include "gui/dashboard/seeding_tiles/status_tiles.h"
#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard/system_tiles/dashboard_lintrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_duv.h"
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_status.h"
#include "gui/dashboard/system_tiles/lintrel_liquid_tiles.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra_histogram.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"

namespace Gui {

namespace {

template <typename Tile>
DashboardButton* build() {
  return new Tile();
}

// A tile class that shows what its tile id says.
template <typename Tile, uint32_t kId>
DashboardButton* build_as() {
  return new Tile(kId);
}

// A tile of one liquid product (0 or 1).
template <typename Tile, int kProduct>
DashboardButton* build_for_product() {
  return new Tile(kProduct);
}

// An empty tile that only shows its status colour.
template <uint32_t kId>
DashboardButton* build_empty() {
  return new DashboardButton(kId);
}

constexpr DashboardTileBuilder kTileBuilders[] = {
    {0, &build_empty<0>},                                      // "Hidden"
    {1, &build_empty<1>},                                      // "Blank"
    {2, &build<DashboardPopulation>},                          // population
    {3, &build<DashboardSingulation>},                         // singulation
    {4, &build<DashboardDownForce>},                           // down force
    {5, &build<DashboardSpacing>},                             // good spacing
    {6, &build<DashboardSkipsMults>},                          // skips and multiples
    {7, &build<DashboardSRI>},                                 // seed release index
    {8, &build<DashboardRideQuality>},                         // ride quality
    {9, &build<DashboardAverageSpacing>},                      // average seed spacing
    {10, &build<DashboardHexShaft>},                           // hex shaft
    {11, &build<DashboardEconomicLoss>},                       // economic loss
    {12, &build<DashboardVacuum>},                             // vacuum
    {13, &build<DashboardFlowReducerBlowerControl>},           // flow reducer and blowers
    {14, &build<DashboardNimbrel>},                            // Nimbrel
    {15, &build<DashboardLintrel>},                            // Lintrel
    {16, &build<DashboardMemo>},                               // record memo
    {17, &build<DashboardDateTime>},                           // date and time
    {18, &build<DashboardQuickStart>},                         // quick start
    {19, &build<DashboardCombinedAcres>},                      // acres A, B and field
    {20, &build_as<DashboardAcres, kFieldAcresTileId>},        // field acres
    {21, &build_as<DashboardAcres, kAcresATileId>},            // acres A
    {22, &build_as<DashboardAcres, kAcresBTileId>},            // acres B
    {23, &build<DashboardAcresPerHour>},                       // acres per hour
    {24, &build<DashboardNetwork>},                            // network
    {25, &build<DashboardSystemInfo>},                         // system information
    {26, &build<DashboardLNLiquid>},                           // Lintrel liquid
    {27, &build<DashboardLNLiquidStatus>},                     // Lintrel liquid status
    {28, &build_for_product<DashboardKDoseMeridoxStatus, 0>},  // kDose Meridox status, product 1
    {29, &build_for_product<DashboardKDoseMeridoxStatus, 1>},  // kDose Meridox status, product 2
    {30, &build<DashboardPlantingSpeed>},                      // planting speed
    {31, &build<DashboardPlantingHybrids>},                    // planting hybrids
    {32, &build<DashboardSimulatedHeadlands>},                 // simulated headlands
    {33, &build<DashboardBoundaryRecorder>},                   // boundary recorder
    {34, &build<DashboardPlanterFlip>},                        // flip the planter
    {35, &build<DashboardDemoControl>},                        // demo planting
    {36, &build<DashboardGyro>},                               // gyro
    {37, &build<DashboardStreamingCoverage>},                  // streaming coverage
    {38, &build_for_product<DashboardKDoseControl, 0>},        // kDose control, product 1
    {39, &build_for_product<DashboardKDoseControl, 1>},        // kDose control, product 2
    {40, &build_for_product<DashboardKDoseTankLevel, 0>},      // kDose tank level, product 1
    {41, &build_for_product<DashboardKDoseTankLevel, 1>},      // kDose tank level, product 2
    {42, &build<DashboardInsecticide>},                        // insecticide
    {43, &build_empty<0>},                                     // "TFCleanFurrow"
    {44, &build_empty<0>},                                     // "TFGoodMoisture"
    {45, &build_empty<0>},                                     // "TFOrganicMatter"
    {46, &build<DashboardWeightMgmt>},                         // weight management
    {47, &build<DashboardCCSPressure>},                        // CCS pressure
    {48, &build_as<DashboardVelocity, kSpeedInUseTileId>},     // speed in use
    {49, &build_as<DashboardVelocity, kGpsSpeedTileId>},       // GPS speed
    {50, &build<DashboardCalvexUltraPopulation>},              // test stand population
    {51, &build<DashboardCalvexUltraSingulation>},             // test stand singulation
    {52, &build<DashboardCalvexUltraLog>},                     // test run log
    {53, &build<DashboardCalvexUltraSRI>},                     // test stand spacing figure
    {54, &build<DashboardCalvexUltraVacuum>},                  // test stand vacuum
    {55, &build<DashboardCalvexUltraCustomerInfo>},            // customer info
    {56, &build<DashboardCalvexUltraMeterInfo>},               // meter info
    {57, &build<DashboardCalvexUltraSeedInfo>},                // seed info
    {58, &build<DashboardCalvexUltraSpeed>},                   // meter speed
    {59, &build<DashboardCalvexUltraTestControl>},             // start/stop test
    {60, &build<DashboardCalvexUltraKRotorStatus>},            // drive status
    {61, &build<DashboardMap>},                                // the map
    {62, &build<DashboardNimbrelChart>},                       // down force summary
    {63, &build<DashboardPopulationChart>},                    // population chart (also slot 76)
    {64, &build_as<DashboardDrawing, 64>},                     // singulation gauge
    {65, &build_as<DashboardDrawing, 65>},                     // ride quality gauge
    {66, &build_as<DashboardDrawing, 66>},                     // SRI gauge
    {67, &build_as<DashboardDrawing, 67>},                     // placement gauge
    {68, &build_as<DashboardDrawing, 68>},                     // down force gauge
    {69, &build_as<DashboardDrawing, 69>},                     // no gauge
    {70, &build_as<DashboardDrawing, 70>},                     // vacuum gauge
    {71, &build_as<DashboardDrawing, 71>},                     // economic loss gauge
    {72, &build<DashboardLiveSeed>},                           // live seed
    {73, &build_for_product<DashboardKDoseMeridoxDUV, 0>},     // kDose Meridox chart, product 1
    {74, &build_for_product<DashboardKDoseMeridoxDUV, 1>},     // kDose Meridox chart, product 2
    {75, &build_as<DashboardDrawing, 75>},                     // replay status
    {79, &build_as<DashboardLastPassDUV, 79>},                 // field data summary
    {80, &build_as<DashboardLastPassDUV, 80>},                 // last pass summary
    {81, &build<DashboardCalvexUltraLiveSeed>},                // test stand live seed
    {82, &build_as<DashboardDrawing, 82>},                     // live-seed finger view
    {83, &build<DashboardCalvexUltraHistogram>},               // test stand spacing histogram
    {84, &build<DashboardSidedressDUV>},                       // sidedress rate strip
    {85, &build<DashboardBlankDUV>},                           // blank strip
};

}  // namespace

std::span<const DashboardTileBuilder> dashboard_tile_builders() { return kTileBuilders; }

}  // namespace Gui
