/*
 * Logs the shown texts of the placed tiles, one line each, after escaping them. It keeps no timer,
 * so the caller sets the pace.
 */
#include "gui/dashboard/tile_base/tile_text_log.h"

#include <string>

#include "debuglog/debug_log.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

std::string escaped_tile_texts(std::string_view texts) {
  std::string escaped;
  escaped.reserve(texts.size());
  for (const char c : texts) {
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\\') {
      // Doubling the backslash keeps a text that really contains \n distinct from an escaped line
      // break.
      escaped += "\\\\";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void log_tile_texts() {
  if (opt::d_tile_texts == 0) return;
  const DashboardButtonCollection& collection = dashboard_collection();
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    // Slots without a tile give null and get no line.
    const DashboardButton* tile = collection.placed_tile(slot);
    if (tile == nullptr) continue;
    const std::string texts = escaped_tile_texts(tile->shown_texts());
    debug_printf(DLOG_TS "Tile %u: %s\n", get_current_time_us(), static_cast<unsigned>(tile->tile_id()), texts.c_str());
  }
}

}  // namespace Gui
