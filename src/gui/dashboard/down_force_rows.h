// The rows of the down-force block that count: listed, with a status, and
// not left out by flag bit 1 or 2; with the lowest and the highest of them
// (the first valid row, replaced only by a strictly smaller, resp. larger,
// value).
#pragma once

struct GuiDownForceRecord;

namespace Gui {

struct DownForceRowScan {
  int valid = 0;
  int lowest = -1;   // row index, -1 without a valid row
  int highest = -1;  // row index, -1 without a valid row
};

DownForceRowScan scan_down_force_rows(const GuiDownForceRecord& block);

}  // namespace Gui
