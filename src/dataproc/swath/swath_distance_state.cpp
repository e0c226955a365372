// The per-fix update of the swath distances: default section states, the
// distance searches, the edge angle and the start/stop compensation.
#include "dataproc/swath/swath_distance_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "PlanterConfig.pb.h"
#include "dataproc/swath/swath_trace.h"
#include "geo/cache/tile_read_cache.h"
#include "options/options.h"

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::planting::planter_model::STATE_FORWARD;

namespace {

// Calibrations and tests that run the sections from their test states.
constexpr int kTestStateCalIds[] = {4, 5, 6, 7, 8, 10, 17, 18, 19, 20, 22, 24, 25, 26};
// The edge angle counts as at least 15 degrees.
constexpr float kMinEdgeAngle = 0.2617994f;
constexpr float kSquareFtPerAcre = 43560.0f;

bool runs_on_test_states(int cal_id) {
  return std::find(std::begin(kTestStateCalIds), std::end(kTestStateCalIds), cal_id) != std::end(kTestStateCalIds);
}

bool is_sidedress(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

bool control_disabled(const PlanterConfig& config) {
  return config.swath_control().control_style() == PlanterConfig_SwathControl::CONTROL_DISABLED;
}

// The smallest of the distances that is not negative; right when none is.
float nearest_edge(float left, float centre, float right) {
  // A best of -1 means nothing is taken yet. For left -1, centre 5 and right 3, right gives 3,
  // left is skipped and centre is not smaller, so 3 is returned.
  float best = -1.0f;
  for (const float d : {right, left, centre}) {
    if (d >= 0.0f && (best < 0.0f || d < best)) best = d;
  }
  return best >= 0.0f ? best : right;
}

// The largest of the distances when all are found, else -1.
float farthest_edge(float left, float centre, float right) {
  if (left < 0.0f || centre < 0.0f || right < 0.0f) return -1.0f;
  return std::max({left, centre, right});
}

}  // namespace

float swath_distance_in_reach(float distance_ft) {
  // The negated comparison also catches NaN. The distance in tenths, rounded, must stay below
  // 2047: 204.6 ft gives 2046.5 and is kept, 204.7 ft gives 2047.5 and counts as no edge.
  if (!(distance_ft >= 0.0f) || distance_ft * 10.0f + 0.5f >= 2047.0f) return kSwathNoEdgeFt;
  return distance_ft;
}

SwathDistanceState::~SwathDistanceState() = default;

void SwathDistanceState::init() {
  config_ = veltrin::config::ConfigRef::make_default();
  radius_adjust_off_ = 0;
  cache_tiles_ = 8;
  swath_ = Map{};
  map_coverage_enabled_ = 0;
  plantable_ = Map{};
  boundary_control_enabled_ = 0;
  plantable_inverted_ = false;
  scale_valid_ = 0;
  feet_per_pixel_ = 0.0f;
  fine_step_ = 1;
  row_step_ = 0;
  look_ahead_ = 0;
  last_heading_ = 0.0f;
  last_forward_ = 1;
  // The travel direction of heading 0, forward: north.
  heading_cos_ = 0;
  heading_sin_ = 1024;
  // With no rows counted, update() searches no section until set_config() has filled these counts.
  rows_per_section_.fill(0);
  manual_state_.fill(1);
  test_state_.fill(1);
  override_active_ = 0;
  autoload_state_.fill(1);
}

void SwathDistanceState::free() {
  attach(swath_, nullptr);
  attach(plantable_, nullptr);
  config_ = veltrin::config::ConfigRef();
}

void SwathDistanceState::set_config(const veltrin::config::ConfigRef& config) {
  config_ = config;
  const PlanterConfig& planter = config_.config();
  const PlanterConfig_SwathControl& swath = planter.swath_control();
  map_coverage_enabled_ = swath.control_plan_map_coverage() ? 1 : 0;
  boundary_control_enabled_ =
      swath.control_plan_field_boundary() || swath.control_plan_inner_boundary() || swath.control_plan_sim_headlands();
  rows_per_section_.fill(0);
  if (!is_sidedress(planter)) {
    // The section list may be shorter or longer than the row count; the smaller of the two keeps
    // the index valid.
    const int64_t rows = std::min<int64_t>(planter.planter().num_rows(), swath.row_swath_section_size());
    for (int i = 0; i < rows; ++i) {
      const int32_t section = swath.row_swath_section(i);
      if (section < 0 || section >= kPlanterLocationSections) continue;
      int8_t& count = rows_per_section_[static_cast<std::size_t>(section)];
      // Stops at 127, because a wrapped, negative count would make update() treat the section as
      // having no rows.
      if (count < std::numeric_limits<int8_t>::max()) ++count;
    }
  }
  scale_valid_ = 0;
}

void SwathDistanceState::attach(Map& map, std::shared_ptr<veltrin::mapping::TileSource> source) {
  if (source) {
    // Read the format before the std::move below empties source.
    map.format = source->format;
    map.cache = std::make_shared<veltrin::mapping::TileReadCache>(cache_tiles_, std::move(source));
    map.attached = 1;
  } else {
    map.cache.reset();
    map.attached = 0;
  }
  scale_valid_ = 0;
}

void SwathDistanceState::set_swath_map(std::shared_ptr<veltrin::mapping::TileSource> map) {
  attach(swath_, std::move(map));
}

void SwathDistanceState::set_plantable_map(std::shared_ptr<veltrin::mapping::TileSource> map, bool inverted) {
  // Detaching keeps the last inverted flag. The test has to come before map is moved into
  // attach().
  if (map) plantable_inverted_ = inverted;
  attach(plantable_, std::move(map));
}

void SwathDistanceState::set_manual_states(SectionStates states) {
  std::copy(states.begin(), states.end(), manual_state_.begin());
}

void SwathDistanceState::set_row_override_states(SectionStates states, int override_active) {
  std::copy(states.begin(), states.end(), test_state_.begin());
  override_active_ = override_active;
}

void SwathDistanceState::set_autoload_row(int section, int8_t value) {
  if (section == -1) {
    autoload_state_.fill(value);
  } else if (section >= 0 && section < kPlanterLocationSections) {
    autoload_state_[static_cast<std::size_t>(section)] = value;
  }
}

// Gives each section its state from the first source that applies: always on for sidedress or
// disabled control, then test states, manual states in mode 3, auto-load states, and otherwise on.
// It also wipes the distances, so update() must save the previous ones before calling it.
void SwathDistanceState::apply_default_states(PlanterLocationRecord& record, int mode, int autoload_active,
                                              int cal_id) {
  const PlanterConfig& config = config_.config();
  const bool always_on = is_sidedress(config) || control_disabled(config);
  const bool test_states = !always_on && runs_on_test_states(cal_id);
  // override_active_ affects this flag alone; the test states below are used for a listed cal_id
  // whether or not an override is active.
  record.test_states_applied = test_states && override_active_ == 1 ? 1 : 0;
  for (std::size_t i = 0; i < record.sections.size(); ++i) {
    SwathSectionLocation& entry = record.sections[i];
    if (always_on) {
      entry.plt = 1;
    } else if (test_states) {
      entry.plt = test_state_[i];
    } else if (mode == 3) {
      entry.plt = manual_state_[i];
    } else if (autoload_active != 0) {
      entry.plt = autoload_state_[i];
    } else {
      entry.plt = 1;
    }
    entry.processed = 0;
    entry.dte = kSwathNoEdgeFt;
    entry.adte = kSwathNoEdgeFt;
  }
}

// Whether update() may search the maps and switch sections itself. One attached map is enough.
// When this is false, the states from apply_default_states() stand.
bool SwathDistanceState::distances_in_charge(int mode, int autoload_active, int cal_id) const {
  const PlanterConfig& config = config_.config();
  if (swath_.attached == 0 && plantable_.attached == 0) return false;
  return mode == 2 && !is_sidedress(config) && !control_disabled(config) && autoload_active == 0 && cal_id == 0;
}

// Factor that turns a section's own distance into the distance the reference point covers in the
// same time. With the reference at speed 5 and the section at 10 it is 0.5: while the section
// travels 20 ft, the reference travels 10 ft.
float SwathDistanceState::turn_compensation(const PlanterLocationRecord& record,
                                            const SwathSectionLocation& entry) const {
  const float reference = record.reference.speed;
  const float own = entry.state.speed;
  if (!config_.config().lintrel().adjust_control_by_radius() || radius_adjust_off_ != 0) return 1.0f;
  // The negated tests also catch NaN, and they keep a standing section from causing a division by
  // zero.
  if (!(own > 0.0f) || !(reference > 0.0f)) return 1.0f;
  return reference / own;
}

float SwathDistanceState::section_distance(const SwathSectionLocation& entry, float compensation, int on, int expect,
                                           float& centre_ft, SwathTraceLine* trace) {
  // The compensation factor is positive, so a negative result, meaning no edge, keeps its sign.
  // centre_ft passes this value out before the reach limit, for edge_angle_multiplier().
  const float centre = find_edge(entry, 0.0f, expect) * compensation;
  centre_ft = centre;
  const auto pattern = config_.config().swath_control().coverage_pattern();
  const bool under = pattern == PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT;
  const bool over = pattern == PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT;
  float result = centre;
  if (entry.state.width > 0.0f && (under || over)) {
    // Under-plant stops at the first edge and starts at the last; over-plant the reverse.
    const bool nearest = under == (on != 0);
    // The farthest edge needs all three distances, so a missing centre already decides the result
    // and saves the two side searches.
    if (!nearest && centre < 0.0f) {
      result = -1.0f;
    } else {
      const float half = entry.state.width / 2.0f;
      const float left = find_edge(entry, -half, expect) * compensation;
      const float right = find_edge(entry, half, expect) * compensation;
      if (trace != nullptr) trace->add("  dte=(%.2f %.2f %.2f)", left, centre, right);
      result = nearest ? nearest_edge(left, centre, right) : farthest_edge(left, centre, right);
    }
  }
  result = swath_distance_in_reach(result);
  if (trace != nullptr) trace->add("  dte=%.2f", result);
  return result;
}

// Estimates from neighbouring centre distances how obliquely the edge is crossed and returns 1/sin
// of that angle. Ends that differ by 20 ft along and 20 ft across give 45 degrees and 1.41; the 15
// degree minimum caps the result at about 3.86.
float SwathDistanceState::edge_angle_multiplier(const PlanterLocationRecord& record, std::span<const float> edges,
                                                std::span<const bool> blind) {
  // Runs of neighbours with found edges whose edge distances keep one trend
  // (rising, or not rising); a reversal starts a new run at the turning
  // section. The run whose ends lie nearest wins.
  enum class Trend { kNone, kRising, kNotRising };
  float best_sum = std::numeric_limits<float>::infinity();
  int best_first = -1;
  int best_last = -1;
  int first = -1;
  int last = -1;
  Trend trend = Trend::kNone;
  const auto close_run = [&] {
    if (first < 0) return;
    const float sum = edges[static_cast<std::size_t>(first)] + edges[static_cast<std::size_t>(last)];
    // On a tie the earlier run stays. Edges 5, 8, 6, 7 form the runs 5-8, 8-6 and 6-7 with sums
    // 13, 14 and 13, so 5-8 wins.
    if (sum < best_sum) {
      best_sum = sum;
      best_first = first;
      best_last = last;
    }
    first = -1;
  };
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const float edge = edges[static_cast<std::size_t>(i)];
    // A section without a found edge ends the run, so a run never bridges a gap; the negated test
    // treats NaN the same way.
    if (!(edge > 0.0f) || blind[static_cast<std::size_t>(i)]) {
      close_run();
      continue;
    }
    if (first < 0) {
      first = i;
      // One section has no direction yet; the second one sets the trend, and equal distances count
      // as not rising.
      trend = Trend::kNone;
    } else {
      const Trend step = edge > edges[static_cast<std::size_t>(last)] ? Trend::kRising : Trend::kNotRising;
      if (trend != Trend::kNone && step != trend) {
        // The turning section belongs to both runs: it ends the old one and begins the new one.
        const int turning = last;
        close_run();
        first = turning;
      }
      trend = step;
    }
    last = i;
  }
  close_run();
  if (best_first < 0) return 1.0f;
  const float along =
      std::fabs(edges[static_cast<std::size_t>(best_last)] - edges[static_cast<std::size_t>(best_first)]);
  const float across = std::fabs(record.sections[static_cast<std::size_t>(best_last)].state.y -
                                 record.sections[static_cast<std::size_t>(best_first)].state.y);
  // A run of one section has zero along and across. atan2 would give 0 there, which the minimum
  // angle would turn into a factor of 3.86 instead of 1.
  const float angle = along == 0.0f ? std::numbers::pi_v<float> / 2.0f : std::atan2(across, along);
  return 1.0f / std::sin(std::max(angle, kMinEdgeAngle));
}

// Shift in feet, before turn compensation, that update() adds to the distance to get adte. Offset
// and delay are added for a section that is off and subtracted for one that is on: 1 ft and 0.5 ft
// give +1.5 or -1.5. It is zero when neither the new nor the previous distance is positive.
float SwathDistanceState::start_stop_adjustment(const SwathSectionLocation& entry, float previous_dte, int on,
                                                float offset_ft) const {
  if (!(entry.dte > 0.0f) && !(previous_dte > 0.0f)) return 0.0f;
  if (on == 0) return offset_ft + entry.delay_ft;
  float adjustment = -offset_ft - entry.delay_ft;
  const PlanterConfig& config = config_.config();
  const float variation = config.swath_control().stop_delay_variation();
  const float row_spacing = config.planter().effective_row_spacing();
  // Each of these must be positive; population and row spacing are divisors below.
  if (variation > 0.0f && entry.population > 0.0f && row_spacing > 0.0f) {
    // Feet between seeds in a row: 34848 seeds per acre leave 1.25 square feet each, which in 30
    // inch rows is 0.5 ft. A variation of 2 then takes off 1 ft for under-plant, 0.5 ft by default
    // and nothing for over-plant.
    const float seed_spacing = kSquareFtPerAcre / entry.population / (row_spacing / 12.0f);
    switch (config.swath_control().coverage_pattern()) {
      case PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT:
        adjustment -= variation * seed_spacing;
        break;
      case PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT:
        break;
      default:
        adjustment -= variation * seed_spacing * 0.5f;
        break;
    }
  }
  return adjustment;
}

// Works in two passes: the first settles each section's state and distance, the second adds the
// start/stop shift. They cannot be merged, because the shift needs the edge angle and that needs
// the centre distances of all sections.
void SwathDistanceState::update(PlanterLocationRecord& record, int mode, int autoload_active, int cal_id) {
  // The clamp keeps a bad section count from running past the fixed arrays.
  const int count = std::clamp(record.section_count, 0, kPlanterLocationSections);
  std::array<float, kPlanterLocationSections> previous_dte{};
  std::array<float, kPlanterLocationSections> previous_adte{};
  std::array<int, kPlanterLocationSections> on{};
  for (int i = 0; i < count; ++i) {
    const SwathSectionLocation& entry = record.sections[static_cast<std::size_t>(i)];
    // Saved now because apply_default_states() overwrites plt, dte and adte, and the decisions
    // below rest on the values of the last update.
    previous_dte[static_cast<std::size_t>(i)] = entry.dte;
    previous_adte[static_cast<std::size_t>(i)] = entry.adte;
    on[static_cast<std::size_t>(i)] = entry.plt == 1 ? 1 : 0;
  }
  apply_default_states(record, mode, autoload_active, cal_id);

  const bool tracing =
      (opt::d_planter_control != 0 || opt::d_detailed_log != 0) && (swath_.attached != 0 || plantable_.attached != 0);
  std::optional<SwathTraceLine> line;
  if (tracing) line.emplace();
  SwathTraceLine* const trace = line ? &*line : nullptr;
  if (!distances_in_charge(mode, autoload_active, cal_id)) {
    if (trace != nullptr) trace->post();
    return;
  }

  std::array<float, kPlanterLocationSections> edges;
  // Sections that are not searched keep -1, which edge_angle_multiplier() reads as no edge.
  edges.fill(-1.0f);
  std::array<bool, kPlanterLocationSections> blind{};
  std::array<float, kPlanterLocationSections> compensation{};
  for (int i = 0; i < count; ++i) {
    const std::size_t s = static_cast<std::size_t>(i);
    SwathSectionLocation& entry = record.sections[s];
    // Computed ahead of the row check because the second pass also uses it for sections without
    // rows.
    compensation[s] = turn_compensation(record, entry);
    if (rows_per_section_[s] <= 0) continue;
    SwathTraceLine* const section_trace = i == 0 ? trace : nullptr;
    entry.processed = 1;
    // Puts back the state from the last update in place of the default just written.
    entry.plt = on[s];
    // The search looks for the opposite of the current state: 0 while the section is on, 1 while
    // it is off.
    int expect = on[s] != 0 ? 0 : 1;
    const float margin = previous_dte[s] - entry.state.travelled;
    const float adjusted_margin = previous_adte[s] - entry.state.travelled;
    if (section_trace != nullptr) {
      section_trace->add("  pdte=%.2f  padte=%.2f  pplt=%d", previous_dte[s], previous_adte[s], on[s]);
      section_trace->add("  state=%d  trvld=%.2f  marg=%.2f  amarg=%.2f", expect, entry.state.travelled, margin,
                         adjusted_margin);
    }
    // For example, dte 0.4 and adte 2.0 after 0.5 ft of travel leave margins of -0.1 and 1.5, so
    // the section goes blind and carries both on.
    if (margin < 0.0f && adjusted_margin >= 0.0f) {
      // The compensated distance is still ahead while the edge is passed:
      // carry the margins on and search nothing.
      blind[s] = true;
      entry.dte = margin;
      entry.adte = adjusted_margin;
      if (section_trace != nullptr) section_trace->add("  blind  dte=%.2f  adte=%.2f", margin, adjusted_margin);
      continue;
    }
    // The compensated distance has run out with the edge still ahead, so the section switches now.
    // With dte 1.0 and adte -0.2 a section that was on goes off, and expect turns from 0 to 1 so
    // that the search below looks for the next change.
    if (previous_dte[s] > 0.0f && previous_adte[s] <= 0.0f) {
      on[s] = on[s] != 0 ? 0 : 1;
      entry.plt = on[s];
      expect = 1 - expect;
    }
    entry.dte = section_distance(entry, compensation[s], on[s], expect, edges[s], section_trace);
  }

  const float multiplier =
      edge_angle_multiplier(record, std::span<const float>(edges.data(), static_cast<std::size_t>(count)),
                            std::span<const bool>(blind.data(), static_cast<std::size_t>(count)));
  if (trace != nullptr) trace->add("  mult=%.2f", multiplier);
  const PlanterConfig& config = config_.config();
  // Row spacing in inches becomes feet, then a percentage of it is stretched by the edge angle: 30
  // inches, 50 percent and 1.41 give about 1.76 ft.
  const float offset_ft = config.planter().effective_row_spacing() / 12.0f *
                          static_cast<float>(config.swath_control().coverage_offset()) / 100.0f * multiplier;

  for (int i = 0; i < count; ++i) {
    const std::size_t s = static_cast<std::size_t>(i);
    // Blind sections already hold their carried margins, which this pass would overwrite.
    if (blind[s]) continue;
    SwathSectionLocation& entry = record.sections[s];
    // A searched dte is already compensated for the turn, so only the shift is scaled: dte 10,
    // shift -1.5 and compensation 0.5 give 9.25.
    entry.adte = entry.dte + start_stop_adjustment(entry, previous_dte[s], on[s], offset_ft) * compensation[s];
    if (i == 0 && trace != nullptr) trace->add("  adte=%.2f", entry.adte);
  }
  if (trace != nullptr) trace->post();
}
