// A simulated Nimbrel module behind the in-cab gateway (row-bus group 1,
// sub 1). Silent until a reset reaches it: it then answers with its version
// (that of the image the display would install, so no update starts), and
// from then on answers serial-number requests and writes (a number written
// is kept in its file, so that it outlasts the program), log requests
// (five empty logs and its hour counters) and clear-timer requests, and
// sends its data block in two parts once a second and whenever a recorded
// Nimbrel record falls due. The block and the counters report the latest
// record due. Each service timer counts the recorded planting hours since
// it was last cleared (never, at first); while the water separator's holds
// 4 hours or more the block carries the bit of event 553 (drain the water).
// While the planter setup it is sent names a health-check step, the block
// reports the check active with what a healthy module measures in that step.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_periph.h"

namespace veltrin::protobuf {
class NimbrelData;
}  // namespace veltrin::protobuf

namespace Comm {

// The module data block: the first part carries bytes 0 to 63, the second the rest.
inline constexpr std::size_t kNbmSimBlockSize = 71;
// The serial number the module starts with; the display reads the logs of numbers 9,800,000 to 9,899,999.
inline constexpr uint32_t kNbmSimSerialNumber = 9'812'345;
// The sixteen hour-counter words of the log-5 answer, in tenths of an hour (word 4 a count).
inline constexpr std::size_t kNbmSimHourWords = 16;
inline constexpr std::size_t kNbmSimWaterSeparatorWord = 2;
inline constexpr std::size_t kNbmSimCompressorServiceWord = 3;

using NbmSimBlock = std::array<uint8_t, kNbmSimBlockSize>;

// The data block of a record, without event bits.
NbmSimBlock nbm_sim_block(const veltrin::protobuf::NimbrelData& record);

class NbmSimPeriph final : public SimPeriph {
 public:
  // version: the simulation's Nimbrel version, read now when still 0.0.0.
  // serial_path: the file the serial number is read from now and written to
  // when it changes; empty keeps the number in memory only.
  explicit NbmSimPeriph(SimImageVersion& version, std::string serial_path = {});

  // Packets of group 1, sub 1 are answered as the module would; others and
  // messages it does not take are ignored (unknown ones logged).
  void handle_packet(std::span<const uint8_t> packet) override;
  // Answers first, then the data block when due.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;

  // The record's values from time_us on.
  void queue_record(uint64_t time_us, const veltrin::protobuf::NimbrelData& record);

  bool running() const { return running_; }
  uint32_t serial_number() const { return serial_; }
  // The current block, with its event bits.
  NbmSimBlock block() const;
  std::array<uint16_t, kNbmSimHourWords> hour_words() const;

 private:
  struct Values {
    NbmSimBlock block{};
    uint16_t planting_x10 = 0;
    uint16_t auto_control_x10 = 0;
    uint16_t stable_tank_x10 = 0;
    uint16_t stable_control_x10 = 0;
  };

  void answer_log_request(std::span<const uint8_t> request);
  void clear_timer(std::span<const uint8_t> request);
  // Tenths of an hour a service timer holds: the planting hours since it was cleared.
  uint16_t service_x10(uint16_t cleared_at_x10) const;

  void set_serial(std::span<const uint8_t> data);

  SimImageVersion& version_;
  std::string serial_path_;
  bool running_ = false;
  uint32_t serial_ = kNbmSimSerialNumber;
  Values current_;
  std::multimap<uint64_t, Values> pending_;
  bool record_due_ = false;
  uint64_t last_data_us_ = 0;
  // The planting hours (tenths) at the last clear of each service timer.
  uint16_t water_cleared_at_x10_ = 0;
  uint16_t compressor_cleared_at_x10_ = 0;
  uint8_t health_step_ = 0;
};

}  // namespace Comm
