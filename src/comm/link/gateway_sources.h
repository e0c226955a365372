// The source stack under the gateway bus.
#pragma once

#include <memory>
#include <vector>

#include "comm/sources/data_source.h"

class ClockSource;

namespace Comm {

struct CommModes;
class SimMasterDataSource;

// Stacks the gateway link's sources over bottom, appending them to sources
// (bottom first), and returns the outermost, the one the gateway bus reads
// and writes: the framing of the link variant (the Connect framing and its
// adapter with connect, the DUG framing and its adapter with omap, else the
// in-cab framing), then the scripted replay when tee_incab_packets_from_file
// names a script, then the capture when tee_incab_packets_to_file names a file,
// and last the simulation master when one is given (it passes everything
// through while simulation is off).
DataSource& stack_gateway_sources(std::vector<std::unique_ptr<DataSource>>& sources, DataSource& bottom,
                                  const CommModes& modes, ClockSource& clock,
                                  std::unique_ptr<SimMasterDataSource> master);
// The same without a simulation master.
DataSource& stack_gateway_sources(std::vector<std::unique_ptr<DataSource>>& sources, DataSource& bottom,
                                  const CommModes& modes, ClockSource& clock);

}  // namespace Comm
