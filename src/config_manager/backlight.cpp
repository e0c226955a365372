#include "config_manager/backlight.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>

#include "config/display/display_config.h"
#include "config_manager/config_saver.h"
#include "config_manager/system_info.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"

namespace ThreadComm {

namespace {

constexpr int kAutomaticMode = 1;
constexpr int kMaxIntensity = 100;
constexpr int kMaxAdjustment = 20;
// The automatic mode's base brightness by display hardware version 0, 1.
constexpr float kBaseBrightness[] = {100.0f, 70.0f};
constexpr float kLightGain = 16.0f;

std::mutex backlight_mutex;
// All guarded by backlight_mutex.
DisplayConfig backlight_config;
std::deque<int> light_samples;
int light_sum = 0;
float light_average = 0.0f;
int backlight_dim = 0;
std::atomic<uint64_t> applications{0};

float base_brightness() {
  const int version = std::clamp(system_info().hardware_version, 0, 1);
  return kBaseBrightness[version];
}

void record_sample(float light) {
  const int sample = static_cast<int>(std::clamp(light, 0.0f, 1.0f) * 1000.0f);
  light_samples.push_back(sample);
  light_sum += sample;
  while (light_samples.size() > kBacklightSamples) {
    light_sum -= light_samples.front();
    light_samples.pop_front();
  }
  light_average = light_samples.empty() ? 0.0f : static_cast<float>(light_sum) / light_samples.size() / 1000.0f;
  if (opt::d_backlight) {
    debug_printf(DLOG_TS "Light sensor:  %d mV, %d, %d, %.3f\n", get_current_time_us(), sample, light_sum,
                 static_cast<int>(light_samples.size()), static_cast<double>(light_average));
  }
}

float brightness_level() {
  if (backlight_config.backlight_mode != kAutomaticMode) return backlight_config.manual_backlight_intensity;
  if (light_average > 0.0f) {
    return base_brightness() + kLightGain * std::log(light_average) + backlight_config.automatic_backlight_adjustment;
  }
  return backlight_config.automatic_backlight_adjustment;
}

bool backlight_values_differ(const DisplayConfig& a, const DisplayConfig& b) {
  return a.backlight_mode != b.backlight_mode || a.manual_backlight_intensity != b.manual_backlight_intensity ||
         a.automatic_backlight_adjustment != b.automatic_backlight_adjustment;
}

}  // namespace

bool set_backlight(const DisplayConfig& values) {
  ConfigSaver saver;
  if (values.backlight_mode != 0 && values.backlight_mode != kAutomaticMode) return false;
  if (values.manual_backlight_intensity < 0 || values.manual_backlight_intensity > kMaxIntensity) return false;
  if (values.automatic_backlight_adjustment < -kMaxAdjustment ||
      values.automatic_backlight_adjustment > kMaxAdjustment) {
    return false;
  }
  {
    std::lock_guard lock(display_config_mutex);
    if (!backlight_values_differ(values, display_config)) return true;
    display_config.backlight_mode = values.backlight_mode;
    display_config.manual_backlight_intensity = values.manual_backlight_intensity;
    display_config.automatic_backlight_adjustment = values.automatic_backlight_adjustment;
  }
  apply_backlight(nullptr);
  return saver.save();
}

bool apply_backlight(const DisplayConfig* config) {
  ++applications;
  DisplayConfig values;
  if (config != nullptr) {
    values = *config;
  } else {
    get_display_config(&values);
  }
  if (opt::omap) return send_backlight_to_gateway(values);
  return update_backlight(&values, false, 0.0f);
}

uint64_t backlight_applications() { return applications.load(); }

// The gateway's command carries the mode's byte and the two values' low
// 16 bits, all the gateway takes of them.
bool send_backlight_to_gateway(const DisplayConfig& config) {
  post_comm_in(new comm_in_dug_backlight(static_cast<uint8_t>(config.backlight_mode),
                                         static_cast<uint16_t>(config.manual_backlight_intensity),
                                         static_cast<uint16_t>(config.automatic_backlight_adjustment)));
  return true;
}

bool update_backlight(const DisplayConfig* config, bool clear, float light) {
  std::lock_guard lock(backlight_mutex);
  if (clear) {
    light_samples.clear();
    light_sum = 0;
    light_average = 0.0f;
    return true;
  }
  if (config == nullptr || light_samples.empty()) record_sample(light);
  if (config != nullptr) backlight_config = *config;
  const float level = brightness_level();
  backlight_dim = std::clamp(static_cast<int>((100.0f - level) * kBacklightDimMax / 100.0f), 0, kBacklightDimMax);
  if (opt::d_backlight || opt::d_detailed_log) {
    debug_printf(DLOG_TS "Backlight:  %.3f, %.1f, %d\n", get_current_time_us(), static_cast<double>(light_average),
                 static_cast<double>(level), backlight_dim);
  }
  return true;
}

int backlight_dim_level() {
  std::lock_guard lock(backlight_mutex);
  return backlight_dim;
}

int backlight_percent() { return std::clamp(100 - backlight_dim_level() * 100 / kBacklightDimMax, 0, 100); }

}  // namespace ThreadComm
