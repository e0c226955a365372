/*
 * Runs the Nimbrel health checks, driven by the packets of the module. start() sets type, step and
 * counter in the supervisor's control block; from then on each packet passed to on_module_data()
 * moves the counter on by one, stores the values due at that count and, at the last counter of a
 * step, reports the part and goes to the next step. The block is the shared state, posted after
 * each change, and last_state_ remembers its check state from the packet before, so that the end
 * of a check is noticed once. progress_text() only reads the block.
 */
#include <cstring>

#include "FieldMapData.pb.h"
#include "dataproc/down_force/down_force_control.h"
#include "dataproc/down_force/nimbrel/nimbrel_health_steps.h"
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace {

constexpr int32_t kDiagnosticsWindow = 80;
constexpr float kKilopascalsPerPsi = 6.8947625f;

// The result events of the four parts of a check, by the step that ends
// each part.
constexpr int32_t kEventCompressorResult = 576;  // step 1
constexpr int32_t kEventCircuitsResult = 578;    // step 3
constexpr int32_t kEventLeakResult = 580;        // step 7
constexpr int32_t kEventDrainResult = 582;       // step 8

// The comparison is exact, so a change in a single rate, however small, has the rates stored
// again, and equal rates cost no store.
bool same_rates(const ThreadComm::DownForceRates& a, const ThreadComm::DownForceRates& b) {
  return a.compressor_inflate_rate == b.compressor_inflate_rate && a.down_force_inc_rate == b.down_force_inc_rate &&
         a.down_force_vent_rate == b.down_force_vent_rate && a.lift_force_inc_rate == b.lift_force_inc_rate &&
         a.lift_force_vent_rate == b.lift_force_vent_rate;
}

const char* translated(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Readings are kept in Fahrenheit and converted only for display: 68 becomes 20 in metric.
float shown_temperature(float fahrenheit, bool metric) {
  return metric ? (fahrenheit - 32.0f) * 5.0f / 9.0f : fahrenheit;
}

// Readings are kept in psi: 10 psi shows as 68.9 kPa in metric.
float shown_pressure(float psi, bool metric) { return metric ? psi * kKilopascalsPerPsi : psi; }

// Cuts the fraction off for the %d formats: 12.9 gives 12.
int whole(float value) { return static_cast<int>(value); }

float result(const DownForceControlState& block, DownForceHealthResult which) { return block.health_results[which]; }

// The values the module reports at the counters where a check measures.
void store_results(const NimbrelModuleReading& r, DownForceControlState& block) {
  const auto plain = [&](std::size_t i) { return static_cast<float>(r.check_values[i]); };
  // Takes the low 16 bits as a signed number of tenths, since a pressure change can be negative:
  // 65511 is -25, which gives -2.5.
  const auto signed_tenths = [&](std::size_t i) {
    return static_cast<float>(static_cast<int16_t>(r.check_values[i])) / 10.0f;
  };
  // The case numbers are counters from the step table and must move with it. At other counters the
  // earlier results stay as they are.
  switch (block.health_counter) {
    // Counter 5 ends step 1, so finish_step() reports these values from the same packet.
    // Temperatures and voltages arrive in tenths: 725 is 72.5 F and 126 is 12.6 V.
    case 5:
      block.health_results[kHealthBuildTime] = plain(0);
      block.health_results[kHealthStartTemperature] = plain(1) / 10.0f;
      block.health_results[kHealthEndTemperature] = plain(2) / 10.0f;
      block.health_results[kHealthStartVoltage] = static_cast<float>(r.check_bytes[0]) / 10.0f;
      block.health_results[kHealthEndVoltage] = static_cast<float>(r.check_bytes[1]) / 10.0f;
      break;
    case 13:
      block.health_results[kHealthTankHoldTime] = plain(0);
      break;
    case 14:
      block.health_results[kHealthTankDecay] = signed_tenths(0);
      break;
    case 17:
      block.health_results[kHealthDownHoldTime] = plain(0);
      break;
    case 18:
      block.health_results[kHealthDownDecay] = signed_tenths(0);
      break;
    case 21:
      block.health_results[kHealthLiftHoldTime] = plain(0);
      break;
    case 22:
      block.health_results[kHealthLiftDecay] = signed_tenths(0);
      break;
    case 27:
      block.health_results[kHealthDrainHoldTime] = plain(0);
      break;
    // Both counters write the same two results, so the values at 29, where step 8 ends, replace
    // those of 28 before the drain report is made.
    case 28:
    case 29:
      block.health_results[kHealthManifoldValue] = signed_tenths(0);
      block.health_results[kHealthManifoldChange] = signed_tenths(1);
      break;
    default:
      break;
  }
}

std::string compressor_text(const DownForceControlState& b, bool metric) {
  std::string text;
  const float start = shown_temperature(result(b, kHealthStartTemperature), metric);
  const float end = shown_temperature(result(b, kHealthEndTemperature), metric);
  if (metric) {
    string_printf(&text,
                  "Build Time:  %d sec\nStart Temperature:  %.1f C\nEnd Temperature:  %.1f C\nStart Voltage:  %.1f "
                  "V\nEnd Voltage:  %.1f V",
                  whole(result(b, kHealthBuildTime)), start, end, result(b, kHealthStartVoltage),
                  result(b, kHealthEndVoltage));
  } else {
    string_printf(&text,
                  "Build Time:  %d sec\nStart Temperature:  %.1f F\nEnd Temperature:  %.1f F\nStart Voltage:  %.1f "
                  "V\nEnd Voltage:  %.1f V",
                  whole(result(b, kHealthBuildTime)), start, end, result(b, kHealthStartVoltage),
                  result(b, kHealthEndVoltage));
  }
  return text;
}

std::string leak_text(const DownForceControlState& b, bool metric) {
  std::string text;
  const float tank = shown_pressure(result(b, kHealthTankDecay), metric);
  // The tank drain check skips steps 5 and 6, so it has no down or lift figures to show.
  if (b.health_type == kTankDrainCheck) {
    string_printf(&text,
                  metric ? "Tank Decay Time:  %d sec\nTank Pressure Decay:  %.1f kPa"
                         : "Tank Decay Time:  %d sec\nTank Pressure Decay:  %.1f psi",
                  whole(result(b, kHealthTankHoldTime)), tank);
    return text;
  }
  string_printf(&text,
                metric ? "Tank Decay Time:  %d sec\nTank Pressure Decay:  %.1f kPa\nDown Decay Time:  %d sec\nDown "
                         "Pressure Decay:  %.1f kPa\nLift Decay Time:  %d sec\nLift Pressure Decay:  %.1f kPa"
                       : "Tank Decay Time:  %d sec\nTank Pressure Decay:  %.1f psi\nDown Decay Time:  %d sec\nDown "
                         "Pressure Decay:  %.1f psi\nLift Decay Time:  %d sec\nLift Pressure Decay:  %.1f psi",
                whole(result(b, kHealthTankHoldTime)), tank, whole(result(b, kHealthDownHoldTime)),
                shown_pressure(result(b, kHealthDownDecay), metric), whole(result(b, kHealthLiftHoldTime)),
                shown_pressure(result(b, kHealthLiftDecay), metric));
  return text;
}

std::string drain_text(const DownForceControlState& b, bool metric) {
  std::string text;
  string_printf(&text,
                metric ? "Tank Drain Time:  %d sec\nManifold Pressure Change:  %.1f kPa"
                       : "Tank Drain Time:  %d sec\nManifold Pressure Change:  %.1f psi",
                whole(result(b, kHealthDrainHoldTime)), shown_pressure(result(b, kHealthManifoldChange), metric));
  return text;
}

// "<check> <state>", and the tank drain check's figures.
std::string summary_text(const DownForceControlState& b, bool metric) {
  std::string text;
  string_printf(&text, "%s %s", translated(nimbrel_check_name(b.health_type)),
                translated(nimbrel_check_state_name(b.health_state)));
  // The other checks end with the name and state alone, such as "Leak Check Complete".
  if (b.health_type != kTankDrainCheck) return text;
  const float start = shown_temperature(result(b, kHealthStartTemperature), metric);
  const float end = shown_temperature(result(b, kHealthEndTemperature), metric);
  const float tank = shown_pressure(result(b, kHealthTankDecay), metric);
  const float manifold = shown_pressure(result(b, kHealthManifoldChange), metric);
  string_appendf(&text,
                 metric ? "\nCompressor Build Time:  %d sec\nTemperature:  %.1f C to %.1f C\nVoltage:  %.1f V to %.1f "
                          "V\nTank Pressure Change:  %.1f kPa\nManifold Pressure Change:  %.1f kPa"
                        : "\nCompressor Build Time:  %d sec\nTemperature:  %.1f F to %.1f F\nVoltage:  %.1f V to %.1f "
                          "V\nTank Pressure Change:  %.1f psi\nManifold Pressure Change:  %.1f psi",
                 whole(result(b, kHealthBuildTime)), start, end, result(b, kHealthStartVoltage),
                 result(b, kHealthEndVoltage), tank, manifold);
  return text;
}

}  // namespace

void DownForceHealthCheck::start(int32_t type, bool kalvorn, DownForceSupervisor& control) {
  DownForceControlState& block = control.block();
  std::string refusal;
  // A refusal text filled in here is shown in place of the general error message below.
  const bool allowed = control.refusal_check(translated("tested"), refusal, kalvorn) != 0;
  // The type is tested before it is used to pick a step. A check that is already active also
  // refuses the start, which keeps its counter and results from being reset midway.
  if (!allowed || type < 0 || type >= kNimbrelCheckTypes || block.health_state == kCheckActive) {
    outputs_.show_popup(!refusal.empty() ? refusal : std::string(translated("Error starting health check.")));
    return;
  }
  block.health_type = type;
  // Step and counter both come from the tables: type 2 starts at step 4 and counter 12.
  block.health_step = nimbrel_check_steps(type).first;
  // advance() adds one before it looks at the counter, so the first value itself is only the
  // starting point.
  block.health_counter = nimbrel_step_counters(block.health_step).first;
  // Clears the figures of the previous check, which could otherwise turn up in the texts of this
  // one.
  std::memset(block.health_results, 0, sizeof block.health_results);
  block.health_state = kCheckActive;
  control.post();
  outputs_.jump_to_window(kDiagnosticsWindow);
}

// Shows nothing itself. If a packet has already recorded the check as active in last_state_, the
// next one processed outside system modes 1 and 2 finds the state changed and shows the summary.
// Results and counter are left alone.
void DownForceHealthCheck::cancel(DownForceSupervisor& control) {
  control.block().health_state = kCheckCancelled;
  control.block().health_step = 0;
  control.post();
}

void DownForceHealthCheck::on_module_data(const ThreadComm::DcBodyHeader& packet,
                                          const veltrin::config::PlanterConfig& config, const NimbrelDataInputs& in,
                                          DownForceSupervisor& control) {
  NimbrelModuleReading reading = read_nimbrel_module_data(packet);
  DownForceControlState& block = control.block();
  Popups popups;
  // In these two modes the block is set up anew and the reading is not copied into it, nor does a
  // check advance. The block is still posted and the data still published.
  if (in.system_mode == 1 || in.system_mode == 2) {
    control.init(config);
  } else {
    control.load_settings(config);
    copy_nimbrel_module_data(reading, config, block);
    if (!same_rates(reading.rates, nimbrel_rates())) store_nimbrel_rates(reading.rates);
    advance(reading, in.metric, block, popups);
    // True for one packet only, whether the check completed in advance() just now or was cancelled
    // since the packet before.
    if (last_state_ == kCheckActive && block.health_state != kCheckActive) {
      popups.summary = summary_text(block, in.metric);
    }
    if (block.health_state != kCheckActive) block.health_step = 0;
    // Must come before store_error_bits(), and also clears the bits for the data published below,
    // as both use this reading.
    if (in.demo) std::memset(reading.error_bits, 0, sizeof reading.error_bits);
    control.store_error_bits(reading.error_bits);
  }
  // Set after the comparison above, which needs the state of the previous packet.
  last_state_ = block.health_state;
  control.post();
  if (in.publishing) {
    // Starts from the caller's hour flags and replaces only the present flag.
    NimbrelDataFlags flags = in.hours;
    flags.present = in.nimbrel_present;
    veltrin::protobuf::NimbrelData data;
    build_nimbrel_data(reading, block, flags, data);
    outputs_.publish_nimbrel_data(data);
  }
  // Popups gathered on the way appear last, after the block has been posted and the data
  // published.
  show(popups);
}

void DownForceHealthCheck::advance(const NimbrelModuleReading& reading, bool metric, DownForceControlState& block,
                                   Popups& popups) {
  // Also keeps a type outside the tables from going further.
  if (block.health_state != kCheckActive || block.health_type < 0 || block.health_type >= kNimbrelCheckTypes) return;
  ++block.health_counter;
  // Stored before finish_step(), whose report reads these results.
  store_results(reading, block);
  if (block.health_type == kTankDrainCheck) {
    // Equality, not a lower bound, so the hint is raised only by the packet that reaches the
    // counter.
    popups.compressor_lines = block.health_counter == 4;
    popups.vent_tank = block.health_counter == 26;
  }
  // In a leak check step 4 covers counters 12 to 14, so the packet that raises the counter to 14
  // finishes it.
  if (block.health_counter == nimbrel_step_counters(block.health_step).last) finish_step(metric, block);
}

void DownForceHealthCheck::finish_step(bool metric, DownForceControlState& block) {
  report_part(block.health_step, metric, block);
  // The last step depends on the type: 1 for type 0, but 7 for type 3.
  if (block.health_step >= nimbrel_check_steps(block.health_type).last) {
    // on_module_data() sees this change after advance() returns and builds the summary.
    block.health_state = kCheckComplete;
    block.health_step = 0;
    // Wall time in microseconds is cut to whole seconds. A cancelled check never gets here, so it
    // leaves the timestamp as it was.
    outputs_.commit_nimbrel_timestamp(static_cast<uint32_t>(clock_.wall_us() / 1'000'000));
    return;
  }
  // The counter is not touched, because the next step starts one above the last counter of this
  // one.
  ++block.health_step;
  // The tank drain check leaves out the down and lift circuits. After step 4 it goes from counter
  // 14 straight to 23, and the next packet raises that to 24, the end of step 7.
  if (block.health_type == kTankDrainCheck && (block.health_step == 5 || block.health_step == 6)) {
    block.health_step = 7;
    block.health_counter = nimbrel_step_counters(7).first;
  }
}

// Steps 2, 4, 5 and 6 post nothing, as their part ends with a later step. A check over steps 1 to
// 7 posts 576, 578 and 580 in turn.
void DownForceHealthCheck::report_part(int32_t step, bool metric, const DownForceControlState& block) {
  switch (step) {
    case 1:
      outputs_.post_event(kEventCompressorResult, 0, true, compressor_text(block, metric));
      break;
    case 3:
      outputs_.post_event(kEventCircuitsResult, 0, true, "");
      break;
    case 7:
      outputs_.post_event(kEventLeakResult, 0, true, leak_text(block, metric));
      break;
    case 8:
      outputs_.post_event(kEventDrainResult, 0, true, drain_text(block, metric));
      break;
    default:
      break;
  }
}

// At most one popup per packet; the summary goes before the hints.
void DownForceHealthCheck::show(const Popups& popups) {
  if (!popups.summary.empty()) {
    outputs_.show_popup(popups.summary);
  } else if (popups.compressor_lines) {
    outputs_.show_popup(translated("Check for compressor line leaks."));
  } else if (popups.vent_tank) {
    outputs_.show_popup(translated("Please vent the tank to < 10 psi."));
  }
}

// Returns 0 and leaves the output alone when no check is running or a value is out of range. With
// a null output it only tells whether there is a text to show.
int DownForceHealthCheck::progress_text(const DownForceControlState& block, std::string* out) {
  const int32_t type = block.health_type;
  const int32_t counter = block.health_counter;
  if (block.health_state != kCheckActive || type < 0 || type >= kNimbrelCheckTypes || block.health_step < 0 ||
      block.health_step > kNimbrelCheckSteps || counter < 0 || counter > 30) {
    return 0;
  }
  if (out == nullptr) return 1;
  // The text is null for a counter without a row, such as 0 or 30, hence the empty string used
  // below.
  const NimbrelStepText step = nimbrel_step_text(type, counter);
  *out = format_with_text_numbers_and_text(TextSpec{0, "%1$s Step %2$d of %3$d\n%4$s", nullptr},
                                           translated(nimbrel_check_name(type)), step.number, nimbrel_check_total(type),
                                           step.text != nullptr ? translated(step.text) : "");
  // Adds the seconds held so far, such as " - 45", at the counters where store_results() takes a
  // hold time.
  const auto hold = [&](DownForceHealthResult which) { string_appendf(out, " - %d", whole(result(block, which))); };
  switch (counter) {
    case 13:
      hold(kHealthTankHoldTime);
      break;
    case 17:
      hold(kHealthDownHoldTime);
      break;
    case 21:
      hold(kHealthLiftHoldTime);
      break;
    case 27:
      hold(kHealthDrainHoldTime);
      break;
    default:
      break;
  }
  if (type == kTankDrainCheck) string_appendf(out, " (State %d)", counter);
  return 1;
}
