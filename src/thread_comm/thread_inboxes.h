// The inboxes of the worker threads and of the GUI. Senders allocate a
// packet, fill its payload (type first) and post it; each inbox has one
// consumer, which releases every packet with release_packet when done.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

// GUI data packets (GUI_DATA_IN_ types), drained by the GUI timer.
void* gui_in_alloc(std::size_t payload_size);
void gui_in_post(void* packet);
void* gui_in_pop();

// Commands to the data processing thread (PROC_CMD_ types).
void* data_proc_in_alloc(std::size_t payload_size);
void data_proc_in_post(void* packet);
void* data_proc_in_pop();

// Packets of the data communication thread to the data processing thread
// (DC_PACKET_TYPE_ types); the consumer waits up to 100 ms.
void* alloc_data_comm_packet_body(std::size_t payload_size);
// Posts a packet of size bytes under the display-sharing rule
// (data_comm_sharing.h): while this display views another the packet is
// released instead; otherwise the link may copy it, then it is posted.
void post_data_comm_packet(void* packet, std::size_t size);
// Posts a packet as it is: the display-sharing viewer's received records.
void push_data_comm_packet(void* packet);
void* wait_data_comm_packet();
void* data_comm_packet_pop();  // never waits

// Packets to the planter control thread; the consumer waits up to 200 ms.
void* planter_control_in_alloc(std::size_t payload_size);
void planter_control_in_post(void* packet);
void* planter_control_in_wait_pop();
void* planter_control_in_try_pop();
// Ends the consumer's wait at once (a stop request).
void planter_control_in_wake();

// Packets to the mapping control thread.
void* mapping_control_in_alloc(std::size_t payload_size);
void mapping_control_in_post(void* packet);
void* mapping_control_in_pop();
// The oldest mapping control packet, waiting up to timeout_ms; null then.
void* mapping_control_in_wait_pop(int64_t timeout_ms);
// Ends the consumer's wait at once (a stop request).
void mapping_control_in_wake();

// The GUI map queue (GUI_MAP_IN_ types, packets/gui_map_packets.h): map
// images and layer tables from the mapping control thread, drained by the
// map tile on the GTK thread at each GUI tick.
void* gui_map_in_alloc(std::size_t payload_size);
void gui_map_in_post(void* packet);
void* gui_map_in_pop();

// Packets to the audio thread (AUDIO_IN_ types); the consumer waits up to 1 s.
void* audio_in_alloc(std::size_t payload_size);
void audio_in_post(void* packet);
void* audio_in_wait_pop();
void* audio_in_pop();
// Ends the consumer's wait at once (a stop request).
void audio_in_wake();

// Packets to the data logging thread (LOGGING_IN_ types); the consumer waits up to 200 ms.
void* logging_pool_alloc(std::size_t payload_size);
void logging_in_post(void* packet);
void* logging_in_wait_pop();
void* logging_in_pop();
// Ends the consumer's wait at once (a stop request).
void logging_in_wake();

}  // namespace ThreadComm
