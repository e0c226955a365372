// What a row module (SRM) is told about the planter it sits on: the planter
// row it serves, where that row is wired, its equipment, the payloads of its
// eleven configuration messages and the section data of the two liquid
// products. compute_srm_setup is pure: it starts from the previous result,
// so fields no rule writes keep their previous value, and marks each payload
// it writes (the device then compares and sends what changed).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "config/planter/planter_row_map.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {
struct ModuleRowMap;
}  // namespace ThreadComm

namespace Comm {

inline constexpr int kSrmPlanterRows = 54;
inline constexpr int kSrmLiquidProducts = 2;
inline constexpr double kSquareFeetPerAcre = 43560.0;

template <std::size_t N>
struct SrmPayload {
  std::array<uint8_t, N> bytes{};
  bool written = false;  // some field was written by the last computation
  bool enabled = false;  // the slot may send
};

struct SrmEquipment {
  bool second_meter_drive = false;
  bool insecticide_drive = false;
  bool liquid_pumps = false;
  bool kalvorn_down_force = false;
};

// One liquid product's sections, as the pump targets need them.
struct SrmLiquidSections {
  std::array<int32_t, kSrmPlanterRows> row_section;  // -1: the row has no section
  std::array<float, kSrmPlanterRows> weight{};
  int32_t section_count = 0;
  float row_width = 0.0f;    // feet
  float pump_factor = 0.0f;  // acres per foot of travel served by this module's pump

  SrmLiquidSections() { row_section.fill(-1); }
};

struct SrmPlanterSetup {
  int32_t row = -1;  // the planter row this module serves
  int32_t front_row = -1;
  int32_t rear_row = -1;
  int32_t num_rows = 0;
  SrmEquipment equipment;
  veltrin::config::RowOutputMap row_outputs{};

  SrmPayload<10> general;                                // PGN 170
  SrmPayload<8> kalvorn_port;                            // PGN 175
  SrmPayload<38> krotor;                                 // PGN 169
  SrmPayload<2> seed_sensor;                             // PGN 171
  SrmPayload<8> ravelt;                                  // PGN 173
  SrmPayload<2> ravelt_sensor;                           // PGN 201
  SrmPayload<12> firmer;                                 // PGN 215
  std::array<SrmPayload<34>, kSrmLiquidProducts> kdose;  // PGN 153, one per pump
  SrmPayload<8> retrovel;                                // PGN 71
  SrmPayload<6> wprism;                                  // PGN 51

  std::array<SrmLiquidSections, kSrmLiquidProducts> liquid;
};

// The setup of module `index` (0 to 54) for `config`; `previous` is this
// module's last result (a default one the first time).
SrmPlanterSetup compute_srm_setup(const veltrin::config::PlanterConfig& config, int index,
                                  const ThreadComm::ModuleRowMap& row_map, const SrmPlanterSetup& previous);

// Which connector output each planter row uses: the planter's own map for a
// custom planter, else the smallest built-in record covering its rows (the
// last record, with a log line, when none does). Rows at and beyond the
// planter's row count are (0, 0).
veltrin::config::RowOutputMap planter_row_outputs(const veltrin::config::PlanterConfig& config);

}  // namespace Comm
