// The source stack under the gateway bus.
#include "comm/link/gateway_sources.h"

#include "comm/framing/connect_data_source.h"
#include "comm/framing/connect_to_incab.h"
#include "comm/framing/dug_data_source.h"
#include "comm/framing/dug_to_incab.h"
#include "comm/framing/incab_data_source.h"
#include "comm/link/comm_modes.h"
#include "comm/sim/sim_gateway_source.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sources/tee_from_file_data_source.h"
#include "comm/sources/tee_to_file_data_source.h"
#include "options/options.h"

namespace Comm {
namespace {

bool names_file(const char* option) { return option != nullptr && option[0] != '\0'; }

// The returned reference names the heap object, not the vector's slot, so it stays valid when
// later pushes make the vector reallocate.
DataSource& push_source(std::vector<std::unique_ptr<DataSource>>& sources, std::unique_ptr<DataSource> source) {
  return *sources.emplace_back(std::move(source));
}

}  // namespace

DataSource& stack_gateway_sources(std::vector<std::unique_ptr<DataSource>>& sources, DataSource& bottom,
                                  const CommModes& modes, ClockSource& clock,
                                  std::unique_ptr<SimMasterDataSource> master) {
  // top is the outermost source so far; each later layer wraps it and takes its place. With
  // connect, both tee options and a master, five sources are appended: the framing, its adapter,
  // the replay, the capture and the master. bottom itself is not owned by the vector.
  DataSource* top = nullptr;
  if (modes.connect) {
    DataSource& framing = push_source(sources, std::make_unique<ConnectDataSource>(bottom));
    top = &push_source(sources, std::make_unique<Connect2InCab>(framing));
  } else if (modes.omap && modes.x86) {
    // No display-unit gateway is wired to a desktop: a simulated one answers.
    auto simulated = std::make_unique<SimGatewaySource>(clock);
    // Queued before the source joins the stack, so the identification is waiting when the bus
    // first reads. This branch leaves bottom unused.
    simulated->gateway().queue_identify();
    top = &push_source(sources, std::move(simulated));
  } else if (modes.omap) {
    DataSource& framing = push_source(sources, std::make_unique<DugDataSource>(bottom));
    top = &push_source(sources, std::make_unique<Dug2InCab>(framing));
  } else {
    top = &push_source(sources, std::make_unique<InCabDataSource>(bottom));
  }
  if (names_file(opt::tee_incab_packets_from_file)) {
    top = &push_source(sources, std::make_unique<TeeFromFileDataSource>(*top, opt::tee_incab_packets_from_file, clock));
  }
  // The capture wraps the replay, so with both options set the bus reaches the replay through the
  // capture. Swapping the two steps would put the capture beneath the replay.
  if (names_file(opt::tee_incab_packets_to_file)) {
    top = &push_source(sources, std::make_unique<TeeToFileDataSource>(*top, opt::tee_incab_packets_to_file, clock));
  }
  if (master != nullptr) {
    // Behind the Connect and DUG framings the gateway module is a display-unit gateway.
    master->set_gateway_kind(modes.connect || modes.omap ? 1 : 0);
    // The inner source must be set before the push: the move empties master, and top then becomes
    // the master itself, which would be its own inner source.
    master->set_inner(top);
    top = &push_source(sources, std::move(master));
  }
  return *top;
}

DataSource& stack_gateway_sources(std::vector<std::unique_ptr<DataSource>>& sources, DataSource& bottom,
                                  const CommModes& modes, ClockSource& clock) {
  return stack_gateway_sources(sources, bottom, modes, clock, nullptr);
}

}  // namespace Comm
