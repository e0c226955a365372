// The source stack under the gateway bus.
#pragma once

#include <memory>
#include <vector>

#include "comm/sources/data_source.h"

class ClockSource;

namespace Comm {

struct CommModes;

// Stacks the gateway link's sources over bottom, appending them to sources
// (bottom first), and returns the outermost, the one the gateway bus reads
// and writes: the framing of the link variant (the Connect framing and its
// adapter with connect, the DUG framing and its adapter with omap, else the
// in-cab framing), then the scripted replay when tee_incab_packets_from_file
// names a script, then the capture when tee_incab_packets_to_file names a file.
DataSource& stack_gateway_sources(std::vector<std::unique_ptr<DataSource>>& sources, DataSource& bottom,
                                  const CommModes& modes, ClockSource& clock);

}  // namespace Comm
