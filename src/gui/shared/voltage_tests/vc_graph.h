// The speed-profile graph of the voltage/current test screens: the stage
// segments of each tank, computed once when a test turns active, their
// points on the graph area, the tick marks of the test's length and the
// progress lines drawn up to the elapsed time. A total length or a speed
// scale of 0 gives a flat graph at the start. GTK thread only (drawing).
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kVcMaxSegments = 14;
inline constexpr int kVcMaxTanks = 2;

// The area the graph spans: x, top y, width and height.
struct VcGraphArea {
  int x;
  int y;
  int w;
  int h;
};

// One stage of one tank: its length in seconds and its speed.
struct VcSegment {
  float seconds;
  float speed;
  int tank;
};

struct VcGraph {
  int segment_count = 0;
  int tanks = 1;
  std::array<float, kVcMaxSegments> start_times{};
  std::array<float, kVcMaxSegments> end_times{};
  std::array<std::array<Point, kVcMaxSegments>, kVcMaxTanks> start_points{};
  std::array<std::array<Point, kVcMaxSegments>, kVcMaxTanks> end_points{};
};

float clamp01(float value);
// trunc(clamp01(seconds / total) x w + x); x when total is not above 0.
int vc_graph_x(float seconds, float total, const VcGraphArea& area);
// trunc((1 - clamp01(speed / scale)) x h + y); the zero line when scale is
// not above 0.
int vc_graph_y(float speed, float scale, const VcGraphArea& area);
// The segments (at most 14) laid end to end from second 0; each tank's line
// is at its segment's speed on its own segments and at 0 elsewhere.
VcGraph calculate_graph_data(const std::vector<VcSegment>& segments, int tanks, float total, float scale,
                             const VcGraphArea& area);
// The debug texts of a graph: "calculate_graph_data start_times", "  end_times"
// (" %2.1f" each), "start_points" and "  end_points" (" [tank][segment]=(x,y)",
// or " [segment]=(x,y)" without the tank), each closed by ")", then the area.
std::vector<std::string> vc_graph_log_texts(const VcGraph& graph, const VcGraphArea& area, bool with_tank);

// The tick count of a test of total_us: seconds, or cap when above cap or
// not above 0.
float vc_tick_count(uint64_t total_us, float cap);
// Tick marks at x + trunc(w x i / n) for i = 1 .. trunc(n), long ones (from
// y 163) at every tenth when long_tens, then the two axis lines.
void draw_vc_ticks_and_axis(cairo_t* cr, const VcGraphArea& area, float n, bool long_tens);
// The tanks' lines up to the elapsed second: segments that have started,
// each from its start point to its end or to its interpolated point. With
// two tanks, step lines and a tank's line where the tanks differ take the
// tank's colour. Each line drawn adds its ends to points when given:
// " (x,y)|(x,y)" for a step, " (x,y)-(x,y)" for a segment.
void draw_vc_progress_lines(cairo_t* cr, const VcGraph& graph, float elapsed, std::string* points = nullptr);

}  // namespace Gui
