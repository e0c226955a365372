#include "config_manager/config_group_resend.h"

#include <array>

#include "config_manager/config_manager.h"
#include "debuglog/debug_log.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"

namespace {

using veltrin::config::ConfigRef;

struct GroupCommand {
  int group;
  ThreadComm::CommInPacket* (*make)(const ConfigRef& config);
};

template <typename Command>
ThreadComm::CommInPacket* make_command(const ConfigRef& config) {
  return new Command(config);
}

constexpr std::array<GroupCommand, 5> kGroupCommands{{
    {14, &make_command<ThreadComm::comm_in_kv_planter_config_data_cmd>},
    {15, &make_command<ThreadComm::comm_in_sv_set_config>},
    {38, &make_command<ThreadComm::comm_in_srm_planter_config>},
    {39, &make_command<ThreadComm::comm_in_srm_planter_config>},
    {42, &make_command<ThreadComm::comm_in_srm_planter_config>},
}};

}  // namespace

void config_manager_resend_group(int group, bool send_now) {
  if (!send_now) return;
  for (const GroupCommand& entry : kGroupCommands) {
    if (entry.group != group) continue;
    ThreadComm::post_comm_in(entry.make(ThreadComm::config_in_force()));
    return;
  }
  debug_printf(DLOG_TS "CONFIG: no module configuration group %d to resend\n", get_current_time_us(), group);
}
