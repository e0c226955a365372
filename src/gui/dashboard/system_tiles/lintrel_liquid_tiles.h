// The two tiles of the Lintrel liquid (or granular) product in the
// right-hand column: tile 26 shows the commanded rate with the control state
// (switched off, default rate, variable rate), tile 27 the measured rate and
// the liquid pressure, each half in the colour of its own status. Both open
// the Lintrel liquid control window when touched, but not in sidedress
// mode. GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

// The commanded rate as shown: per acre, or in metric units litres per
// hectare for a fluid (kind 2), kilograms per hectare for a granular
// product (kind 3) and per hectare for any other kind.
double lintrel_displayed_rate(int product_kind, double rate_per_acre, bool metric);

// Whether the first liquid or granular drive section (0 to 9) follows a
// prescription attribute of the field.
bool lintrel_has_prescription(const veltrin::config::PlanterConfig& config,
                              const veltrin::protobuf::FieldConfig& field);

class DashboardLNLiquid : public BoxedTile<2> {
 public:
  DashboardLNLiquid();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool granular() const { return granular_; }

 private:
  void show_rate_text(GuiData data, double rate, bool prescription);

  bool sidedress_mode_ = false;
  bool granular_ = false;
};

class DashboardLNLiquidStatus : public BoxedTile<5> {
 public:
  DashboardLNLiquidStatus();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool granular() const { return granular_; }
  int rate_status() const { return rate_status_; }
  int pressure_status() const { return pressure_status_; }

 private:
  bool granular_ = false;
  int rate_status_ = 0;
  int pressure_status_ = 0;
};

}  // namespace Gui
