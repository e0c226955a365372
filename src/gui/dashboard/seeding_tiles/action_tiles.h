// The run-screen tiles that are pressed rather than read: simulated
// headlands and the boundary recorder open their screens, the planter flip
// turns the planter round, demo control switches demo planting on the
// Tessik Connector, and the blank strip tile advances the bottom strip
// (also, on the test stand, whenever a new test begins). GTK thread only.
#pragma once

#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/shared/setup_data/headlands_entry.h"
#include "gui/widgets/text_box.h"

namespace Gui {

// A tile of one white label on the near-black body; redrawn when forced.
class DashboardLabelTile : public DashboardButton {
 public:
  void update(GuiData data, bool force) override;
  TextBox& box() { return box_; }

 protected:
  DashboardLabelTile(uint32_t tile_id, TileTextBoxFormat* rows, TileTextBoxLayout* layouts);

 private:
  TextBox box_;
};

class DashboardSimulatedHeadlands : public DashboardLabelTile {
 public:
  DashboardSimulatedHeadlands();
  // The field's changes, which settle a press held for its record.
  void subscribe(GuiData data, int32_t window) override;
  // Whether the field names a boundary, a held press judged once the
  // field's record is there, then the redraw when forced.
  void update(GuiData data, bool force) override;
  // The headlands screen, or the popup that a boundary is needed; held
  // until the field's record is there.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
  bool has_boundary() const { return has_boundary_; }

 private:
  void act(HeadlandsEntry::Verdict verdict);

  bool has_boundary_ = false;
  HeadlandsEntry entry_;
};

class DashboardBoundaryRecorder : public DashboardLabelTile {
 public:
  DashboardBoundaryRecorder();
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

class DashboardPlanterFlip : public DashboardLabelTile {
 public:
  DashboardPlanterFlip();
  // Asks the planter control thread to flip the planter.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

class DashboardDemoControl : public BoxedTile<2> {
 public:
  DashboardDemoControl();
  void subscribe(GuiData data, int32_t window) override;
  // "Enabled" on green or "Disabled" on yellow while demo planting is
  // available, else "--" on grey.
  void update(GuiData data, bool force) override;
  // Toggles the flag and sends it, whatever the tile shows.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool demo_on() const { return demo_on_; }

 private:
  bool demo_on_ = true;
};

class DashboardBlankDUV : public DashboardButton {
 public:
  DashboardBlankDUV();
  void subscribe(GuiData data, int32_t window) override;
  // On the test stand, advances the strip once for each new test.
  void update(GuiData data, bool force) override;
  // The dark red body and nothing else.
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  int32_t seen_test_id_ = 0;
};

}  // namespace Gui
