// Test helpers of the data processing cycle tests: a planter of active
// rows, a DC packet posted to the thread, the inboxes the cycle posts to
// emptied, the program's services paced by the test's clock, and the
// completion times among the configuration changes.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/recording_config_manager.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

// planter with rows active rows.
inline veltrin::config::ConfigRef cycle_test_config(veltrin::config::PlanterConfig planter, int rows) {
  planter.mutable_planter()->set_num_rows(rows);
  for (int row = 0; row < rows; ++row) planter.mutable_planter()->add_row_active(true);
  return veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(planter),
                                    std::make_shared<const veltrin::config::CTDependencyList>());
}

template <typename Body>
void post_cycle_test_packet(const Body& body) {
  void* packet = ThreadComm::alloc_data_comm_packet_body(sizeof(Body));
  std::memcpy(packet, &body, sizeof(Body));
  ThreadComm::post_data_comm_packet(packet, sizeof(Body));
}

inline void drain_cycle_test_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

// The program's services, but a cycle finding no DC packet goes on at once
// instead of waiting out the inbox's period: the test's clock paces it.
class UnwaitedCycleServices : public ProgramCycleServices {
 public:
  using ProgramCycleServices::ProgramCycleServices;
  void* wait_dc_packet() override { return ThreadComm::data_comm_packet_pop(); }
};

// The completion times among the changes the thread handed over.
inline std::vector<veltrin::config::PlanterConfig_HealthCheckTimestamps> timestamp_changes(RecordingConfigManager& manager) {
  std::vector<veltrin::config::PlanterConfig_HealthCheckTimestamps> stamps;
  for (const veltrin::config::PlanterConfig& change : manager.take_queued()) {
    if (change.has_healthcheck_timestamps()) stamps.push_back(change.healthcheck_timestamps());
  }
  return stamps;
}
