/*
 * Wraps the control module's set-up in a packet and queues it.
 */
#include "dataproc/down_force/control/cpm_commands.h"

#include "packets/comm_in_cpm_packets.h"
#include "thread_comm/queue_packet.h"

void send_cpm_adf_setup(const ThreadComm::CpmAdfSetup& setup) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cpm_adf_setup(setup));
}
