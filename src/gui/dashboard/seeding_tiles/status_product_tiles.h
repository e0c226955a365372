// Run-screen tiles of the products beside the seed, in the right-hand
// column (size classes 1 and 2): the kRotor insecticide drive (42), the
// flow reducer or the blowers (13), and for each of the two liquid
// products its rate control (38, 39) and its tank level (40, 41). GTK
// thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

inline constexpr uint32_t kFlowReducerBlowerTileId = 13;
inline constexpr uint32_t kKDoseControlTileId = 38;    // product 1; 39 product 2
inline constexpr uint32_t kKDoseTankLevelTileId = 40;  // product 1; 41 product 2
inline constexpr uint32_t kInsecticideTileId = 42;

// 65535 of a blower's raw pressure stands for this many inches of water.
inline constexpr double kBlowerFullScaleInchesOfWater = 34.6;
inline constexpr double kBlowerRawFullScale = 65535.0;

// Whether insecticide is enabled, and its rate or what keeps it from
// applying.
class DashboardInsecticide : public BoxedTile<3> {
 public:
  DashboardInsecticide();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

// The flow reducer's pressure and state, or without a flow reducer the
// pressures of the two blower fans.
class DashboardFlowReducerBlowerControl : public BoxedTile<5> {
 public:
  DashboardFlowReducerBlowerControl();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

// A liquid product's target and applied rates in the colours of its rate
// mode and pumps.
class DashboardKDoseControl : public BoxedTile<3> {
 public:
  // Product 0 or 1: tile 38 or 39.
  explicit DashboardKDoseControl(int product);

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The product's control screen; nothing for a disabled or missing product.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int product() const { return product_; }

 private:
  int product_;
  int32_t control_window_ = 0;  // the product's control screen, 0 none
};

// A liquid product's remaining tank volume.
class DashboardKDoseTankLevel : public BoxedTile<5> {
 public:
  // Product 0 or 1: tile 40 or 41.
  explicit DashboardKDoseTankLevel(int product);

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  int product() const { return product_; }

 private:
  int product_;
  int32_t control_window_ = 0;  // the product's control screen, 0 none
};

}  // namespace Gui
