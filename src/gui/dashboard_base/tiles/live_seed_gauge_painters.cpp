/*
 * Creates the shared painter table on first use and returns it by reference.
 */
#include "gui/dashboard_base/tiles/live_seed_gauge_painters.h"

namespace Gui {

LiveSeedGaugePainters& live_seed_gauge_painters() {
  static LiveSeedGaugePainters painters;
  return painters;
}

}  // namespace Gui
