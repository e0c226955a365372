// The replay of a simulation file's records on any bytes: the first byte
// picks the simulated planter, the gateway kind and whether simulation is
// active; the rest are the records. The clock moves a second per step and
// the modules' packets are taken after each step: nothing is read out of
// bounds, no time arithmetic overflows and the replay comes to its end.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/firmware/firmware.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/nbm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/sim_replay.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "fuzz/support/fuzz_support.h"
#include "support/manual_clock.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int kSimReplayFuzzMaxSteps = 20'000;
constexpr int64_t kSimReplayFuzzStepUs = 1'000'000;

// Connectors, Lintrel modules and the Nimbrel module; row modules after a lift module with
// liquid sections; row modules after a pump module with two products; a
// custom connector layout.
PlanterConfig sim_replay_fuzz_planter(int variant) {
  PlanterConfig config;
  auto& planter = *config.mutable_planter();
  switch (variant) {
    case 0:
      config.mutable_lintrel()->add_expected(true);
      config.mutable_lintrel()->add_expected(true);
      config.mutable_nimbrel()->set_expected(true);
      break;
    case 1: {
      planter.set_drive_system(PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR);
      config.mutable_down_force()->set_lift_force_system(PlanterConfig::DownForce::LIFT_FORCE_SYSTEM_KALVORN);
      config.mutable_fertility()->set_fertility_system(PlanterConfig::Fertility::FERTILITY_SYSTEM_KDOSE_HD);
      auto& product = *config.mutable_fertility()->add_product();
      product.set_enabled(true);
      product.set_control_style(PlanterConfig::Fertility::Product::CONTROL_STYLE_KDOSE_HD);
      product.set_section_count(8);
      for (int row = 0; row < 16; ++row) product.add_row_section(row / 2);
      break;
    }
    case 2:
      planter.set_num_rows(12);
      planter.set_drive_system(PlanterConfig::Planter::DRIVE_SYSTEM_KSORT);
      config.mutable_fertility()->set_fertility_system(PlanterConfig::Fertility::FERTILITY_SYSTEM_KDOSE);
      for (int p = 0; p < 2; ++p) {
        auto& product = *config.mutable_fertility()->add_product();
        product.set_enabled(true);
        product.set_control_style(PlanterConfig::Fertility::Product::CONTROL_STYLE_KDOSE);
      }
      break;
    default:
      planter.set_type(PlanterConfig::Planter::PLANTER_TYPE_CUSTOM);
      planter.set_num_rows(24);
      for (int row = 0; row < 24; ++row) planter.add_row_tk_output(row * 3 - 4);
      break;
  }
  return config;
}

void sim_replay_fuzz_drain(Comm::SimPeriph& periph, uint64_t now_us) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  while (periph.next_packet(now_us, packet)) {
    if (!Comm::holds_incab_data(packet)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static fuzz::MemoryFile input;
  static fuzz::ScratchFolder firmware;
  input.assign(data + 1, size - 1);
  const uint8_t options = data[0];

  static Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(firmware.path());
  static Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(firmware.path());
  static Comm::SimImageVersion nbm_version = Comm::nbm_sim_image_version(firmware.path());
  const Comm::FirmwareVersion srm_version{};
  Comm::SimPopulation population(tk_version, lnm_version, nbm_version, srm_version);
  std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  for (std::size_t row = 0; row < rum_rows.size(); row += 3) rum_rows[row] = 1;
  population.build(sim_replay_fuzz_planter(options & 3), rum_rows);

  ManualClock clock(1'000'000);
  Comm::InCabSimPeriph incab;
  Comm::DugSimPeriph gateway;
  Comm::GpsSimDataSource gps(clock);
  Comm::SimReplayTargets targets{population, incab, gateway, &gps, (options & 4) != 0, (options & 8) != 0};
  Comm::SimReplay replay;
  if (!replay.open(input.path(), 0)) std::abort();

  std::array<uint8_t, 128> sentence{};
  int steps = 0;
  for (; steps < kSimReplayFuzzMaxSteps && !replay.at_end(); ++steps) {
    clock.advance_us(kSimReplayFuzzStepUs);
    const auto now = static_cast<uint64_t>(clock.monotonic_us());
    replay.step(now, targets);
    while (gps.read(sentence) > 0) {
    }
    sim_replay_fuzz_drain(incab, now);
    sim_replay_fuzz_drain(gateway, now);
    for (int i = 0; i < population.row_module_count(); ++i) sim_replay_fuzz_drain(*population.row_module(i), now);
    for (int i = 0; i < population.connector_count(); ++i) sim_replay_fuzz_drain(*population.connector(i), now);
    for (int i = 0; i < population.lintrel_count(); ++i) sim_replay_fuzz_drain(*population.lintrel_module(i), now);
    if (Comm::NbmSimPeriph* nimbrel = population.nimbrel_module()) sim_replay_fuzz_drain(*nimbrel, now);
  }
  fuzz::drain_debug_log();
  return 0;
}
