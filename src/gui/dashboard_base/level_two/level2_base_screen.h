// The base of the level-2 detail screens behind the dashboard tiles: the
// standard frame with a green title bar over a dark red content area, the
// figure's panels drawn by the screen, and the rectangles of the row bars
// drawn last, so that a touch on a bar opens that row's details. Enter
// reads "Row\nDetails" and opens the row selection. The arrows page
// through the level-2 pages; holding one starts the automatic page cycle.
// The screens refresh once a second. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "platform/clock_source.h"

namespace Gui {

// The content area every level-2 screen paints.
inline constexpr Rect kLevel2Content{1, 51, 538, 428};
// The two panels of the row figures.
inline constexpr Rect kLevel2Panel1{7, 57, 526, 205};
inline constexpr Rect kLevel2Panel2{7, 268, 526, 205};

inline constexpr int32_t kRowSelectionWindow = 176;

// The pages of the automatic page cycle, as the display settings'
// autoscroll_pages flags count them; kNoLevel2Page stands for any window
// that is none.
inline constexpr int kLevel2Pages = 12;
inline constexpr int kNoLevel2Page = 12;
// Windows 158 and 159 are page 3, 161 to 168 pages 1, 5, 2, 6, 7, 4, 10 and
// 11; every other window, 160 too, kNoLevel2Page.
int window_to_autoscroll_page(int32_t window);

// The automatic page cycle, shared by every level-2 screen.
struct Level2Autoscroll {
  bool level2_autoscroll_active = false;
  int level2_autoscroll_direction = 1;
  bool level2_swallow_release = false;     // the release of the held arrow
  int64_t level2_autoscroll_deadline = 0;  // when the next page is due, in microseconds
};
Level2Autoscroll& level2_autoscroll();

class Level2BaseScreen : public ConfigScreen {
 public:
  explicit Level2BaseScreen(int32_t window_id, ClockSource& clock = system_clock_source());

  // The common show of configuration screens, the once-a-second
  // subscription and the green title bar; coming from a window that is no
  // level-2 page stops the page cycle. Derived screens then set their
  // title.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Takes the down-force system, steps the page cycle when its page is
  // due and queues a redraw of the whole screen.
  void update(GuiData data, int first) override;
  // Stops the page cycle and goes back.
  void back() override;
  // The content background, the setting buttons, the screen's boxes, the
  // panels (draw_gauges) and the frame over all.
  void draw(cairo_t* cr) override;
  // "Row\nDetails" in white.
  void update_enter_label() override;
  // The screens edit nothing: the editor stays closed.
  void open_editor(int item, int sub) override;
  // A touch on a row bar opens the row's details (window 5, the 0-based
  // row as its first parameter).
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  // Enter runs leave.
  void browse_enter() override;
  // An arrow's release (the first after a hold is swallowed) stops the
  // page cycle and shows the page below (up) or above (down).
  void browse_up() override;
  void browse_down() override;
  // A held arrow starts the page cycle, up towards higher pages; returns 0.
  int scroll(int direction, int accelerated) override;

  // The window of page; this screen's own for pages 8, 9 and any other.
  int32_t page_to_window(int page) const;
  // Shows the next page in direction (+1 or -1) that the cycle may show,
  // without growing the window history.
  void show_page(int direction);

  // The Enter button's action: the row selection (window 176).
  virtual void leave();
  // Paints the screen's panels and fills the row rectangles.
  virtual void draw_gauges(cairo_t* cr) = 0;

  const Level2RowRects& row_rects() const { return row_rects_; }
  bool kalvorn() const { return kalvorn_; }

 protected:
  Level2RowRects& mutable_row_rects() { return row_rects_; }
  // Every row rectangle back to kNoRowRect, before the panels are drawn.
  void forget_row_rects();
  // The GUI data of the last show or update, else the screen's own.
  GuiData model() const { return shown_ ? shown_ : data(); }
  ClockSource& clock() const { return clock_; }

 private:
  // Pages 10 and 11: the liquid product is configured and not disabled.
  bool page_available(int page) const;

  ClockSource& clock_;
  GuiData shown_;
  bool kalvorn_ = false;
  Level2RowRects row_rects_;
};

}  // namespace Gui
