// What the row statistics read of one row in a row-unit packet: the status
// byte's parts, the reset count, the value and error bytes, and the three
// recent sensor codes with three further values.
#pragma once

#include <array>
#include <cstdint>

namespace ThreadComm {
struct DcRowUnitPacket;
}

inline constexpr int kRowUnitReportRows = 54;

struct RowUnitReport {
  bool valid = false;    // status bit 7
  bool present = false;  // status bit 6: the module is present
  uint8_t code = 0;      // status bits 0-5: the current sensor code
  uint8_t value = 0;
  uint8_t resets = 0;               // resets since the last report
  uint8_t error = 0;                // bits 0-6: packet error percentage
  std::array<int16_t, 6> recent{};  // three recent sensor codes, three further values
};

// One report per row. The packet carries no reset count or error byte
// today: both are 0.
std::array<RowUnitReport, kRowUnitReportRows> row_unit_reports(const ThreadComm::DcRowUnitPacket& packet);
