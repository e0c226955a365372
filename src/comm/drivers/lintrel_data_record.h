// One Lintrel module's data record: keeps the latest control and 50 Hz
// data, publishes them as LintrelModuleDataEvent, and turns each swath
// message into the SV_DATA packet and its planter-control twin. Also posts
// the module's transitions, event codes and start-up PWM results and
// publishes its accelerometer and gyro data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class ClockSource;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {
struct DcSvDataPacket;
struct PlanterControlLnmSwathPacket;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;
class PlanterFeatureStatus;

struct LintrelDataLinks {
  ClockSource& clock;
  DcPoster& poster;
  const PlanterFeatureStatus* features = nullptr;
  // Default: post_to_planter_control.
  std::function<bool(std::span<const uint8_t>)> post_planter_control;
};

class LintrelDataRecord {
 public:
  LintrelDataRecord(int index, LintrelDataLinks links);

  // Control, swath and 50 Hz messages by key; other keys do nothing.
  void handle(uint32_t key, std::span<const uint8_t> data);
  void transitions(std::span<const uint8_t> data);
  void event_codes(std::span<const uint8_t> data);
  void startup_pwm(std::span<const uint8_t> data);
  void accel_gyro(std::span<const uint8_t> data, const veltrin::config::PlanterConfig& config);

  int index() const { return index_; }
  const std::string& name() const { return name_; }

 private:
  void control(std::span<const uint8_t> data);
  void hz50(std::span<const uint8_t> data);
  void swath(std::span<const uint8_t> data);
  bool publish_wanted() const;

  int index_;
  LintrelDataLinks links_;
  std::array<uint8_t, 48> control_{};
  bool control_fresh_ = false;
  std::array<uint8_t, 48> hz50_{};
  bool hz50_fresh_ = false;
  std::string name_;
};

// The SV_DATA packet and its planter-control twin from the three blocks
// (the demo simulation builds them too). Times in program microseconds.
void build_lintrel_packets(int index, bool control_fresh, bool hz50_fresh, std::span<const uint8_t, 48> control,
                           std::span<const uint8_t, 24> swath, std::span<const uint8_t, 48> hz50, int64_t dc_time_us,
                           int64_t planter_time_us, ThreadComm::DcSvDataPacket& dc,
                           ThreadComm::PlanterControlLnmSwathPacket& planter);

}  // namespace Comm
