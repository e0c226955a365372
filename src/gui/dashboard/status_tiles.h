// Run-screen tiles of one machine figure or state each, in the right-hand
// column (size classes 1 and 2): network traffic (24), the planting speed
// (30), the hybrid being planted (31), the CCS pressure (47), the acres
// per hour (23) and the gyro (36). The product tiles (insecticide, flow
// reducer and blowers, the liquid products) are in status_product_tiles.h.
// GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/dashboard_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr uint32_t kAcresPerHourTileId = 23;
inline constexpr uint32_t kNetworkTileId = 24;
inline constexpr uint32_t kPlantingSpeedTileId = 30;
inline constexpr uint32_t kPlantingHybridsTileId = 31;
inline constexpr uint32_t kGyroTileId = 36;
inline constexpr uint32_t kCCSPressureTileId = 47;

// The receive and transmit rates; nothing supplies them, so both show
// their placeholders.
class DashboardNetwork : public DashboardButton {
 public:
  static constexpr int kBoxCount = 4;

  DashboardNetwork();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

class DashboardPlantingSpeed : public DashboardButton {
 public:
  static constexpr int kBoxCount = 3;

  DashboardPlantingSpeed();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

// The name of the one seed hybrid in use, or "Mixed" for more than one.
class DashboardPlantingHybrids : public DashboardButton {
 public:
  static constexpr int kBoxCount = 2;

  DashboardPlantingHybrids();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

// The CCS pressure with the two CCS status bars below it.
class DashboardCCSPressure : public DashboardButton {
 public:
  static constexpr int kBoxCount = 5;

  DashboardCCSPressure();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The CCS diagnostics, while CCS is present and the tile shows a figure.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
  bool present_ = false;
};

// Speed x working width x 5280 / 43560.
class DashboardAcresPerHour : public DashboardButton {
 public:
  static constexpr int kBoxCount = 2;

  DashboardAcresPerHour();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

// The gyro's state, or its turn rate with the direction of the turn.
class DashboardGyro : public DashboardButton {
 public:
  static constexpr int kBoxCount = 2;

  DashboardGyro();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The gyro zeroing, while the tile shows a figure.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

}  // namespace Gui
