/*
 * Unpacks the two per-row arrays of a row-unit packet into one report per row, leaving at their
 * default of 0 the fields that it does not fill.
 */
#include "dataproc/system_status/row_status/row_unit_reports.h"

#include "packets/dc_row_unit_packet.h"

static_assert(kRowUnitReportRows == ThreadComm::kRowUnitRows);

std::array<RowUnitReport, kRowUnitReportRows> row_unit_reports(const ThreadComm::DcRowUnitPacket& packet) {
  std::array<RowUnitReport, kRowUnitReportRows> reports{};
  for (int r = 0; r < kRowUnitReportRows; ++r) {
    // For example, 0xC3 is valid and present with code 3, and 0x43 is present but not valid.
    const uint8_t status = packet.entries[r].flags;
    RowUnitReport& report = reports[r];
    report.valid = (status & 0x80u) != 0;
    report.present = (status & 0x40u) != 0;
    report.code = static_cast<uint8_t>(status & 0x3Fu);
    report.value = packet.entries[r].sensor_value;
    const ThreadComm::DcRowUnitEntryB& details = packet.details[r];
    // Codes go to the front of recent and averages behind them, the order in which kind_reported()
    // expects them.
    for (int k = 0; k < ThreadComm::kRowUnitSensors; ++k) {
      report.recent[k] = static_cast<int16_t>(details.sensor_type[k]);
      report.recent[ThreadComm::kRowUnitSensors + k] = static_cast<int16_t>(details.sensor_average[k]);
    }
  }
  return reports;
}
