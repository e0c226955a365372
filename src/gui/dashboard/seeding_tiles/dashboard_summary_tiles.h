// Two text-only tiles. The summary tile of the bottom strip shows the
// planting figures of the whole field (tile 79, "Field Data Summary") or of
// the last pass (tile 80, "Last Pass Summary") in one row of five columns;
// the system information tile (25) shows the display's memory, processor,
// idle and load figures. Neither reacts to touches. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

inline constexpr int32_t kSystemInfoTileId = 25;
inline constexpr int32_t kFieldSummaryTileId = 79;
inline constexpr int32_t kLastPassSummaryTileId = 80;

class DashboardLastPassDUV : public BoxedTile<11> {
 public:
  // Tile 79 or 80.
  explicit DashboardLastPassDUV(uint32_t tile_id);

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The dark red body and the boxes, laid out when the tile was placed.
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

class DashboardSystemInfo : public BoxedTile<14> {
 public:
  DashboardSystemInfo();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

}  // namespace Gui
