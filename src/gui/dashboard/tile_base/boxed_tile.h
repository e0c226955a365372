// A dashboard tile that owns its `kBoxes` text boxes; its constructor binds
// them to the tile's tables with set_text_boxes(rows, layouts, boxes_,
// kBoxCount). GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

template <int kBoxes, class Base = DashboardButton>
class BoxedTile : public Base {
 public:
  static constexpr int kBoxCount = kBoxes;

  TextBox& box(int i) { return boxes_[i]; }

 protected:
  // The constructors of Base, with their access.
  using Base::Base;

  TextBox boxes_[kBoxCount];
};

}  // namespace Gui
