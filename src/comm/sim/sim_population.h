// The simulated modules a recorded planter had: row modules (one per row,
// plus one ahead of the rows: the head, lift or pump module), Tessik
// Connectors, Lintrel modules, the Nimbrel module and the control module,
// with the maps that route recorded rows and sections to them. With
// Lintrel modules, the connectors' rows seed through the modules' clutches
// and drives. Rebuilt from the planter configuration at each start of the
// replay; the row and control modules the planter already has keep running
// when it needs the same ones.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/firmware/firmware.h"
#include "comm/sim/lnm_sim_liquid.h"
#include "comm/sim/sim_seed_gate.h"
#include "comm/sim/sim_srm_chain.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class CpmSimPeriph;
class LnmSimPeriph;
class NbmSimPeriph;
class SimImageVersion;
class TessikConnSimPeriph;

inline constexpr int kSimMaxRows = 54;
inline constexpr int kSimLiquidProducts = 2;
inline constexpr int kSimMaxConnectors = 4;
inline constexpr int kSimMaxLintrelModules = 2;

// A connector output: connector index 0 to 3 and output 0 to 15.
struct SimConnectorOutput {
  int connector = 0;
  int output = 0;
};

class SimPopulation {
 public:
  // The connectors report tk_version, the Lintrel modules lnm_version, the
  // Nimbrel module nbm_version and the row modules srm_version; the versions
  // outlive the population. The Nimbrel module keeps its serial number in
  // the file nbm_serial_path (in memory only when empty).
  SimPopulation(SimImageVersion& tk_version, SimImageVersion& lnm_version, SimImageVersion& nbm_version,
                const FirmwareVersion& srm_version, std::string nbm_serial_path = {});
  ~SimPopulation();
  SimPopulation(const SimPopulation&) = delete;
  SimPopulation& operator=(const SimPopulation&) = delete;

  // Row modules, connectors, Lintrel modules, then the Nimbrel and control modules;
  // rum_rows flags the rows that have a row-unit module. With option
  // cxultra, the meter test stand's row module alone (build_test_stand).
  void build(const veltrin::config::PlanterConfig& config, std::span<const int32_t, kSimMaxRows> rum_rows);

  // No planter modules: the test stand's row module at address 32 with its
  // two meter drives, ready (state 4) and turning as the stand's commands
  // ask, and its standing Vellox belt.
  void build_test_stand();
  // The last build was the test stand's; a planter's records replay to none of it.
  bool test_stand() const { return test_stand_; }

  SimSrmChain& row_modules() { return row_modules_; }
  int row_module_count() const { return static_cast<int>(row_modules_.size()); }
  // Module 0 is the pump module of the liquid system.
  bool has_pump_module() const { return pump_module_; }
  // Module 0 is the Kalvorn lift module.
  bool has_lift_module() const { return lift_module_; }
  // Null when the row, the section or the module does not exist.
  SrmSimPeriph* row_module(int index);
  SrmSimPeriph* row_module_of_row(int row);
  SrmSimPeriph* row_module_of_section(int product, int section);

  int connector_count() const { return static_cast<int>(connectors_.size()); }
  TessikConnSimPeriph* connector(int index);
  // The output serving row (0-based); {0, 0} for a row without one.
  SimConnectorOutput connector_output_of_row(int row) const;

  int lintrel_count() const { return static_cast<int>(lintrel_modules_.size()); }
  LnmSimPeriph* lintrel_module(int index);
  // The fluid drive's pump the Lintrel modules drive and the connectors' flow sensors read.
  const LnmSimLiquidPump& liquid_pump() const { return liquid_pump_; }

  // Null unless the planter expects a Nimbrel module.
  NbmSimPeriph* nimbrel_module() { return nimbrel_.get(); }
  // Null unless the planter expects a control module.
  CpmSimPeriph* control_module() { return cpm_.get(); }

 private:
  void build_row_modules(const veltrin::config::PlanterConfig& config);
  void add_row_modules(const veltrin::config::PlanterConfig& config, SimSrmChain& chain);
  void build_connectors(const veltrin::config::PlanterConfig& config, std::span<const int32_t, kSimMaxRows> rum_rows);
  void build_lintrel_modules(const veltrin::config::PlanterConfig& config);
  void build_seed_gate(const veltrin::config::PlanterConfig& config);

  SimImageVersion& tk_version_;
  SimImageVersion& lnm_version_;
  SimImageVersion& nbm_version_;
  FirmwareVersion srm_version_;
  std::string nbm_serial_path_;
  SimSrmChain row_modules_;
  bool pump_module_ = false;
  bool lift_module_ = false;
  bool test_stand_ = false;
  std::array<int, kSimMaxRows> row_to_module_{};
  std::array<std::array<int, kSimMaxRows>, kSimLiquidProducts> section_to_module_{};
  std::vector<std::unique_ptr<TessikConnSimPeriph>> connectors_;
  std::array<SimConnectorOutput, kSimMaxRows> row_to_output_{};
  std::vector<std::unique_ptr<LnmSimPeriph>> lintrel_modules_;
  LnmSimLiquidPump liquid_pump_;
  SimSeedGate seed_gate_;
  std::unique_ptr<NbmSimPeriph> nimbrel_;
  std::unique_ptr<CpmSimPeriph> cpm_;
};

}  // namespace Comm
