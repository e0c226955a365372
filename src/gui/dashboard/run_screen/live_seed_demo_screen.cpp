/*
 * Runs the demo window from a single screen object that is created on the first show and kept
 * until it is destroyed at shut-down. Each tick from the GUI data queues the four seed strips for
 * redraw, and the expose handler then calls paint, which scales the canvas to the widget and lets
 * each lane's player draw itself. A press pauses or resumes, while a double press or closing the
 * window hides it but keeps the object and its players for the next show.
 */
#include "gui/dashboard/run_screen/live_seed_demo_screen.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "util/rgb_color.h"

namespace Gui {

namespace {

constexpr int kLaneHeight = 92;
// These boxes are in canvas units and describe lane 0; their zero widths are replaced in
// lane_boxes.
constexpr Rect kSeedStrip{1, 38, 0, 32};
constexpr Rect kUpperText{0, 10, 0, 20};
constexpr Rect kLowerText{1, 70, 0, 20};
constexpr Rect kScaleLine{1, 368, 0, 15};
constexpr RgbColor kBackground{0.4, 0.10588, 0.09412};

constexpr TextSpec kLaneNames[kLiveSeedDemoLanes] = {
    {0, "Row 1   Veltrin kPrism", nullptr},
    {0, "Row 2   Standard Finger Meter", nullptr},
    {0, "Row 3   Standard Vac Meter", nullptr},
    {0, "Row 4   Veltrin jPrism", nullptr},
};

std::unique_ptr<LiveSeedDemoScreen>& the_screen() {
  static std::unique_ptr<LiveSeedDemoScreen> screen;
  return screen;
}

// Shifts a lane 0 box down by whole lanes: the seed strip at y 38 lies at 38 + 2 * 92 = 222 in
// lane 2.
Rect lane_box(const Rect& box, int lane, int width) { return Rect{box.x, box.y + kLaneHeight * lane, width, box.h}; }

}  // namespace

LiveSeedDemoScreen::LiveSeedDemoScreen()
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      event_box_(gtk_event_box_new()),
      drawing_area_(gtk_drawing_area_new()) {
  gtk_window_set_title(GTK_WINDOW(window_), "Trelix Orvane");
  gtk_window_set_default_size(GTK_WINDOW(window_), kLiveSeedDemoWidth, kLiveSeedDemoHeight);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_widget_set_size_request(drawing_area_, kLiveSeedDemoWidth, kLiveSeedDemoHeight);
  gtk_container_add(GTK_CONTAINER(event_box_), drawing_area_);
  gtk_container_add(GTK_CONTAINER(window_), event_box_);
  g_signal_connect(window_, "delete_event", G_CALLBACK(on_LiveSeedDemoScreen_delete_event), this);
  g_signal_connect(event_box_, "button_press_event", G_CALLBACK(on_btnLiveSeedDemoDrawing_button_press_event), this);
  g_signal_connect(event_box_, "button_release_event", G_CALLBACK(on_btnLiveSeedDemoDrawing_button_release_event),
                   this);
  g_signal_connect(drawing_area_, "expose_event", G_CALLBACK(on_drawLiveSeedDemo_expose_event), this);
}

LiveSeedDemoScreen::~LiveSeedDemoScreen() {
  // Unregistering comes first so that no tick is delivered to a screen being destroyed; the GUI
  // data may be gone already.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  // Destroying the top-level window also destroys the event box and drawing area, and with them
  // the handlers that hold this pointer.
  gtk_widget_destroy(window_);
}

int LiveSeedDemoScreen::canvas_width() const { return opt::live_seed_demo_width / 2; }

void LiveSeedDemoScreen::show(GuiData data) {
  if (shown_) return;
  gtk_widget_show_all(window_);
  gtk_window_move(GTK_WINDOW(window_), opt::live_seed_demo_offset, 0);
  for (int lane = 0; lane < kLiveSeedDemoLanes; ++lane) {
    auto& player = players_[static_cast<std::size_t>(lane)];
    // Players left from an earlier show are reused, but their names are translated again each
    // time.
    if (!player) player = std::make_unique<LiveSeedRowPlayer>();
    player->set_name(kLaneNames[lane].translated());
  }
  // hide() does not unregister; on_gui_data_changed ignores the ticks that arrive while the window
  // is hidden.
  if (data) data->register_subscriber(this, -1, kTickBit, 0, 0, 0);
  shown_ = true;
  paused_ = false;
}

void LiveSeedDemoScreen::hide() {
  gtk_widget_hide(window_);
  for (auto& player : players_) {
    if (player) player->stop();
  }
  shown_ = false;
}

void LiveSeedDemoScreen::toggle_paused() {
  if (shown_) paused_ = !paused_;
}

LiveSeedLaneBoxes LiveSeedDemoScreen::lane_boxes(int lane) const {
  const int width = canvas_width();
  const int lane_width = width - 2;
  LiveSeedLaneBoxes boxes;
  boxes.lane = Rect{0, kLaneHeight * lane, width, kLaneHeight};
  boxes.seed_strip = lane_box(kSeedStrip, lane, lane_width);
  boxes.upper_text = lane_box(kUpperText, lane, lane_width);
  boxes.lower_text = lane_box(kLowerText, lane, lane_width);
  // The scale line is not shifted by lane: all lanes get the same one at y 368, just below the
  // four lanes of 92.
  boxes.scale_line = Rect{kScaleLine.x, kScaleLine.y, lane_width, kScaleLine.h};
  boxes.half_width = width / 2;
  return boxes;
}

// Converts a strip from canvas units to pixels with a margin for truncation and smoothed edges: 2
// pixels left and right, 6 above, 2 below. With a canvas 960 wide and an area of 1920 x 1200 the
// scales are 2 and 3.125, so lane 1's strip (1, 130, 958, 32) becomes (0, 400, 1920, 108).
Rect LiveSeedDemoScreen::strip_redraw_area(int lane, int width, int height) const {
  const int canvas = canvas_width();
  // Without a usable canvas width the division below has no meaning, so the whole area is redrawn.
  if (canvas <= 0) return Rect{0, 0, width, height};
  const double x_scale = static_cast<double>(width) / canvas;
  const double y_scale = static_cast<double>(height) / kLiveSeedCanvasHeight;
  const Rect strip = lane_boxes(lane).seed_strip;
  return Rect{static_cast<int>(strip.x * x_scale) - 2, static_cast<int>(strip.y * y_scale) - 6,
              static_cast<int>(strip.w * x_scale) + 4, static_cast<int>(strip.h * y_scale) + 8};
}

void LiveSeedDemoScreen::on_gui_data_changed(GuiData) {
  if (!shown_) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(drawing_area_, &allocation);
  for (int lane = 0; lane < kLiveSeedDemoLanes; ++lane) {
    const Rect area = strip_redraw_area(lane, allocation.width, allocation.height);
    gtk_widget_queue_draw_area(drawing_area_, area.x, area.y, area.w, area.h);
  }
}

void LiveSeedDemoScreen::paint(cairo_t* cr, int width, int height) const {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kBackground.red, kBackground.green, kBackground.blue);
  cairo_paint(cr);
  const int canvas = canvas_width();
  // The background is painted before this test and so appears even without a canvas; a zero scale
  // would put the cairo context into an error state.
  if (canvas > 0 && width > 0 && height > 0) {
    cairo_scale(cr, static_cast<double>(width) / canvas, static_cast<double>(height) / kLiveSeedCanvasHeight);
    for (int lane = 0; lane < kLiveSeedDemoLanes; ++lane) {
      const auto& player = players_[static_cast<std::size_t>(lane)];
      if (!player) continue;
      // The bottom lane alone gets the last-lane flag.
      const int32_t last_lane = lane == kLiveSeedDemoLanes - 1 ? kLiveSeedLastLane : 0;
      player->draw(cr, lane_boxes(lane), lane, kLiveSeedDemoLanes, last_lane, paused_);
    }
  }
  cairo_restore(cr);
}

const LiveSeedRowPlayer* LiveSeedDemoScreen::player(int lane) const {
  if (lane < 0 || lane >= kLiveSeedDemoLanes) return nullptr;
  return players_[static_cast<std::size_t>(lane)].get();
}

void live_seed_demo_show() {
  std::unique_ptr<LiveSeedDemoScreen>& screen = the_screen();
  if (!screen) screen = std::make_unique<LiveSeedDemoScreen>();
  screen->show(gui_data());
  // Queued even if the window was already shown, as show() then returns without doing anything.
  gtk_widget_queue_draw(screen->drawing_area());
}

LiveSeedDemoScreen* live_seed_demo_screen() { return the_screen().get(); }

void live_seed_demo_destroy() { the_screen().reset(); }

gboolean on_LiveSeedDemoScreen_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<LiveSeedDemoScreen*>(data)->hide();
  // TRUE stops GTK from destroying the window, whose widgets the screen object still uses.
  return TRUE;
}

gboolean on_btnLiveSeedDemoDrawing_button_press_event(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* screen = static_cast<LiveSeedDemoScreen*>(data);
  // GDK sends both single presses of a double press before this event, so pause is toggled twice
  // and ends as it was before the window hides.
  if (event != nullptr && event->type == GDK_2BUTTON_PRESS) {
    screen->hide();
  } else {
    screen->toggle_paused();
  }
  return FALSE;
}

gboolean on_btnLiveSeedDemoDrawing_button_release_event(GtkWidget*, GdkEventButton*, gpointer) { return FALSE; }

gboolean on_drawLiveSeedDemo_expose_event(GtkWidget* widget, GdkEventExpose*, gpointer data) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  // The context belongs to this handler and must be destroyed after painting.
  cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
  static_cast<const LiveSeedDemoScreen*>(data)->paint(cr, allocation.width, allocation.height);
  cairo_destroy(cr);
  return FALSE;
}

}  // namespace Gui
