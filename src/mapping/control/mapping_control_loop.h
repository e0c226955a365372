// The mapping control thread's frame: takes packets (held ones first, else
// the inbox with a wait of at most 200 ms), hands each packet of the table
// to the handlers, runs the after-packet steps and the tile cache trickle,
// and closes once the stop flag is set.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

class ClockSource;
class StopFlag;

namespace veltrin::mapping {

inline constexpr int64_t kMappingControlWaitMs = 200;
inline constexpr int64_t kTileTrickleStepUs = 15'000'000;

// When now has reached the deadline, moves the deadline to the first
// trickle step after it that lies beyond now and returns true.
bool advance_flush_deadline(int64_t& deadline_us, int64_t now_us);

// What the packets do. The loop frees every packet after its handler.
class MappingControlHandlers {
 public:
  virtual ~MappingControlHandlers() = default;
  // Before the loop: the long-lived objects and the mapping I/O thread.
  virtual void open() = 0;
  // A packet of a type of the table, other than the no-op.
  virtual void handle(int32_t type, void* packet) = 0;
  // After every handled packet: the delete path, the far-away notice and
  // the map view update.
  virtual void after_packet() = 0;
  // True while the planted blocks exist, whose tile caches trickle.
  virtual bool has_tile_caches() = 0;
  // Each coverage tile cache gives up its oldest tile, when it holds one.
  virtual void give_up_oldest_tiles() = 0;
  // Closing: the maps of the field are reset.
  virtual void close_maps() = 0;
  // Closing: the long-lived objects are released and the mapping I/O
  // thread stopped.
  virtual void close() = 0;
};

struct MappingControlLoopServices {
  std::function<void*(int64_t timeout_ms)> wait_pop;
  std::function<void(void*)> release;
  std::function<void()> stop_planter_control;
  ClockSource* clock = nullptr;
  StopFlag* stop = nullptr;
};

// The production services: the mapping control inbox, the packet release,
// the planter control stop flag, the system clock and the given stop flag.
MappingControlLoopServices mapping_control_loop_services(StopFlag& stop);

class MappingControlLoop {
 public:
  MappingControlLoop(MappingControlHandlers& handlers, MappingControlLoopServices services, int64_t& flush_deadline_us);
  MappingControlLoop(const MappingControlLoop&) = delete;
  MappingControlLoop& operator=(const MappingControlLoop&) = delete;
  ~MappingControlLoop();

  // Start steps, the loop until the stop flag is set, then the closing.
  void run();
  // Keeps a packet taken from the inbox for the loop to serve before the
  // inbox (used while the map view watches the inbox for a newer request).
  void hold_pending(void* packet);

 private:
  void* next_packet();
  void trickle();
  void dispatch(void* packet);
  void drain_unhandled();
  void close();

  MappingControlHandlers& handlers_;
  MappingControlLoopServices services_;
  int64_t& flush_deadline_us_;
  std::deque<void*> pending_;
  bool mapping_disabled_ = false;
};

}  // namespace veltrin::mapping
