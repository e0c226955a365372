/*
 * Runs the mapping control thread: it waits for a packet, lets the tile caches give up a tile when
 * the deadline has passed, dispatches the packet and frees it, until the stop flag is set. Packets
 * put aside with hold_pending are served before the inbox. The flush deadline is a reference to a
 * value owned by the caller, which must outlive the loop, as must the handlers. Closing follows a
 * fixed order: maps, handlers, planter control, then the packets still held.
 */
#include "mapping/control/mapping_control_loop.h"

#include <optional>

#include "dataproc/planter_control/planter_control_thread.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "platform/clock_source.h"
#include "profiling/load_profiler.h"
#include "profiling/profiler.h"
#include "thread_comm/stop_flag.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

constexpr char kProfileName[] = "mapping_control_thread";
constexpr int32_t kFirstPacketType = 1;
constexpr int32_t kLastPacketType = 21;
constexpr int32_t kUnusedPacketType = 11;
constexpr int32_t kNopPacketType = 12;

bool in_packet_table(int32_t type) {
  return type >= kFirstPacketType && type <= kLastPacketType && type != kUnusedPacketType;
}

}  // namespace

// Missed steps are skipped, not made up one by one. With a deadline of 30,000,000 and now at
// 50,000,000, the division gives 1, so two steps are added and the deadline becomes 60,000,000.
// When now equals the deadline it moves one full step.
bool advance_flush_deadline(int64_t& deadline_us, int64_t now_us) {
  if (now_us < deadline_us) return false;
  deadline_us += ((now_us - deadline_us) / kTileTrickleStepUs + 1) * kTileTrickleStepUs;
  return true;
}

MappingControlLoopServices mapping_control_loop_services(StopFlag& stop) {
  MappingControlLoopServices services;
  services.wait_pop = ThreadComm::mapping_control_in_wait_pop;
  services.release = release_mapping_control_packet;
  services.stop_planter_control = planter_control_request_stop;
  services.clock = &system_clock_source();
  services.stop = &stop;
  return services;
}

MappingControlLoop::MappingControlLoop(MappingControlHandlers& handlers, MappingControlLoopServices services,
                                       int64_t& flush_deadline_us)
    : handlers_(handlers), services_(std::move(services)), flush_deadline_us_(flush_deadline_us) {}

// Frees packets held when run was never called or that were added after it closed; close empties
// the list, so none is freed twice.
MappingControlLoop::~MappingControlLoop() {
  for (void* packet : pending_) services_.release(packet);
}

void MappingControlLoop::hold_pending(void* packet) { pending_.push_back(packet); }

void MappingControlLoop::run() {
  if (opt::rt_dis == 0 && opt::rt_map_pri > 0) {
    debug_printf(DLOG_TS "Set MAP thread priority to %i\n", get_current_time_us(), opt::rt_map_pri);
  }
  handlers_.open();
  std::optional<LoadProfiler> load;
  if (opt::d_threads != 0) load.emplace("Mapping thread", 1.0f, *services_.clock);
  // Starting from 0, the first trickle that finds tile caches is due at once and moves the
  // deadline to a multiple of the step: at 100,000,000 it becomes 105,000,000.
  flush_deadline_us_ = 0;
  int64_t mark = Profiler::start(kProfileName, *services_.clock);
  while (!services_.stop->requested()) {
    if (opt::disable_mapping != 0) {
      // The option is read on each turn. The wait inside next_packet keeps this branch from
      // spinning while the inbox is empty.
      drain_unhandled();
      continue;
    }
    Profiler::stop(kProfileName, "Processing time End", mark, *services_.clock);
    // The load measurement ends before the wait and begins after it, so idle time in the inbox is
    // not counted as work.
    if (load) load->end();
    void* packet = next_packet();
    if (load) load->begin();
    mark = Profiler::start(kProfileName, *services_.clock);
    // Runs on a timeout too, so tiles keep being given up while no packets arrive.
    trickle();
    if (packet != nullptr) dispatch(packet);
  }
  load.reset();
  close();
}

void* MappingControlLoop::next_packet() {
  if (pending_.empty()) return services_.wait_pop(kMappingControlWaitMs);
  void* packet = pending_.front();
  pending_.pop_front();
  return packet;
}

void MappingControlLoop::trickle() {
  if (!handlers_.has_tile_caches()) return;
  if (advance_flush_deadline(flush_deadline_us_, services_.clock->monotonic_us())) handlers_.give_up_oldest_tiles();
}

void MappingControlLoop::dispatch(void* packet) {
  // Every packet must begin with its int32_t type, since that is read before anything else is
  // known about it.
  const int32_t type = *static_cast<const int32_t*>(packet);
  if (!in_packet_table(type)) {
    debug_printf(DLOG_TS "Unknown mapping control packet type:  %d\n", get_current_time_us(), type);
    services_.release(packet);
    return;
  }
  if (type == kNopPacketType) {
    services_.release(packet);
    return;
  }
  handlers_.handle(type, packet);
  // The packet is freed before after_packet runs, so handlers that need its data later must have
  // copied it by then.
  services_.release(packet);
  handlers_.after_packet();
}

// With mapping disabled no packet is handled, but each is still freed, and
// planter control is left running at the closing.
void MappingControlLoop::drain_unhandled() {
  // Never cleared again: one turn with mapping disabled is enough to leave planter control running
  // at closing, even if the option changes later.
  mapping_disabled_ = true;
  void* packet = next_packet();
  if (packet != nullptr) services_.release(packet);
}

void MappingControlLoop::close() {
  debug_printf(DLOG_TS "mapping control thread, closing maps\n", get_current_time_us());
  // The maps go first, while the mapping I/O thread, which the handlers stop in close, and planter
  // control are still running and can let go of them.
  handlers_.close_maps();
  handlers_.close();
  debug_printf(DLOG_TS "Closing mapping control thread\n", get_current_time_us());
  if (!mapping_disabled_) services_.stop_planter_control();
  for (void* packet : pending_) services_.release(packet);
  pending_.clear();
}

}  // namespace veltrin::mapping
