// What the kRotor voltage/current test screens (seed drives and
// insecticide drives) share while a test runs: the seven stages a tank
// runs through, the graph area and its tick marks, and the drawing of the
// progress and the status text under it.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/shared/voltage_tests/vc_graph.h"
#include "i18n/text_arg.h"

namespace Gui {

inline constexpr VcGraphArea kKRotorGraphArea{20, 115, 510, 60};
inline constexpr int kKRotorStagesPerTank = 7;
// The tick count of a test with no length, or longer than this.
inline constexpr float kKRotorMaxTicks = 58.0f;

// Stage seconds of one tank.
struct KRotorStageTimes {
  float pre_speed;
  float settle;
  float data;
  // (pre_speed + settle + data) x 2 + pre_speed.
  float per_tank() const { return (pre_speed + settle + data) * 2.0f + pre_speed; }
};

// The stages of each tank in turn: pre-speed at 0, settle and data at the
// first speed, pre-speed still at the first, settle and data at the second,
// pre-speed still at the second.
std::vector<VcSegment> krotor_segments(const KRotorStageTimes& times, const std::array<float, 2>& speeds, int tanks);
// The stage whose live readings come from the first speed block.
bool krotor_first_speed_stage(uint32_t stage);
// Tick marks, axis, and while active with remaining_us not 0 the progress
// lines (their ends added to points when given); then the status text
// (empty when not active) under the graph. Whether the lines were drawn.
bool draw_krotor_progress(cairo_t* cr, const VcGraph& graph, float elapsed, uint64_t total_us, uint64_t remaining_us,
                          bool active, const std::string& status, std::string* points = nullptr);
// "0" and the full-scale text beside the graph's axis (all voltage/current
// test graphs but the kRotor one's).
void draw_vc_scale_labels(cairo_t* cr, const TextArg& full_scale);
// The status text under the graph.
void draw_vc_status_text(cairo_t* cr, const std::string& status);
// trunc(elapsed x 100 / total), 0 without a total.
unsigned vc_percent_complete(float elapsed, float total);
// trunc(remaining / 1,000,000 + 0.5).
unsigned vc_seconds_remaining(uint64_t remaining_us);

}  // namespace Gui
