// The live planting data message for the companion application and for
// displays that share this display's data: rows, population, acres and the
// down-force state. An unforced send goes out only when the GPS status
// changed, at most once every 2 s.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace veltrin::event {
class EventObject;
}

namespace veltrin::protobuf {
class LivePlantingData;
}

inline constexpr int64_t kLivePlantingDataMinGapUs = 2'000'000;
inline constexpr uint32_t kLivePlantingDataSharingHeader = 100;

// What the message is made from and where it goes.
class LiveDataSources {
 public:
  virtual ~LiveDataSources() = default;
  // The GPS monitor's GPS status byte.
  virtual uint8_t gps_status() = 0;
  // The application clock, µs.
  virtual int64_t now_us() = 0;
  // Display sharing asks for no live data.
  virtual bool live_data_suppressed() = 0;
  // Fills the rows and the population.
  virtual void fill_live_planting_rows(veltrin::protobuf::LivePlantingData& message) = 0;
  // The field summary's pass and field acres together.
  virtual double field_summary_acres() = 0;
  // Counter 0 (A) or 1 (B), acres.
  virtual double counter_acres(int counter) = 0;
  // Down-force control enabled and running.
  virtual bool down_force_control_active() = 0;
  // The display-sharing link is sending.
  virtual bool sharing_link_sending() = 0;
  virtual void remote_display_send(std::span<const uint8_t> body) = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
};

class LivePlantingDataSender {
 public:
  explicit LivePlantingDataSender(LiveDataSources& sources) : sources_(sources) {}

  // time_us defaults to the application clock, message_time_us to time_us.
  void send(bool forced, std::optional<int64_t> time_us = std::nullopt,
            std::optional<int64_t> message_time_us = std::nullopt);

 private:
  LiveDataSources& sources_;
  bool status_known_ = false;
  uint8_t gps_status_ = 0;
  int64_t last_sent_us_ = 0;
};
