// The row modules' gyro yaw relay, the SRM driver's sink of auxiliary-data
// messages: keeps the strongest yaw and the most serious status since its
// last report and sends them to the planter control thread as one packet
// at most every 100 ms, at once when a reading goes stale after 4 s
// without a message. With log_srm_gyro_data it also publishes each fresh
// yaw on the event bus for the field-map record. Data communication
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "comm/drivers/srm_row_data.h"

namespace Comm {

class SrmGyroRelay final : public SrmAuxDataSink {
 public:
  static constexpr int64_t kReportIntervalUs = 100'000;
  static constexpr int64_t kStaleUs = 4'000'000;

  // Posts a planter-control body, type first.
  using Post = std::function<bool(std::span<const uint8_t>)>;

  // Posts with post_to_planter_control.
  SrmGyroRelay();
  explicit SrmGyroRelay(Post post) : post_(std::move(post)) {}

  // SrmAuxDataSink.
  void take(int64_t now_usec, std::span<const uint8_t> message) override { on_aux_data(now_usec, message); }
  void tick(int64_t now_usec) override { poll(now_usec); }

  // Bytes 0-1 yaw A (int16, x 100); byte 2 bits 0-3 the kind (0 and 4 carry
  // yaw A, 4 also yaw B in bytes 3-4) and bits 4-5 the status. A message
  // too short for its kind is ignored.
  void on_aux_data(int64_t now_usec, std::span<const uint8_t> message);
  // Marks a yaw stale 4 s after its latest message and then reports at once.
  void poll(int64_t now_usec);
  // Publishes the fresh yaw when logging, then posts the packet unless one
  // went less than 100 ms ago and this report is not forced.
  void report(int64_t now_usec, bool forced);

  // Both statuses below 4 and a more serious than b: 2 outranks 3, 3
  // outranks 1, 1 outranks 0.
  static bool status_outranks(uint8_t a, uint8_t b);

 private:
  Post post_;
  int16_t yaw_a_ = 0;
  uint8_t status_ = 0;
  uint8_t valid_a_ = 0;
  int32_t held_a_ = 0;
  int64_t time_a_ = 0;
  int16_t yaw_b_ = 0;
  int16_t valid_b_ = 0;
  int32_t held_b_ = 0;
  int64_t time_b_ = 0;
  int64_t last_report_ = 0;
};

}  // namespace Comm
