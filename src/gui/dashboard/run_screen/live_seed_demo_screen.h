// The live-seed demo window: a second, undecorated top-level window for a
// large outside screen, showing four animated seed lanes one above the
// other. The drawing is designed on a canvas (live_seed_demo_width / 2 by
// 384 units) and scaled to the window. It exists only with the option
// live_seed_demo; the dashboard shows it. GTK thread only.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <cstdint>
#include <memory>

#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"

class LiveSeedRowPlayer;
struct LiveSeedLaneBoxes;

namespace Gui {

inline constexpr int kLiveSeedDemoLanes = 4;
inline constexpr int kLiveSeedDemoWidth = 1920;
inline constexpr int kLiveSeedDemoHeight = 1200;
inline constexpr int kLiveSeedCanvasHeight = 384;
inline constexpr int kLiveSeedLaneStep = 92;

class LiveSeedDemoScreen : public GuiDataSubscriber {
 public:
  // Builds the hidden window, its event box and drawing area, and connects
  // the handlers below.
  LiveSeedDemoScreen();
  ~LiveSeedDemoScreen() override;
  LiveSeedDemoScreen(const LiveSeedDemoScreen&) = delete;
  LiveSeedDemoScreen& operator=(const LiveSeedDemoScreen&) = delete;

  // Ignored while shown. Shows the window at (live_seed_demo_offset, 0),
  // names the four lanes, subscribes to every tick and unpauses.
  void show(GuiData data);
  // Hides the window and stops the lanes; they keep their players.
  void hide();
  // Shown only: a single press toggles paused.
  void toggle_paused();
  // While shown, queues the seed strips of the four lanes.
  void on_gui_data_changed(GuiData data) override;
  // The background and the lanes, scaled to width x height.
  void paint(cairo_t* cr, int width, int height) const;

  // The canvas units of one lane's boxes (lane 0 to 3).
  LiveSeedLaneBoxes lane_boxes(int lane) const;
  // A lane's seed strip as queued for redraw on an area of width x height.
  Rect strip_redraw_area(int lane, int width, int height) const;

  bool shown() const { return shown_; }
  bool paused() const { return paused_; }
  GtkWidget* window() const { return window_; }
  GtkWidget* drawing_area() const { return drawing_area_; }
  GtkWidget* event_box() const { return event_box_; }
  // Null before the first show.
  const LiveSeedRowPlayer* player(int lane) const;

 private:
  int canvas_width() const;

  GtkWidget* window_ = nullptr;
  GtkWidget* event_box_ = nullptr;
  GtkWidget* drawing_area_ = nullptr;
  bool shown_ = false;
  bool paused_ = false;
  std::array<std::unique_ptr<LiveSeedRowPlayer>, kLiveSeedDemoLanes> players_;
};

// Creates the window on first use, shows it and queues a full redraw.
void live_seed_demo_show();
// Null before the first show.
LiveSeedDemoScreen* live_seed_demo_screen();
// Takes the window down (shut-down).
void live_seed_demo_destroy();

// The window's signal handlers.
gboolean on_LiveSeedDemoScreen_delete_event(GtkWidget* widget, GdkEvent* event, gpointer data);
gboolean on_btnLiveSeedDemoDrawing_button_press_event(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean on_btnLiveSeedDemoDrawing_button_release_event(GtkWidget* widget, GdkEventButton* event, gpointer data);
gboolean on_drawLiveSeedDemo_expose_event(GtkWidget* widget, GdkEventExpose* event, gpointer data);

}  // namespace Gui
