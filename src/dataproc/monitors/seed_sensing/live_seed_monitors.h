// The live seed data subscriptions of the data processing thread: screens
// that draw seeds as they fall hand over their own GLib queue and a row; the
// modules are asked to stream that row, and each streamed seed reaches the
// queue as a small message that the subscriber pops and frees (g_free) on
// its own thread. A queue that holds kQueueLimit messages takes no more:
// the newest message is dropped and counted, and the data processing
// thread never waits for a subscriber.
#pragma once

#include <glib.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dataproc/monitors/shared/neighbour_inputs.h"

// Messages in a subscriber's queue.
inline constexpr int32_t kLiveSeedRowStarted = 1;
inline constexpr int32_t kLiveSeedSeed = 2;
inline constexpr int32_t kLiveSeedRestart = 3;

struct LiveSeedRowStartedMessage {
  int32_t type;  // kLiveSeedRowStarted
  int32_t option;
  int32_t row;
};

struct LiveSeedSeedMessage {
  int32_t type;  // kLiveSeedSeed
  int64_t time_us;
  float interval_ms;
  float distance;
  int32_t flags;
};

struct LiveSeedRestartMessage {
  int32_t type;  // kLiveSeedRestart
};

// One streamed record: the time since the previous seed (half
// milliseconds) and its code: from 0xF000 a marker, else the spacing
// measure (bits 0-11) and flags (bits 12-15).
struct LiveSeedRecord {
  uint16_t duration;
  uint16_t code;
};

// What the subscriptions read of the data processing thread.
struct LiveSeedInputs {
  int32_t system_mode = 0;
  int32_t system_status = 0;
  // Bits 1 and 2 of the system flags: 1 row modules, 0 the connectors.
  int32_t source = 0;
  float ground_speed = 0.0f;
};

class LiveSeedSubscriptions {
 public:
  static constexpr guint kQueueLimit = 1000;
  // Subscription kinds.
  static constexpr int32_t kConnectorStream = 0;
  static constexpr int32_t kRowModuleStream = 1;
  static constexpr int kDemoRows = 16;

  LiveSeedSubscriptions() { demo_rows.fill(-1); }

  // Data-processing command 9.
  void subscribe(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue, const LiveSeedInputs& in);
  // Data-processing command 10.
  void unsubscribe(GAsyncQueue* queue, const LiveSeedInputs& in);
  // The modules report ready: every subscriber is told to ask again.
  void restart_all();

  void process_tk_live_seed(const ThreadComm::DcBodyHeader& packet, const LiveSeedInputs& in);
  void process_srm_live_seed(const ThreadComm::DcBodyHeader& packet, int64_t time_offset_us, const LiveSeedInputs& in);
  void process_test_stand_live_seed(const ThreadComm::DcBodyHeader& packet, float test_stand_speed,
                                    const LiveSeedInputs& in);

  // Messages dropped because their queue was full.
  uint64_t dropped() const { return dropped_; }
  int32_t current_row() const { return current_row_; }

  // The live-seed demo's row of each of the first 16 entries; -1: none.
  std::array<int32_t, kDemoRows> demo_rows{};

 private:
  struct Subscription {
    GAsyncQueue* queue;
    int32_t row;
    int32_t kind;
  };

  GAsyncQueue* queue_of(int32_t row, int32_t kind, std::size_t skip = 0) const;
  void push(GAsyncQueue* queue, const void* message, std::size_t size);
  void push_seed(GAsyncQueue* queue, const LiveSeedSeedMessage& message);
  // The group's seeds, dated back from time_us, into queue and its copy.
  void push_seeds(std::span<const LiveSeedRecord> records, int64_t time_us, double speed, GAsyncQueue* queue,
                  GAsyncQueue* copy);

  std::vector<Subscription> subscriptions_;
  int32_t current_row_ = -1;
  int32_t source_ = 0;
  uint64_t dropped_ = 0;
};
