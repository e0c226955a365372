// Asks one row module, question after question, what it found on its row:
// the Kalvorn down-force kind, the kRotor drives, the kDose liquid ports,
// the seed-sensor kind and whether a power distribution module is fitted.
// Each answer is written into the module's device-table entry and marked
// in the planter-feature record.
//
// States run forward one at a time: a conclusive answer to the current
// question or 5 s without one moves on (the record then notes the query
// finished); a "busy" answer (status 1) holds the state another 5 s.
// Requests go out every 250 ms, the first 250 ms after entering a state.
// Complete stays complete until the next restart; answers of any kind are
// still written at any time.
#pragma once

#include <cstdint>
#include <span>

#include "comm/periodic_timer.h"

namespace Comm {

class PlanterFeatureStatus;
struct SrmTableEntry;

class SrmConfigCollector {
 public:
  enum State : int {
    STATE_INITIALIZING = 0,
    STATE_KV_CONFIG,
    STATE_KROTOR_CONFIG,
    STATE_KDOSE_CONFIG,
    STATE_SEED_SENSOR_CONFIG,
    STATE_PDM_STATUS,
    STATE_COMPLETE,
  };

  static constexpr int64_t kRequestPeriodUs = 250'000;
  static constexpr int64_t kStatePeriodUs = 5'000'000;

  // Starts asking at once; slot is the module's device slot (0 to 54).
  SrmConfigCollector(SrmTableEntry& entry, int slot, PlanterFeatureStatus& features, int64_t now_us);

  // Starts over with the first question.
  void restart(int64_t now_us);
  // Writes the request due now into packet; its length, 0 for none. The
  // caller addresses it to the module.
  int fill_request(std::span<uint8_t> packet, int64_t now_us);
  // Handles packet when it is one of the five answers; false otherwise, and
  // for an answer too short for what it reports.
  bool take_answer(std::span<const uint8_t> packet, int64_t now_us);

  State state() const { return state_; }
  bool is_complete() const { return state_ == STATE_COMPLETE; }
  // True when complete and an answer was taken since the last call.
  bool take_result();

 private:
  void set_state(State state, int64_t now_us);
  void advance(int64_t now_us);
  // Status handling shared by the four detection answers: true when the
  // answer reports what the module found.
  bool answer_conclusive(int status, State question, int64_t now_us);
  void take_down_force(uint8_t kind, int64_t now_us);
  void take_drives(uint8_t d0, int64_t now_us);
  void take_liquid_ports(uint8_t d0, int64_t now_us);
  void take_seed_sensor(uint8_t d0, int64_t now_us);
  bool take_pdm(std::span<const uint8_t> data, int64_t now_us);

  SrmTableEntry& entry_;
  int slot_;
  PlanterFeatureStatus& features_;
  State state_ = STATE_INITIALIZING;
  PeriodicTimer request_timer_{kRequestPeriodUs};
  PeriodicTimer state_timer_{kStatePeriodUs};
  bool collected_ = false;
};

// "STATE_KV_CONFIG" ...; "<Bad>" outside the enumeration.
const char* srm_collector_state_name(int state);

}  // namespace Comm
