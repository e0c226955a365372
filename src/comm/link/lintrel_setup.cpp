// The Lintrel driver's place in the link.
#include "comm/link/lintrel_setup.h"

#include <memory>

#include "comm/drivers/lintrel_data_record.h"
#include "comm/drivers/lnm.h"
#include "comm/link/command_routes.h"
#include "comm/link/data_comm.h"
#include "comm/link/field_commands.h"
#include "comm/link/lintrel_log_channels.h"
#include "comm/periph/periph_lnm.h"
#include "packets/comm_in_packets.h"

namespace Comm {
namespace {

static_assert(kLintrelModuleCount == static_cast<std::size_t>(PeriphLnm::kModules));

constexpr int kDemoFlowSystemMode = 2;

std::unique_ptr<LintrelLogChannels> make_lintrel_logs(DataComm& comm) {
  return std::make_unique<LintrelLogChannels>(LintrelLogChannels::Links{
      .clock = comm.clock,
      .field_selected = [&comm] { return comm.field_selected; },
      .field_folder = [&comm] { return field_folder_path(comm); },
      .attach =
          [&comm](int channel, ThreadComm::LoggingFile* writer) {
            if (channel < 0 || static_cast<std::size_t>(channel) >= comm.lnm_periphs.size()) return;
            if (PeriphLnm* periph = comm.lnm_periphs[static_cast<std::size_t>(channel)].get()) {
              periph->set_history_log(writer);
            }
          },
  });
}

}  // namespace

void install_lintrel_driver(DataComm& comm) {
  comm.lnm = std::make_unique<Lnm>(
      LnmLinks{.clock = comm.clock, .poster = comm.poster, .modes = comm.modes, .post_planter_control = {}});
  Lnm& driver = *comm.lnm;
  if (comm.gateway_bus != nullptr) comm.gateway_bus->attach(driver);
  for (std::size_t index = 0; index < comm.lnm_periphs.size(); ++index) {
    const int lnm_index = static_cast<int>(index);
    auto data = std::make_unique<LintrelDataRecord>(
        lnm_index,
        LintrelDataLinks{
            .clock = comm.clock, .poster = comm.poster, .features = comm.features.get(), .post_planter_control = {}});
    comm.lnm_periphs[index] = std::make_unique<PeriphLnm>(
        lnm_index, PeriphLnmLinks{.clock = comm.clock, .poster = comm.poster, .popup = {}}, std::move(data));
    driver.add_lnm_periph(*comm.lnm_periphs[index]);
  }
  comm.routes[ThreadComm::COMM_IN_SUB_SV] = [&driver](ThreadComm::CommInPacket& command) {
    driver.handle_command(command);
  };
  add_command_route(comm, ThreadComm::COMM_IN_SYSTEM_MODE, [&driver](ThreadComm::CommInPacket& command) {
    driver.set_demo_flow(ThreadComm::comm_in_word0(command) == kDemoFlowSystemMode);
  });
  add_command_route(comm, ThreadComm::COMM_IN_CAN_TEST,
                    [&driver](ThreadComm::CommInPacket& command) { driver.handle_command(command); });
  comm.lintrel_log_channels = make_lintrel_logs(comm);
  comm.lintrel_logs = comm.lintrel_log_channels.get();
}

void remove_lintrel_driver(DataComm& comm) {
  comm.routes[ThreadComm::COMM_IN_SUB_SV] = nullptr;
  comm.lintrel_logs = nullptr;
  comm.lintrel_log_channels.reset();
  comm.lnm.reset();
  for (auto& periph : comm.lnm_periphs) periph.reset();
}

}  // namespace Comm
