#include "gui/home/dashboard_tile_drawing.h"

#include <array>
#include <cstdio>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

struct TileSize {
  int size_class;
  Point size;
};

constexpr std::array<TileSize, 5> kTileSizes = {{
    {0, {192, 188}},
    {2, {79, 92}},
    {5, {192, 124}},
    {6, {162, 124}},
    {7, {78, 92}},
}};

constexpr int kTileFrameStyle = 11;

}  // namespace

Point dashboard_tile_size(int size_class) {
  for (const TileSize& entry : kTileSizes) {
    if (entry.size_class == size_class) return entry.size;
  }
  return {};
}

void draw_dashboard_tile(int32_t /*window_id*/, GtkWidget* /*widget*/, cairo_t* cr, Point centre, int size_class,
                         int32_t tile_id) {
  const Point size = dashboard_tile_size(size_class);
  if (size.x <= 0) return;
  const Rect frame{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  draw_button(cr, frame, kTileFrameStyle, 0);
  char id_text[16];
  std::snprintf(id_text, sizeof id_text, "%d", static_cast<int>(tile_id));
  const TextArg id(id_text);
  const Rect label{frame.x + 4, frame.y + 4, frame.w - 8, frame.h - 8};
  draw_label(cr, &label, 0, &id, kAlignCentre, 24, 10, kBoxGrey, kWhite);
}

}  // namespace Gui
