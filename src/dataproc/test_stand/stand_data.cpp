/*
 * Unpacks one periodic packet of the test stand into plain fields and, on request, turns its five
 * closing bytes into a time. read_stand_data comes first, and stand_clock_seconds then works on
 * its result alone.
 */
#include "dataproc/test_stand/stand_data.h"

#include <ctime>

#include "packets/dc_cx_packets.h"

// The packet's status bytes are response bytes 3 to 18: 3 the status, 4-7
// the buttons, 8-9 vacuum, 10-11 torque, 14 meter speed, 15 blower output;
// the closing bytes are 17, 18 and the carried word and byte (19-21).
CalvexStandData read_stand_data(const ThreadComm::DcCxDataPacket& packet) {
  const uint8_t* bytes = packet.status;
  const uint16_t carried = packet.carried_word;
  CalvexStandData data;
  data.status = bytes[0];
  for (std::size_t i = 0; i < data.buttons.size(); ++i) data.buttons[i] = bytes[1 + i];
  // Low byte first: bytes 0x2C and 0x01 give 0x012C, which is 300 tenths.
  data.vacuum_tenths = static_cast<uint16_t>(bytes[5] | (bytes[6] << 8));
  data.torque_hundredths = static_cast<uint16_t>(bytes[7] | (bytes[8] << 8));
  data.meter_rpm = bytes[11];
  data.blower_output = bytes[12];
  data.closing = {bytes[14], bytes[15], static_cast<uint8_t>(carried), static_cast<uint8_t>(carried >> 8),
                  packet.carried_byte};
  return data;
}

// The top two bits of closing[4], which closing_use() reads, are not looked at here, so check them
// first.
std::optional<int64_t> stand_clock_seconds(const CalvexStandData& data) {
  const uint32_t word = static_cast<uint32_t>(data.closing[1]) | (static_cast<uint32_t>(data.closing[2]) << 8) |
                        (static_cast<uint32_t>(data.closing[3]) << 16) | (static_cast<uint32_t>(data.closing[4]) << 24);
  std::tm tm{};
  tm.tm_sec = data.closing[0];
  tm.tm_min = static_cast<int>(word & 0x3F);
  tm.tm_hour = static_cast<int>((word >> 6) & 0x1F);
  tm.tm_mday = static_cast<int>((word >> 11) & 0x1F);
  tm.tm_mon = static_cast<int>((word >> 16) & 0xF) - 1;
  // Seven bits of years since 2000, while std::tm counts from 1900: a stored 24 becomes 124, the
  // year 2024.
  tm.tm_year = static_cast<int>((word >> 23) & 0x7F) + 100;
  if (tm.tm_sec > 59 || tm.tm_min > 59 || tm.tm_hour > 23 || tm.tm_mday < 1 || tm.tm_mon < 0 || tm.tm_mon > 11) {
    return std::nullopt;
  }
  return static_cast<int64_t>(timegm(&tm));
}
