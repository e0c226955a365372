/*
 * Describes the kRotor test's speed profile as a list of segments and draws the graph, status line
 * and scale labels around it. The segments have the form calculate_graph_data takes, and the
 * VcGraph that function returns is what draw_krotor_progress draws from. Nothing is kept between
 * calls, so the caller holds the graph and the test's state.
 */
#include "gui/shared/voltage_tests/krotor_vc_progress.h"

#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

constexpr Rect kVcStatusLabel{5, 170, 530, 100};
constexpr Rect kVcFullScaleLabel{20, 105, 25, 20};
constexpr Rect kVcZeroLabel{20, 155, 25, 20};
constexpr int kVcStatusFont = 16;
constexpr int kVcStatusMinFont = 6;
constexpr RgbColor kVcLabelBlack{0, 0, 0};
constexpr RgbColor kVcLabelWhite{1, 1, 1};

}  // namespace

std::vector<VcSegment> krotor_segments(const KRotorStageTimes& times, const std::array<float, 2>& speeds, int tanks) {
  std::vector<VcSegment> segments;
  // The size is checked once per tank, before seven segments go in. Two tanks reach the limit of
  // 14, so a third adds nothing and no tank is left half done.
  for (int tank = 0; tank < tanks && segments.size() < static_cast<std::size_t>(kVcMaxSegments); ++tank) {
    segments.push_back({times.pre_speed, 0.0f, tank});
    segments.push_back({times.settle, speeds[0], tank});
    segments.push_back({times.data, speeds[0], tank});
    segments.push_back({times.pre_speed, speeds[0], tank});
    segments.push_back({times.settle, speeds[1], tank});
    segments.push_back({times.data, speeds[1], tank});
    segments.push_back({times.pre_speed, speeds[1], tank});
  }
  return segments;
}

// Counting a tank's segments from 0, numbers 1 to 3 are the ones krotor_segments puts at
// speeds[0].
bool krotor_first_speed_stage(uint32_t stage) { return stage == 1 || stage == 2 || stage == 3; }

bool draw_krotor_progress(cairo_t* cr, const VcGraph& graph, float elapsed, uint64_t total_us, uint64_t remaining_us,
                          bool active, const std::string& status, std::string* points) {
  draw_vc_ticks_and_axis(cr, kKRotorGraphArea, vc_tick_count(total_us, kKRotorMaxTicks), true);
  const bool lines = active && remaining_us != 0;
  if (lines) draw_vc_progress_lines(cr, graph, elapsed, points);
  draw_vc_status_text(cr, active ? status : std::string());
  return lines;
}

void draw_vc_scale_labels(cairo_t* cr, const TextArg& full_scale) {
  const TextArg zero_text("0");
  draw_label(cr, &kVcFullScaleLabel, 0, &full_scale, kAlignCentre, kVcStatusFont, kVcStatusMinFont, kVcLabelBlack,
             kVcLabelWhite);
  draw_label(cr, &kVcZeroLabel, 0, &zero_text, kAlignCentre, kVcStatusFont, kVcStatusMinFont, kVcLabelBlack,
             kVcLabelWhite);
}

void draw_vc_status_text(cairo_t* cr, const std::string& status) {
  const TextArg text(status.c_str());
  draw_label(cr, &kVcStatusLabel, 0, &text, kAlignLeft, kVcStatusFont, kVcStatusMinFont, kVcLabelBlack, kVcLabelWhite);
}

unsigned vc_percent_complete(float elapsed, float total) {
  // Written as negated comparisons so that NaN also gives 0. The result has no upper limit: 12
  // seconds of 10 gives 120.
  if (!(total > 0.0f) || !(elapsed > 0.0f)) return 0;
  return static_cast<unsigned>(elapsed * 100.0f / total);
}

unsigned vc_seconds_remaining(uint64_t remaining_us) {
  // Adding 0.5 before the cut rounds to the nearest second: 1,500,000 gives 2 and 499,999 gives 0.
  return static_cast<unsigned>(static_cast<double>(remaining_us) / 1'000'000.0 + 0.5);
}

}  // namespace Gui
