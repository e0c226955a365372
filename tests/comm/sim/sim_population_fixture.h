// Test helpers for the simulated population: a population over connector
// and Lintrel images in a temporary folder, planter configurations, and
// what the built modules report, read from the packets they send.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/firmware/image_layout.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/bit_unpack.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_population.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace sim_population_test {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;
using veltrin::config::PlanterConfig;
using SimPopulationPlanter = veltrin::config::PlanterConfig_Planter;
using SimPopulationSeed = veltrin::config::PlanterConfig_PlanterSensors_Seed;
using SimPopulationDownForce = veltrin::config::PlanterConfig_DownForce;
using SimPopulationFertility = veltrin::config::PlanterConfig_Fertility;
using SimPopulationProduct = veltrin::config::PlanterConfig_Fertility_Product;
using SimPopulationSwath = veltrin::config::PlanterConfig_SwathControl;
using SimPopulationRum = std::array<int32_t, Comm::kSimMaxRows>;

// Both row module keys go out through display_message, addressed to one module. The connector
// reset below is put into a packet id by sim_population_channel_kinds instead.
inline constexpr uint32_t kSimPopulationBootKey = 0xE5;
inline constexpr uint32_t kSimPopulationDeviceResetKey = 0xBE;
inline constexpr uint16_t kSimPopulationTkReset = 0x01;
// Drive flag bits of the drive detection answer, liquid bits of the liquid one.
inline constexpr uint8_t kSimPopulationFirstDrive = 0x10;
inline constexpr uint8_t kSimPopulationSecondDrive = 0x20;
// This is a bit of the drive byte, not the liquid one. With both drives, a row module answers 0x10
// | 0x20 | 0x80 = 0xB0.
inline constexpr uint8_t kSimPopulationInsecticide = 0x80;
// Both products include bit 0x20, so that bit alone does not tell them apart. Product 0 reads
// 0x28, product 1 reads 0x30, and a module with both reads 0x38.
inline constexpr uint8_t kSimPopulationProduct0 = 0x08 | 0x20;
inline constexpr uint8_t kSimPopulationProduct1 = 0x10 | 0x20;
// The fields all differ, so a swapped field shows in the identify answer, where 0xC0DE arrives low
// byte first.
inline const Comm::FirmwareVersion kSimPopulationSrmVersion{0xC0DE, 4, 1, 7};

// Members are initialised before the constructor body runs, so the version objects are made before
// the images are written. The images are in place before a test can call build.
struct SimPopulationFixture {
  SimPopulationFixture() {
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 6, 2, 9);
    sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 3, 1, 4);
  }
  // A test may call this repeatedly on the same population to imitate replay starts. Leaving out
  // rum_rows passes an array of zeros, which marks no row as having a row-unit module.
  void build(const PlanterConfig& config, const SimPopulationRum& rum_rows = {}) { population.build(config, rum_rows); }

  // Declared first because the versions below take its path while they are initialised. It is also
  // destroyed last, after the population.
  TempDir dir;
  Comm::SimImageVersion tk_version = Comm::tk_sim_image_version(dir.path());
  Comm::SimImageVersion lnm_version = Comm::lnm_sim_image_version(dir.path());
  Comm::SimImageVersion nbm_version = Comm::nbm_sim_image_version(dir.path());
  Comm::SimPopulation population{tk_version, lnm_version, nbm_version, kSimPopulationSrmVersion};
};

// The row count is stored unchecked, so tests can pass values such as 200 or a wrapped negative
// number and see how the population bounds them.
inline PlanterConfig sim_population_planter(
    uint32_t rows, SimPopulationPlanter::DriveSystem drive,
    SimPopulationPlanter::PlanterType type = SimPopulationPlanter::PLANTER_TYPE_STD) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_planter()->set_type(type);
  return config;
}

inline void sim_population_seed_mode(PlanterConfig& config, SimPopulationSeed::SeedMode mode) {
  config.mutable_sensors()->mutable_seed()->set_last_seed_mode(mode);
}

// Products are appended, so the order of calls gives the product index. Entry r of row_section is
// the section of row r. The fertility system is not touched and must be set separately, and the
// returned reference points into config.
inline SimPopulationProduct& sim_population_product(PlanterConfig& config, bool enabled,
                                                    SimPopulationProduct::ControlStyle style,
                                                    std::initializer_list<int32_t> row_section = {},
                                                    uint32_t sections = 0) {
  SimPopulationProduct& product = *config.mutable_fertility()->add_product();
  product.set_enabled(enabled);
  product.set_control_style(style);
  product.set_section_count(sections);
  for (const int32_t section : row_section) product.add_row_section(section);
  return product;
}

// What a row module reports when it is told to boot.
struct SimPopulationBoot {
  // In the cases tested, 0 is a plain module, 1 a Kalvorn one and 2 the lift module.
  uint8_t kind = 0;
  uint8_t drives = 0;
  uint8_t liquid = 0;
  // 0 means no sensor was reported, and 2 is the Glimora kind.
  uint8_t seed_sensor = 0;

  bool operator==(const SimPopulationBoot&) const = default;
};

// The casts print the bytes as numbers instead of characters, and std::dec puts the stream back to
// decimal after the two hex flags.
inline std::ostream& operator<<(std::ostream& out, const SimPopulationBoot& boot) {
  return out << "{kind " << int{boot.kind} << " drives 0x" << std::hex << int{boot.drives} << " liquid 0x"
             << int{boot.liquid} << std::dec << " seed " << int{boot.seed_sensor} << "}";
}

// Sends the boot command to the module's own address, then drains its answers at time 0. A field
// whose answer never comes stays 0. Some tests ignore the result and call this only to start the
// module and empty its queue.
inline SimPopulationBoot sim_population_boot(Comm::SrmSimPeriph& module) {
  module.receive(display_message(kSimPopulationBootKey, module.address()), true);
  SimPopulationBoot boot;
  while (const auto packet = next_of(module, 0)) {
    const std::vector<uint8_t> data = data_of(*packet);
    switch (Comm::can_key(Comm::incab_id(*packet))) {
      case 0xC0:
        boot.kind = data.at(1);
        break;
      case 0xA0:
        boot.drives = data.at(0);
        break;
      case 0x9B:
        boot.liquid = data.at(0);
        break;
      case 0xA1:
        // The sensor kind sits in the upper four bits, so a byte of 0x20 gives 2.
        boot.seed_sensor = static_cast<uint8_t>(data.at(0) >> 4);
        break;
      default:
        break;
    }
  }
  return boot;
}

// The planter row each channel of the connector serves (-1: none), found by
// giving one row at a time a new seed.
inline std::array<int, Comm::kTkSimChannels> sim_population_channel_rows(Comm::TessikConnSimPeriph& connector) {
  std::array<int, Comm::kTkSimChannels> rows;
  rows.fill(-1);
  for (int row = 0; row < Comm::kSimMaxRows; ++row) {
    veltrin::protobuf::SystemLocationData location;
    // For row 2 the new seeds are 0, 0, 1, so a channel that counts one seed must serve row 2.
    for (int r = 0; r <= row; ++r) location.add_row_new_seeds(r == row ? 1 : 0);
    connector.queue_new_seeds(0, location);
    const auto packet = next_of(connector, 0);
    // Without a packet the search ends. Rows found so far stay, and the other channels keep -1.
    if (!packet) return rows;
    const std::vector<uint8_t> data = data_of(*packet);
    std::array<uint8_t, 16> counts{};
    // Sixteen counts of 5 bits take 80 bits, which are the ten bytes read here. The packet must
    // hold at least that many.
    Comm::unpack_5bit_values(std::span<const uint8_t, 10>(data.data(), 10), counts);
    for (std::size_t channel = 0; channel < counts.size(); ++channel) {
      if (counts[channel] == 1) rows[channel] = row;
    }
  }
  return rows;
}

// The output kinds of the connector's channels, from the configuration it
// sends after a reset.
inline std::vector<uint8_t> sim_population_channel_kinds(Comm::TessikConnSimPeriph& connector) {
  std::vector<uint8_t> reset(Comm::kIncabHeaderLength, 0);
  // The shift binds tighter than the ors, so the id is 0x10FF0001.
  Comm::set_incab_id(reset, 0x10000000u | 0xFFu << 16 | kSimPopulationTkReset);
  connector.handle_packet(reset);
  const auto config = next_of(connector, 1'000'000);
  // An empty result tells the caller that no configuration came, so callers check the size before
  // indexing.
  if (!config) return {};
  const std::vector<uint8_t> data = data_of(*config);
  return {data.begin(), data.begin() + Comm::kTkSimChannels};
}

// Rows first to last served by outputs first_output counting up or down.
inline std::array<int, Comm::kTkSimChannels> sim_population_run(int first_row, int last_row, int first_output,
                                                                int direction = 1) {
  // With rows 4 to 6, first output 3 and direction -1, outputs 3, 2 and 1 hold rows 4, 5 and 6,
  // and the others hold -1. The computed outputs must lie inside the array, as the index is not
  // checked.
  std::array<int, Comm::kTkSimChannels> rows;
  rows.fill(-1);
  for (int row = first_row; row <= last_row; ++row) {
    rows[static_cast<std::size_t>(first_output + direction * (row - first_row))] = row;
  }
  return rows;
}

}  // namespace sim_population_test
