// Run-screen tiles of one machine figure or state each, in the right-hand
// column (size classes 1 and 2): network traffic (24), the planting speed
// (30), the hybrid being planted (31), the CCS pressure (47), the acres
// per hour (23) and the gyro (36). The product tiles (insecticide, flow
// reducer and blowers, the liquid products) are in status_product_tiles.h.
// GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

inline constexpr uint32_t kAcresPerHourTileId = 23;
inline constexpr uint32_t kNetworkTileId = 24;
inline constexpr uint32_t kPlantingSpeedTileId = 30;
inline constexpr uint32_t kPlantingHybridsTileId = 31;
inline constexpr uint32_t kGyroTileId = 36;
inline constexpr uint32_t kCCSPressureTileId = 47;

// The receive and transmit rates; nothing supplies them, so both show
// their placeholders.
class DashboardNetwork : public BoxedTile<4> {
 public:
  DashboardNetwork();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
};

class DashboardPlantingSpeed : public BoxedTile<3> {
 public:
  DashboardPlantingSpeed();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
};

// The name of the one seed hybrid in use, or "Mixed" for more than one.
class DashboardPlantingHybrids : public BoxedTile<2> {
 public:
  DashboardPlantingHybrids();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

// The CCS pressure with the two CCS status bars below it.
class DashboardCCSPressure : public BoxedTile<5> {
 public:
  DashboardCCSPressure();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The CCS diagnostics, while CCS is present and the tile shows a figure.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  bool present_ = false;
};

// Speed x working width x 5280 / 43560.
class DashboardAcresPerHour : public BoxedTile<2> {
 public:
  DashboardAcresPerHour();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
};

// The gyro's state, or its turn rate with the direction of the turn.
class DashboardGyro : public BoxedTile<2> {
 public:
  DashboardGyro();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The gyro zeroing, while the tile shows a figure.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

}  // namespace Gui
