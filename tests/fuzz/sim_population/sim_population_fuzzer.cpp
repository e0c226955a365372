// The simulated population built from any planter configuration a
// simulation file's header may hold: the bytes before the last 54 are the
// configuration, the last 54 flag the rows with a row-unit module. Every
// count stays within its table and every route names a module that exists.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "PlanterConfig.pb.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Holds for a population after any build, the first or a rebuild; a broken rule aborts, which the
// fuzzer reports as a crash.
void check_population(Comm::SimPopulation& population) {
  const int modules = population.row_module_count();
  if (modules < 0 || modules > Comm::kSimMaxRows + 1) std::abort();
  if ((population.has_lift_module() || population.has_pump_module()) && modules == 0) std::abort();
  // Runs one step past both ends, so row -1 and row kSimMaxRows are asked for too; those two must
  // give a null module.
  for (int row = -1; row <= Comm::kSimMaxRows; ++row) {
    Comm::SrmSimPeriph* module = population.row_module_of_row(row);
    if (module != nullptr && (row < 0 || row >= Comm::kSimMaxRows)) std::abort();
    // Unlike the module lookup, this has no "none" answer: even the two out-of-range rows must get
    // a connector and output within bounds.
    const Comm::SimConnectorOutput output = population.connector_output_of_row(row);
    if (output.connector < 0 || output.connector >= Comm::kSimMaxConnectors) std::abort();
    if (output.output < 0 || output.output > 15) std::abort();
  }
  // Only an out-of-range product must give null; an out-of-range section just has to be survived.
  for (int product = -1; product <= Comm::kSimLiquidProducts; ++product) {
    for (int section = -1; section <= Comm::kSimMaxRows; ++section) {
      Comm::SrmSimPeriph* module = population.row_module_of_section(product, section);
      if (module != nullptr && (product < 0 || product >= Comm::kSimLiquidProducts)) std::abort();
    }
  }
  const int connectors = population.connector_count();
  if (connectors != 0 && connectors != 2 && connectors != 4) std::abort();
  const int lintrel = population.lintrel_count();
  if (lintrel < 0 || lintrel > Comm::kSimMaxLintrelModules) std::abort();
  for (int k = 0; k < lintrel; ++k) {
    // The result is dereferenced unchecked, so every index below the count must name a module.
    if (population.lintrel_module(k)->sections() > Comm::kSimMaxRows) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Also keeps the subtraction below from wrapping. With 54 flags, a 60-byte input leaves 6 bytes
  // of configuration and takes its flags from bytes 6 to 59.
  if (size < Comm::kSimMaxRows) return 0;
  const std::size_t config_size = size - Comm::kSimMaxRows;
  veltrin::config::PlanterConfig config;
  if (!config.ParseFromArray(data, static_cast<int>(config_size))) return 0;
  std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  // Flags are passed as raw bytes, so build also meets values from 2 to 255.
  for (std::size_t row = 0; row < rum_rows.size(); ++row) rum_rows[row] = data[config_size + row];

  // Made once per process and shared by all inputs, while the population is new for each.
  static Comm::SimImageVersion tk_version = Comm::tk_sim_image_version("/nonexistent");
  static Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version("/nonexistent");
  static Comm::SimImageVersion nbm_version = Comm::nbm_sim_image_version("/nonexistent");
  Comm::SimPopulation population(tk_version, lnm_version, nbm_version, Comm::FirmwareVersion{});
  population.build(config, rum_rows);
  check_population(population);
  // Rebuilds the same object from an empty configuration with the flags unchanged, so anything
  // left from the first build that breaks a bound shows up here.
  population.build(veltrin::config::PlanterConfig{}, rum_rows);
  check_population(population);
  fuzz::drain_debug_log();
  return 0;
}
