/*
 * Backs the named alloc, post, pop, wait and wake functions with slots of one inbox table, so that
 * each queue has its own pool. A sender takes a packet from a queue's pool, fills it and posts it
 * to that same queue, where popping hands it to the consumer. Packets sent with
 * post_data_comm_packet first pass a registered sharing object, if there is one, which can have
 * them dropped or copied.
 */
#include "thread_comm/thread_inboxes.h"

#include <atomic>

#include "thread_comm/data_comm_sharing.h"
#include "thread_comm/pooled_inbox.h"

namespace ThreadComm {
namespace {

constexpr int64_t kDataCommWaitMs = 100;
constexpr int64_t kPlanterControlWaitMs = 200;
constexpr int64_t kAudioWaitMs = 1000;
constexpr int64_t kLoggingWaitMs = 200;

enum InboxId {
  kGui,
  kDataProc,
  kDataCommPackets,
  kPlanterControl,
  kMappingControl,
  kGuiMap,
  kAudio,
  kLogging,
  // Sizes the inbox table, so new ids go above it.
  kInboxCount
};

// Null until set, and packets are then posted without a sharing check. Atomic so that one thread
// can change it while others post.
std::atomic<DataCommSharing*>& data_comm_sharing() {
  static std::atomic<DataCommSharing*> sharing{nullptr};
  return sharing;
}

PooledInbox& inbox(InboxId id) {
  static PooledInbox inboxes[kInboxCount];
  return inboxes[id];
}

}  // namespace

void* gui_in_alloc(std::size_t payload_size) { return inbox(kGui).alloc(payload_size); }
void gui_in_post(void* packet) { inbox(kGui).post(packet); }
void* gui_in_pop() { return inbox(kGui).pop(); }

void* data_proc_in_alloc(std::size_t payload_size) { return inbox(kDataProc).alloc(payload_size); }
void data_proc_in_post(void* packet) { inbox(kDataProc).post(packet); }
void* data_proc_in_pop() { return inbox(kDataProc).pop(); }

void* alloc_data_comm_packet_body(std::size_t payload_size) { return inbox(kDataCommPackets).alloc(payload_size); }
void set_data_comm_sharing(DataCommSharing* sharing) { data_comm_sharing().store(sharing); }

void post_data_comm_packet(void* packet, std::size_t size) {
  // A single load serves both calls below, so a pointer cleared meanwhile cannot turn null
  // halfway. The object must outlive posts already under way.
  if (DataCommSharing* sharing = data_comm_sharing().load()) {
    if (sharing->viewing()) {
      // The sender gave the packet up with this call, so a dropped one has to be released here.
      release_packet(packet);
      return;
    }
    // Sharing comes before posting: once posted, the consumer may release the packet while its
    // bytes are still being read here.
    sharing->share(packet, size);
  }
  inbox(kDataCommPackets).post(packet);
}

// Skips the sharing check, since post_data_comm_packet would release these records while this
// display is viewing.
void push_data_comm_packet(void* packet) { inbox(kDataCommPackets).post(packet); }
void* wait_data_comm_packet() { return inbox(kDataCommPackets).pop_wait(kDataCommWaitMs); }
void* data_comm_packet_pop() { return inbox(kDataCommPackets).pop(); }

void* planter_control_in_alloc(std::size_t payload_size) { return inbox(kPlanterControl).alloc(payload_size); }
void planter_control_in_post(void* packet) { inbox(kPlanterControl).post(packet); }
void* planter_control_in_wait_pop() { return inbox(kPlanterControl).pop_wait(kPlanterControlWaitMs); }
void* planter_control_in_try_pop() { return inbox(kPlanterControl).pop(); }
void planter_control_in_wake() { inbox(kPlanterControl).wake(); }

void* mapping_control_in_alloc(std::size_t payload_size) { return inbox(kMappingControl).alloc(payload_size); }
void mapping_control_in_post(void* packet) { inbox(kMappingControl).post(packet); }
void* mapping_control_in_pop() { return inbox(kMappingControl).pop(); }
void* mapping_control_in_wait_pop(int64_t timeout_ms) { return inbox(kMappingControl).pop_wait(timeout_ms); }
void mapping_control_in_wake() { inbox(kMappingControl).wake(); }

void* gui_map_in_alloc(std::size_t payload_size) { return inbox(kGuiMap).alloc(payload_size); }
void gui_map_in_post(void* packet) { inbox(kGuiMap).post(packet); }
void* gui_map_in_pop() { return inbox(kGuiMap).pop(); }

void* audio_in_alloc(std::size_t payload_size) { return inbox(kAudio).alloc(payload_size); }
void audio_in_post(void* packet) { inbox(kAudio).post(packet); }
void* audio_in_wait_pop() { return inbox(kAudio).pop_wait(kAudioWaitMs); }
void* audio_in_pop() { return inbox(kAudio).pop(); }
void audio_in_wake() { inbox(kAudio).wake(); }

void* logging_pool_alloc(std::size_t payload_size) { return inbox(kLogging).alloc(payload_size); }
void logging_in_post(void* packet) { inbox(kLogging).post(packet); }
void* logging_in_wait_pop() { return inbox(kLogging).pop_wait(kLoggingWaitMs); }
void* logging_in_pop() { return inbox(kLogging).pop(); }
void logging_in_wake() { inbox(kLogging).wake(); }

}  // namespace ThreadComm
