/*
 * Turns a list of timed speed segments into pixel points and draws them with cairo as far as a
 * test has run. calculate_graph_data does the scaling once and stores times and points in a
 * VcGraph; draw_vc_progress_lines then compares the elapsed time with the stored times and cuts
 * the running segment short. Ticks and axis are drawn separately from a tick count. Both of these
 * drawing functions save and restore the cairo state, so their colours and line widths don't reach
 * the caller.
 */
#include "gui/shared/voltage_tests/vc_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/crops/hybrid_labels.h"

namespace Gui {

namespace {

// These tops are fixed y values, not offsets from the area. They suit an area whose bottom is 175,
// such as kKRotorGraphArea, where a tick is 6 pixels tall and a long one 12.
constexpr int kTickTop = 169;
constexpr int kLongTickTop = 163;
constexpr double kSegmentWidth = 3;
constexpr double kThinWidth = 1;

void set_rgb(cairo_t* cr, const RgbColor& colour) { cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue); }

RgbColor tank_line_colour(int tank) { return veltrin::config::tank_colors(tank).background; }

// The cast cuts each offset toward zero: from x 20 to 147 at f 0.5 the offset 63.5 becomes 63,
// giving 83.
Point interpolated(const Point& start, const Point& end, float f) {
  return {start.x + static_cast<int>((end.x - start.x) * f), start.y + static_cast<int>((end.y - start.y) * f)};
}

void add_line(std::string* points, const Point& from, char kind, const Point& to) {
  if (points == nullptr) return;
  char item[48];
  std::snprintf(item, sizeof item, " (%d,%d)%c(%d,%d)", from.x, from.y, kind, to.x, to.y);
  *points += item;
}

std::string times_text(const char* name, const std::array<float, kVcMaxSegments>& times, int count) {
  std::string text = std::string("calculate_graph_data ") + name;
  for (int i = 0; i < count; ++i) {
    char item[24];
    std::snprintf(item, sizeof item, " %2.1f", static_cast<double>(times[static_cast<std::size_t>(i)]));
    text += item;
  }
  return text + ")";
}

std::string points_text(const char* name, const std::array<std::array<Point, kVcMaxSegments>, kVcMaxTanks>& points,
                        const VcGraph& graph, bool with_tank) {
  std::string text = std::string("calculate_graph_data ") + name;
  for (int t = 0; t < graph.tanks; ++t) {
    for (int i = 0; i < graph.segment_count; ++i) {
      const Point& p = points[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
      char item[48];
      if (with_tank) {
        std::snprintf(item, sizeof item, " [%d][%d]=(%3d,%3d)", t, i, p.x, p.y);
      } else {
        std::snprintf(item, sizeof item, " [%d]=(%3d,%3d)", i, p.x, p.y);
      }
      text += item;
    }
  }
  return text + ")";
}

}  // namespace

float clamp01(float value) {
  // The negated test sends NaN to 0 as well, so the casts to int in vc_graph_x and vc_graph_y get
  // a finite number.
  if (!(value > 0.0f)) return 0.0f;
  return value > 1.0f ? 1.0f : value;
}

int vc_graph_x(float seconds, float total, const VcGraphArea& area) {
  const float share = total > 0.0f ? clamp01(seconds / total) : 0.0f;
  // The area's x is added before the cut: 15 of 60 seconds on an area at x 20, 510 wide, gives
  // 147.5 and so 147.
  return static_cast<int>(share * static_cast<float>(area.w) + static_cast<float>(area.x));
}

int vc_graph_y(float speed, float scale, const VcGraphArea& area) {
  const float share = scale > 0.0f ? clamp01(speed / scale) : 0.0f;
  // Screen y grows downward, so the share is inverted: with y 115 and height 60, speed 0 gives
  // 175, half the scale 145 and the full scale 115.
  return static_cast<int>((1.0f - share) * static_cast<float>(area.h) + static_cast<float>(area.y));
}

VcGraph calculate_graph_data(const std::vector<VcSegment>& segments, int tanks, float total, float scale,
                             const VcGraphArea& area) {
  VcGraph graph;
  graph.tanks = std::clamp(tanks, 1, kVcMaxTanks);
  graph.segment_count = static_cast<int>(std::min<std::size_t>(segments.size(), kVcMaxSegments));
  float start = 0.0f;
  for (int i = 0; i < graph.segment_count; ++i) {
    const VcSegment& segment = segments[static_cast<std::size_t>(i)];
    const auto index = static_cast<std::size_t>(i);
    graph.start_times[index] = start;
    graph.end_times[index] = start + segment.seconds;
    // The next start takes the very value stored as this end, so adjoining segments share the same
    // x and a speed change draws as a vertical step.
    start = graph.end_times[index];
    // Each tank gets points for each segment, also those of the other tank, which lets the drawing
    // compare tanks index by index.
    for (int t = 0; t < graph.tanks; ++t) {
      const int y = vc_graph_y(t == segment.tank ? segment.speed : 0.0f, scale, area);
      auto& starts = graph.start_points[static_cast<std::size_t>(t)];
      auto& ends = graph.end_points[static_cast<std::size_t>(t)];
      starts[index] = {vc_graph_x(graph.start_times[index], total, area), y};
      ends[index] = {vc_graph_x(graph.end_times[index], total, area), y};
    }
  }
  return graph;
}

std::vector<std::string> vc_graph_log_texts(const VcGraph& graph, const VcGraphArea& area, bool with_tank) {
  char area_text[96];
  std::snprintf(area_text, sizeof area_text, "calculate_graph_data graph_area x=%d y=%d width=%d height=%d", area.x,
                area.y, area.w, area.h);
  return {times_text("start_times", graph.start_times, graph.segment_count),
          times_text("  end_times", graph.end_times, graph.segment_count),
          points_text("start_points", graph.start_points, graph, with_tank),
          points_text("  end_points", graph.end_points, graph, with_tank), area_text};
}

float vc_tick_count(uint64_t total_us, float cap) {
  const float n = static_cast<float>(static_cast<double>(total_us) / 1'000'000.0);
  return n > cap || !(n > 0.0f) ? cap : n;
}

void draw_vc_ticks_and_axis(cairo_t* cr, const VcGraphArea& area, float n, bool long_tens) {
  const int bottom = area.y + area.h;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, kThinWidth);
  // A fractional n keeps its true spacing: n 35.5 on a width of 510 draws 35 ticks, the last at
  // offset 502, short of the axis end.
  const int count = n > 0.0f ? static_cast<int>(n) : 0;
  for (int i = 1; i <= count; ++i) {
    const int x = area.x + static_cast<int>(static_cast<float>(area.w) * static_cast<float>(i) / n);
    cairo_move_to(cr, x, long_tens && i % 10 == 0 ? kLongTickTop : kTickTop);
    cairo_line_to(cr, x, bottom);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, area.x, area.y);
  cairo_line_to(cr, area.x, bottom);
  cairo_line_to(cr, area.x + area.w, bottom);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_vc_progress_lines(cairo_t* cr, const VcGraph& graph, float elapsed, std::string* points) {
  cairo_save(cr);
  for (int i = 0; i < graph.segment_count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Start times don't fall with the index as long as no segment has negative seconds, so the
    // first one not yet reached ends the drawing.
    if (elapsed < graph.start_times[index]) break;
    for (int t = 0; t < graph.tanks; ++t) {
      const auto& starts = graph.start_points[static_cast<std::size_t>(t)];
      const auto& ends = graph.end_points[static_cast<std::size_t>(t)];
      const RgbColor colour = graph.tanks == 2 ? tank_line_colour(t) : RgbColor{1, 1, 1};
      // A step joins the previous segment's end to this start when the two points differ. It is
      // drawn before the segment, whose thicker line then covers the join.
      if (i > 0 && starts[index] != ends[index - 1]) {
        set_rgb(cr, colour);
        cairo_set_line_width(cr, kThinWidth);
        cairo_move_to(cr, ends[index - 1].x, ends[index - 1].y);
        cairo_line_to(cr, starts[index].x, starts[index].y);
        cairo_stroke(cr);
        add_line(points, ends[index - 1], '|', starts[index]);
      }
      Point end = ends[index];
      // A finished segment uses its stored end point; the running one is interpolated, so 3
      // seconds into a segment of 12 gives f 0.25.
      if (elapsed < graph.end_times[index]) {
        const float length = graph.end_times[index] - graph.start_times[index];
        const float f = length > 0.0f ? clamp01((elapsed - graph.start_times[index]) / length) : 1.0f;
        end = interpolated(starts[index], ends[index], f);
      }
      bool differs = false;
      // Where both tanks lie on the same line they are drawn white, since otherwise the second
      // tank's colour would hide the first's. With one tank, differs stays false.
      for (int other = 0; other < graph.tanks; ++other) {
        if (other == t) continue;
        differs = differs || graph.start_points[static_cast<std::size_t>(other)][index].y != starts[index].y ||
                  graph.end_points[static_cast<std::size_t>(other)][index].y != ends[index].y;
      }
      set_rgb(cr, graph.tanks == 2 && differs ? tank_line_colour(t) : RgbColor{1, 1, 1});
      cairo_set_line_width(cr, kSegmentWidth);
      cairo_move_to(cr, starts[index].x, starts[index].y);
      cairo_line_to(cr, end.x, end.y);
      cairo_stroke(cr);
      add_line(points, starts[index], '-', end);
    }
  }
  cairo_restore(cr);
}

}  // namespace Gui
