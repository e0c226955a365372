// Where the GPS filter's packets go: the speed packet or the GPS state
// packet of each fix to the data processing thread. The posting outputs
// send them to its inbox; tests record them instead.
#pragma once

namespace ThreadComm {
struct DcSpeedDataPacket;
struct DcGpsStatePacket;
}  // namespace ThreadComm

class GpsFilterOutputs {
 public:
  virtual ~GpsFilterOutputs() = default;
  virtual void post_speed(const ThreadComm::DcSpeedDataPacket& packet) = 0;
  virtual void post_state(const ThreadComm::DcGpsStatePacket& packet) = 0;
};

class PostingGpsFilterOutputs final : public GpsFilterOutputs {
 public:
  void post_speed(const ThreadComm::DcSpeedDataPacket& packet) override;
  void post_state(const ThreadComm::DcGpsStatePacket& packet) override;
};

// The process's posting outputs.
GpsFilterOutputs& posting_gps_filter_outputs();
