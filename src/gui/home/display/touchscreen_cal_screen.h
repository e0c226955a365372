// The touch-screen calibration guide (window 3): on a black screen a tap
// starts it, a crosshair target then waits for a tap at each of five
// points, and a last tap leaves it. The first and the last step give up
// after 10 s with a countdown. No touch calibration service exists here:
// the taps are not collected and nothing is stored. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/screen_base/base_screen.h"
#include "gui/widgets/rect.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr int kTouchCalLastStep = 6;
inline constexpr int64_t kTouchCalTimeoutUs = 10'000'000;
// The target of each step; a step without one has (0, 0).
inline constexpr std::array<Point, kTouchCalLastStep + 1> kTouchCalTargets = {
    {{0, 0}, {50, 50}, {590, 50}, {590, 430}, {50, 430}, {320, 240}, {0, 0}}};

class TouchscreenCalScreen final : public BaseScreen {
 public:
  explicit TouchscreenCalScreen(int32_t window_id);
  ~TouchscreenCalScreen() override;

  // The clock of the steps' time-outs (tests).
  void use_clock(ClockSource& clock) { clock_ = &clock; }

  // Registers for every tick and starts at step 0.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // The time-out of steps 0 and 6 and the countdown.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  // A tap: the next step, or back to the previous window after the last.
  void release(GtkWidget* widget, GdkEventButton* event) override;

  int step() const { return step_; }
  int seconds_left() const { return seconds_left_; }

 private:
  void start_step(int step);
  int seconds_left_now();
  void redraw() const;

  ClockSource* clock_;
  int step_ = 0;
  int64_t step_start_us_ = 0;
  int seconds_left_ = 0;
  cairo_surface_t* target_ = nullptr;
  bool target_loaded_ = false;
};

}  // namespace Gui
