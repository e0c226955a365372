// The rows of the down-force status block that count: listed, with a
// status, and neither disabled nor faulted; with the lowest and the highest
// of them by recent average load (the first valid row, replaced only by a
// strictly smaller, resp. larger, value).
#pragma once

struct DownForceStatus;

namespace Gui {

struct DownForceRowScan {
  int valid = 0;
  int lowest = -1;   // row index, -1 without a valid row
  int highest = -1;  // row index, -1 without a valid row
};

DownForceRowScan scan_down_force_rows(const DownForceStatus& block);

}  // namespace Gui
