#include "thread_comm/thread_inboxes.h"

#include "thread_comm/pooled_inbox.h"

namespace ThreadComm {
namespace {

constexpr int64_t kDataCommWaitMs = 100;
constexpr int64_t kPlanterControlWaitMs = 200;
constexpr int64_t kAudioWaitMs = 1000;
constexpr int64_t kLoggingWaitMs = 200;

PooledInbox& gui_in() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& data_proc_in() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& data_comm_packets() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& planter_control_in() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& mapping_control_in() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& audio_in() {
  static PooledInbox inbox;
  return inbox;
}
PooledInbox& logging_in() {
  static PooledInbox inbox;
  return inbox;
}

}  // namespace

void* gui_in_alloc(std::size_t payload_size) { return gui_in().alloc(payload_size); }
void gui_in_post(void* packet) { gui_in().post(packet); }
void* gui_in_pop() { return gui_in().pop(); }

void* data_proc_in_alloc(std::size_t payload_size) { return data_proc_in().alloc(payload_size); }
void data_proc_in_post(void* packet) { data_proc_in().post(packet); }
void* data_proc_in_pop() { return data_proc_in().pop(); }

void* alloc_data_comm_packet(std::size_t payload_size) { return data_comm_packets().alloc(payload_size); }
void post_data_comm_packet(void* packet) { data_comm_packets().post(packet); }
void* wait_data_comm_packet() { return data_comm_packets().pop_wait(kDataCommWaitMs); }

void* planter_control_in_alloc(std::size_t payload_size) { return planter_control_in().alloc(payload_size); }
void planter_control_in_post(void* packet) { planter_control_in().post(packet); }
void* planter_control_in_wait_pop() { return planter_control_in().pop_wait(kPlanterControlWaitMs); }

void* mapping_control_in_alloc(std::size_t payload_size) { return mapping_control_in().alloc(payload_size); }
void mapping_control_in_post(void* packet) { mapping_control_in().post(packet); }
void* mapping_control_in_pop() { return mapping_control_in().pop(); }

void* audio_in_alloc(std::size_t payload_size) { return audio_in().alloc(payload_size); }
void audio_in_post(void* packet) { audio_in().post(packet); }
void* audio_in_wait_pop() { return audio_in().pop_wait(kAudioWaitMs); }

void* logging_in_alloc(std::size_t payload_size) { return logging_in().alloc(payload_size); }
void logging_in_post(void* packet) { logging_in().post(packet); }
void* logging_in_wait_pop() { return logging_in().pop_wait(kLoggingWaitMs); }

}  // namespace ThreadComm
