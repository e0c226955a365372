// What lets a simulated row's seeds reach its seed sensor: its clutch
// engaged (its Lintrel output not energized) and its seeding drive turning.
// Each change of the two reaches the sensor a fixed delay after the
// output or drive switched: kSimSeedStartDelayUs when seeds start flowing,
// kSimSeedStopDelayUs when they stop. While the planter is lifted, a row
// on a turning drive meters seeds at the drive's speed times its seeds
// per revolution. Rows without a clutch output or seeding drive on a
// simulated Lintrel module always flow and plant their recorded seeds.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class LnmSimState;

inline constexpr uint64_t kSimSeedStartDelayUs = 300'000;
inline constexpr uint64_t kSimSeedStopDelayUs = 200'000;
inline constexpr int kSimSeedGateRows = 54;

class SimSeedGate {
 public:
  // The rows' clutch outputs and seeding drives of the planter, on the
  // simulated Lintrel modules given (module k serves outputs 24k to
  // 24k + 23 and drives 3k to 3k + 2); the modules outlive the gate.
  void configure(const veltrin::config::PlanterConfig& config, std::span<const LnmSimState* const> modules);

  // Brings every row's flow up to now_us (times never go back).
  void advance(uint64_t now_us);
  // Whether the row's seeds reach its sensor, and since when (0: always).
  bool flowing(int row) const;
  uint64_t flow_changed_us(int row) const;
  // The row's seeds come from its turning drive rather than the recording:
  // the planter is lifted and the row has a seeding drive.
  bool metering(int row) const;
  // The seeds the row's drive metered since the last call, at most limit.
  uint32_t take_metered_seeds(int row, uint32_t limit);

 private:
  struct Row {
    const LnmSimState* clutch_module = nullptr;
    int output = -1;
    const LnmSimState* drive_module = nullptr;
    int drive = -1;
    double seeds_per_revolution = 0.0;
    bool open = true;          // clutch engaged and drive turning, as commanded
    bool flowing = true;       // as the sensor sees it
    uint64_t due_us = 0;       // when flowing takes the value of open
    bool change_due = false;
    uint64_t changed_us = 0;   // when flowing last changed
    double rps = 0.0;          // the drive's speed while the seeds flow
    double metered = 0.0;      // seeds not yet taken
  };

  // Whether the row is open now; since_us: the latest switching it follows.
  bool open_now(const Row& row, uint64_t& since_us) const;
  bool metering_row(const Row& row) const;

  std::array<Row, kSimSeedGateRows> rows_{};
  const LnmSimState* lift_sensor_ = nullptr;
  uint64_t last_us_ = 0;
};

}  // namespace Comm
