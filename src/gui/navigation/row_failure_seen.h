// The row failures the display has shown the operator, whichever screen
// object or thread asked for them: the run screen's record of what it saw
// at its last update, and the row whose details an automatic jump (data
// processing's) opened, which the run screen does not open again when the
// failure reaches its data later. GTK thread only; lives for the whole
// process.
#pragma once

namespace Gui {

struct RowFailureSeen {
  int failed_row = -1;  // the one failed row at the run screen's last update, -1: none
  int flagged_rows = 0;
  int shown_row = -1;  // opened by an automatic jump, until the run screen sees a new failure
};

RowFailureSeen& row_failure_seen();
// Back to the initial state (tests).
void reset_row_failure_seen();

}  // namespace Gui
