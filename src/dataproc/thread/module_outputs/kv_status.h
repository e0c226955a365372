// The planting status the Kalvorn down-force controller is told each cycle:
// seed figures in range, planting, speed, lifted and the lift input, sent
// once after start and then on every change, never with Kalvorn down force.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "thread_comm/queue_packet.h"

struct PlanterLiftState;

struct KvStatusInputs {
  int32_t system_status = 0;
  int32_t system_mode = 0;
  double summary_first = 0.0;  // the first value of the row-calculation summary
  float ground_speed = 0.0f;
  bool kalvorn = false;  // the down-force system is Kalvorn
};

// In order: in range, not planting, speed, lifted, lift input.
using KvStatusValues = std::array<int32_t, 5>;

class KvStatusSender {
 public:
  // Nothing in system mode 4. Otherwise stores the planting value in
  // *planting_value and returns the values to send, or none when they are
  // unchanged since the last sending or the system is Kalvorn.
  std::optional<KvStatusValues> step(const KvStatusInputs& inputs, const PlanterLiftState& lift,
                                     int32_t* planting_value);

 private:
  bool sent_ = false;
  KvStatusValues last_{};
};

// The status command to the data communication thread.
ThreadComm::CommInPacket* new_kv_status_command(const KvStatusValues& values);
