// The debug-log text of the Tessik Connector driver's row-calculation and
// row-unit packets: one line per row (row-unit: per row that reports),
// each without its time stamp.
#pragma once

#include <string>
#include <vector>

#include "packets/dc_row_calc_packet.h"
#include "packets/dc_row_unit_packet.h"

namespace Comm {

std::vector<std::string> tk_calc_dump_lines(const ThreadComm::DcRowCalcPacket& packet, int rows);
std::vector<std::string> tk_rum_dump_lines(const ThreadComm::DcRowUnitPacket& packet, int rows);

}  // namespace Comm
