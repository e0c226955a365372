/*
 * Keeps one shared state, built on the first call.
 */
#include "gui/terravo/terravo_express_state.h"

#include "mapping/terravo/model/terravo_field.h"

namespace Gui {

TerravoExpressState& terravo_express_state() {
  static TerravoExpressState state;
  return state;
}

}  // namespace Gui
