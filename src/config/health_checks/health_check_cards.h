// The health-check cards and when one is due again: each card reads one or
// more completion times of the configuration's health-check timestamps.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::config {

class PlanterConfig_HealthCheckTimestamps;

enum class HealthCheckCard {
  kLintrel,
  kKRotor,
  kVellox,
  kSystem,
  kKalvorn,
  kNimbrel,
  kGps,
  kGyro,
  kInsecticide,
  kKDose,
};

// A card is due when its time lies this long or longer in the past
// (243 1/3 days).
inline constexpr int64_t kHealthCheckMaxAgeSeconds = 21024000;

using HealthCheckStamp = uint32_t (PlanterConfig_HealthCheckTimestamps::*)() const;

struct HealthCheckCardFields {
  HealthCheckCard card;
  std::span<const HealthCheckStamp> stamps;  // the oldest of them counts
};

// Every card once, in declaration order of HealthCheckCard.
std::span<const HealthCheckCardFields> health_check_card_table();

// The card's time in seconds since 1970 UTC: the oldest of its fields
// (kRotor: krotor and krotor_noload; Kalvorn: kalvorn, kalvorn_advanced,
// kalvorn_applied_force and kalvorn_airpurge; insecticide:
// krotor_insecticide; every other card its own field). 0 means never.
uint32_t health_check_card_time(const PlanterConfig_HealthCheckTimestamps& times, HealthCheckCard card);

// True when a card with this time is to be marked at now_seconds: never
// completed (0), or kHealthCheckMaxAgeSeconds or more in the past. A time
// in the future is not marked.
bool health_check_card_marked(uint32_t card_time, int64_t now_seconds);

}  // namespace veltrin::config
