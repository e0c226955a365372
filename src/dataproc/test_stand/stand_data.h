// The stand's periodic data (DC_PACKET_TYPE_CX_DATA) read into its fields:
// status bits, button presses since the last packet, vacuum, torque, meter
// speed, blower output and the five closing bytes, which carry the stand's
// clock or pulse data as the top bits of the last one say.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ThreadComm {
struct DcCxDataPacket;
}  // namespace ThreadComm

inline constexpr int32_t kStandBytesUseClock = 1;
inline constexpr int32_t kStandBytesUsePulses = 2;

struct CalvexStandData {
  uint8_t status = 0;  // bit 0 meter motor enabled, 1 running, 3 shown, 4 blower enabled, 5 running, 6 shown
  std::array<uint8_t, 4> buttons{};  // speed up, speed down, vacuum up, vacuum down
  uint16_t vacuum_tenths = 0;
  uint16_t torque_hundredths = 0;
  uint8_t meter_rpm = 0;
  uint8_t blower_output = 0;  // 255 off, 64 full
  std::array<uint8_t, 5> closing{};

  bool bit(int32_t number) const { return ((status >> number) & 1) != 0; }
  int32_t closing_use() const { return closing[4] >> 6; }
};

CalvexStandData read_stand_data(const ThreadComm::DcCxDataPacket& packet);

// The stand's clock of closing bytes that carry it, as seconds since 1970
// (UTC); none for an impossible date.
std::optional<int64_t> stand_clock_seconds(const CalvexStandData& data);
