/*
 * Routes seed-count requests through one installed callback. post_test_stand_publish has the
 * callback's signature, so it can be installed directly; it turns the request into a command
 * packet for the data processing thread.
 */
#include "gui/shared/service/test_stand_seed_sensor_counts.h"

#include <utility>

#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

// GTK thread only.
SeedSensorCountPublisher& publisher() {
  static SeedSensorCountPublisher installed;
  return installed;
}

}  // namespace

void set_seed_sensor_count_publisher(SeedSensorCountPublisher publisher_to_use) {
  publisher() = std::move(publisher_to_use);
}

void publish_seed_sensor_counts(bool reset) {
  if (publisher()) publisher()(reset);
}

void post_test_stand_publish(bool reset) {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_TEST_STAND_PUBLISH;
  // The flag travels as a number, 1 to reset and 0 to keep the totals.
  packet->values[0] = reset ? 1 : 0;
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace Gui
