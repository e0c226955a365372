/*
 * Keeps a single record for the process; a reset assigns into it, so references already handed out
 * stay valid.
 */
#include "gui/navigation/row_failure_seen.h"

namespace Gui {

RowFailureSeen& row_failure_seen() {
  static RowFailureSeen seen;
  return seen;
}

void reset_row_failure_seen() { row_failure_seen() = RowFailureSeen{}; }

}  // namespace Gui
