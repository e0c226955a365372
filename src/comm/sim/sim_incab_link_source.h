// A simulated in-cab link: a data source that stands for the link below the
// gateway bus with one simulated in-cab module and up to four simulated
// Tessik Connectors and four simulated Lintrel modules behind it. Packets
// the bus writes go to the in-cab module (group 0), to every connector
// (row-bus group, sub 0) or to every Lintrel module (CAN group); reads
// deliver the in-cab module's packets, then the connectors', then the
// Lintrel modules', each in the order they were added, one per read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace Comm {

inline constexpr int kSimLinkMaxConnectors = 4;
inline constexpr int kSimLinkMaxLintrelModules = 4;

class SimInCabLinkSource final : public DataSource {
 public:
  // The connectors report the version of firmware_dir's tk.hex, the
  // Lintrel modules that of its lnm.hex.
  SimInCabLinkSource(ClockSource& clock, const std::string& firmware_dir);

  // One simulated packet into buffer (at least 74 bytes); its length, or 0
  // when none is due.
  int read(std::span<uint8_t> buffer) override;
  // Hands one packet to the simulated modules of its group; the count
  // taken, 0 for a packet too short for its length.
  int write(std::span<const uint8_t> bytes) override;

  // A connector at address 0 to 3; null (nothing added) for another
  // address or one already taken.
  TessikConnSimPeriph* add_connector(uint8_t address);
  // The connector at address, or null.
  TessikConnSimPeriph* connector(uint8_t address);
  // A Lintrel module of index 0 to 3 (CAN address 4 + index) on a planter
  // with total_sections swath sections; null (nothing added) for another
  // index or one already taken.
  LnmSimPeriph* add_lintrel_module(int index, int total_sections);
  InCabSimPeriph& incab() { return incab_; }

 private:
  ClockSource& clock_;
  SimImageVersion tk_version_;
  SimImageVersion lnm_version_;
  InCabSimPeriph incab_;
  std::vector<std::unique_ptr<TessikConnSimPeriph>> connectors_;
  std::vector<std::unique_ptr<LnmSimPeriph>> lintrel_modules_;
};

}  // namespace Comm
