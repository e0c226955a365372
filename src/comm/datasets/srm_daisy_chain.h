// The daisy-chain addressing of the row modules (SRMs). Every SRM powers up
// without a bus address; only the first one whose predecessor has an
// address answers a daisy-status request. The procedure resets all
// controllers, asks who is next, gives the one that answers the next
// address (32, 33, ...) and stops after four request periods without a new
// module. It notices two modules answering the first request (a short in
// the harness), duplicate serials and more than 55 modules, and at the end
// merges its result with the table of earlier runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "comm/periodic_timer.h"
#include "comm/periph/srm_device_table.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Comm {

inline constexpr uint32_t kResetAllControllersKey = 0xF207;
inline constexpr uint32_t kRequestDaisyStatusKey = 0xF2A5;
inline constexpr uint32_t kSrmDaisyStatusKey = 0xE8;
inline constexpr uint32_t kSrmSetAddressKey = 0xE9;
inline constexpr int kFirstSrmAddress = 32;

// The detail word bits of the daisy-chain-shorted event.
inline constexpr int32_t kShortDetailShorted = 1 << 27;
inline constexpr int32_t kShortDetailTwoTankDrive = 1 << 28;
inline constexpr int32_t kShortDetailHasRow = 1 << 30;
inline constexpr int32_t kShortDetailFirstModule = static_cast<int32_t>(1u << 31);

class SrmDaisyChain {
 public:
  enum class State {
    kUninitialized = 0,
    kWaitForConfig = 1,
    kPrebootDelay = 2,
    kReboot = 3,
    kRequest = 4,
    kSetAddress = 5,
    kComplete = 6,
  };

  // Posts the daisy-chain-shorted event with its detail word.
  using ShortPoster = std::function<void(int32_t detail)>;
  // Takes the result of a finished run for storing.
  using TableSink = std::function<void(const SrmDeviceTable&)>;

  static constexpr int64_t kRequestPeriodUs = 200'000;

  // The default poster posts the system event, active, with a popup.
  explicit SrmDaisyChain(int64_t now_us, ShortPoster poster = {}, TableSink sink = {});
  ~SrmDaisyChain();
  SrmDaisyChain(const SrmDaisyChain&) = delete;
  SrmDaisyChain& operator=(const SrmDaisyChain&) = delete;

  // Back to waiting for the configurations, nothing given out, result cleared.
  void restart();
  // Starts a run without waiting for the configurations.
  void start();
  void set_planter_config(const veltrin::config::PlanterConfig& config);
  // The table of earlier runs, handed over with the stored periph configuration.
  void set_periph_config(const SrmDeviceTable& previous);
  // Where the run writes its result; a run without one still hands out addresses.
  void set_result_table(SrmDeviceTable* table);
  // No reset before deadline_us (the modules are busy erasing).
  void hold_off_until(int64_t deadline_us) { preboot_deadline_us_ = deadline_us; }

  // Fills packet with the next message to send and returns its length; 0
  // when there is nothing to send or packet is too small for it.
  std::size_t daisy_get_request(std::span<uint8_t> packet, int64_t now_us);
  // True when packet is a daisy-status answer holding a serial; it is then handled.
  bool daisy_receive(std::span<const uint8_t> packet, int64_t now_us);

  bool is_complete() const { return state_ == State::kComplete; }
  State state() const { return state_; }
  int last_address() const { return last_address_; }

 private:
  void set_daisy_state(State state);
  void handle_status(const SrmTableEntry& serial, int64_t now_us);
  void assign_candidate(int64_t now_us);
  void report_short(const SrmTableEntry& other);
  int32_t short_detail(int index) const;
  bool in_result(const SrmTableEntry& serial) const;
  void finish_run();

  ShortPoster poster_;
  TableSink sink_;
  State state_ = State::kUninitialized;
  int64_t preboot_deadline_us_ = 0;
  PeriodicTimer request_timer_;
  int request_count_ = 0;
  bool candidate_seen_ = false;
  int last_address_ = kFirstSrmAddress - 1;
  SrmTableEntry candidate_{};
  int answering_address_ = 0;
  bool periph_config_received_ = false;
  bool planter_config_received_ = false;
  std::unique_ptr<veltrin::config::PlanterConfig> planter_config_;
  SrmDeviceTable previous_{};
  SrmDeviceTable* result_ = nullptr;
};

const char* srm_daisy_state_name(SrmDaisyChain::State state);

}  // namespace Comm
