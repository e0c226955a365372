/*
 * Gives the water separator's service hours from a fresh settings snapshot and resets them by
 * posting a system command to the data processing inbox, not by changing a counter here.
 */
#include "dataproc/down_force/nimbrel/water_separator_service.h"

#include "ConnectCommands.pb.h"
#include "dataproc/down_force/nimbrel_settings_snapshot.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class WaterSeparatorService final : public WaterSeparatorLinks {
 public:
  float service_hours() override {
    // Zeroed first, so a field the snapshot leaves untouched reads as 0.
    NimbrelHourCounters counters{};
    nimbrel_settings_snapshot(counters);
    return counters.h2o_filter_service_hours;
  }

  void reset_service_counter() override {
    auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
    packet->command.add_reset_counter(veltrin::protobuf::SystemCommand::NBM_WATER_SEPARATOR);
    ThreadComm::data_proc_in_post(packet);
  }
};

}  // namespace

WaterSeparatorLinks& water_separator_service() {
  static WaterSeparatorService service;
  return service;
}
