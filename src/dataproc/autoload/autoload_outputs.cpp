// The meter auto-load's results posted to the thread inboxes.
#include "dataproc/autoload/autoload_outputs.h"

#include <cstring>
#include <new>

#include "audio/audio_packet.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

void PostingAutoloadOutputs::set_autoload_mode(int32_t mode, float speed_mph) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_set_autoload_mode(mode, speed_mph));
}

void PostingAutoloadOutputs::srm_command(int32_t command) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_srm_cmd(command));
}

void PostingAutoloadOutputs::quick_start(int32_t on) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_sv_quick_start(on));
}

void PostingAutoloadOutputs::autoload_state(const AutoloadModePacket& packet) {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

void PostingAutoloadOutputs::stop_calibration(int32_t cal_id) {
  void* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStopCalPacket));
  ThreadComm::planter_control_in_post(new (memory)
                                          PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, cal_id});
}

void PostingAutoloadOutputs::play_alert() { audio_post(AUDIO_IN_PLAY_ALERT); }

AutoloadOutputs& posting_autoload_outputs() {
  static PostingAutoloadOutputs outputs;
  return outputs;
}
