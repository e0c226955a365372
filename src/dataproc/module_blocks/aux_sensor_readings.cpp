#include "dataproc/module_blocks/aux_sensor_readings.h"

#include <algorithm>

namespace {

constexpr uint8_t kRowReports = 0x80;
constexpr uint8_t kAuxTypeBits = 0x3F;
constexpr int kTwelveToEightBits = 4;

bool row_reports(const ThreadComm::DcRowUnitEntryA& entry) {
  return (entry.reports & kRowReports) != 0 || (entry.flags & kRowReports) != 0;
}

}  // namespace

GuiAuxSensorBlock aux_sensor_block(const ThreadComm::DcRowUnitPacket& packet) {
  GuiAuxSensorBlock block{};
  constexpr int kRows = std::min(kSensorBlockRows, ThreadComm::kRowUnitRows);
  for (int row = 0; row < kRows; ++row) {
    const ThreadComm::DcRowUnitEntryA& entry = packet.entries[row];
    if (!row_reports(entry)) continue;
    const ThreadComm::DcRowUnitEntryB& details = packet.details[row];
    uint8_t* bytes = block.readings[row];
    bool any_channel = false;
    for (const AuxSensorByte& aux : kAuxSensorBytes) {
      if (details.sensor_type[aux.channel] == 0) continue;
      any_channel = true;
      bytes[aux.byte] = static_cast<uint8_t>(std::min(details.sensor_average[aux.channel] >> kTwelveToEightBits, 255));
    }
    if (!any_channel && (entry.flags & kAuxTypeBits) != 0) bytes[kAux1RawByte] = entry.sensor_value;
  }
  return block;
}
