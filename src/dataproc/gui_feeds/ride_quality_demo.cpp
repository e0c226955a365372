/*
 * Makes up ride quality figures from a sine wave plus noise; advance moves the phase once per
 * update, so rows drawn in the same update share the wave and differ by their noise.
 */
#include "dataproc/gui_feeds/ride_quality_demo.h"

#include <cmath>
#include <random>

namespace {

constexpr double kRideDemoPhaseStep = 0.99;
constexpr double kRideDemoPhaseDivisor = 3.14159;
constexpr int64_t kRideDemoCallsPerHalf = 60;
constexpr float kRideDemoFastMph = 6.7f;

}  // namespace

std::function<double()> uniform_demo_noise() {
  return [engine = std::mt19937(std::random_device{}())]() mutable {
    return std::uniform_real_distribution<double>(-1.0, 1.0)(engine);
  };
}

void RideQualityDemo::advance() {
  // Divided by the divisor this is about 0.315 radians, so one wave takes about 20 updates.
  phase_ += kRideDemoPhaseStep;
  ++calls_;
}

RideQualityDemo::Wave RideQualityDemo::wave_for(std::string_view field_number, float ground_speed_mph) const {
  if (field_number == "15") {
    // Updates 1 to 60 use the base of 91.5, 61 to 120 the base of 81.0, then it starts over.
    const bool even_half = ((calls_ - 1) / kRideDemoCallsPerHalf) % 2 == 0;
    return even_half ? Wave{91.5, 2.0, 0.5} : Wave{81.0, 2.5, 0.5};
  }
  if (field_number == "16") return {98.0, 0.75, 0.25};
  if (ground_speed_mph > kRideDemoFastMph) return {85.0, 2.5, 0.5};
  return {97.5, 0.8, 0.25};
}

float RideQualityDemo::row_figure(std::string_view field_number, float ground_speed_mph) {
  const Wave wave = wave_for(field_number, ground_speed_mph);
  const double value = wave.base + wave.amplitude * std::sin(phase_ / kRideDemoPhaseDivisor) + wave.noise * noise_();
  return static_cast<float>(value);
}
