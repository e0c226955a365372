// A simulated in-cab link: a data source that stands for the link below the
// gateway bus with one simulated in-cab module and up to four simulated
// Tessik Connectors behind it. Packets the bus writes go to the in-cab
// module (group 0) or to every connector (row-bus group, sub 0); reads
// deliver the in-cab module's packets, then the connectors' in the order
// they were added, one per read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/sim/incab_sim_periph.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace Comm {

inline constexpr int kSimLinkMaxConnectors = 4;

class SimInCabLinkSource final : public DataSource {
 public:
  // The connectors report the version of firmware_dir's tk.hex.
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
  InCabSimPeriph& incab() { return incab_; }

 private:
  ClockSource& clock_;
  SimImageVersion tk_version_;
  InCabSimPeriph incab_;
  std::vector<std::unique_ptr<TessikConnSimPeriph>> connectors_;
};

}  // namespace Comm
