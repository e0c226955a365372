// The card table and the age rule.
#include "config/health_checks/health_check_cards.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Stamps = PlanterConfig_HealthCheckTimestamps;

constexpr HealthCheckStamp kLintrel[] = {&Stamps::lintrel};
constexpr HealthCheckStamp kKRotor[] = {&Stamps::krotor, &Stamps::krotor_noload};
constexpr HealthCheckStamp kVellox[] = {&Stamps::vellox};
constexpr HealthCheckStamp kSystem[] = {&Stamps::system};
constexpr HealthCheckStamp kKalvorn[] = {&Stamps::kalvorn, &Stamps::kalvorn_advanced, &Stamps::kalvorn_applied_force,
                                         &Stamps::kalvorn_airpurge};
constexpr HealthCheckStamp kNimbrel[] = {&Stamps::nimbrel};
constexpr HealthCheckStamp kGps[] = {&Stamps::gps};
constexpr HealthCheckStamp kGyro[] = {&Stamps::gyro};
constexpr HealthCheckStamp kInsecticide[] = {&Stamps::krotor_insecticide};
constexpr HealthCheckStamp kKDose[] = {&Stamps::kdose};

constexpr HealthCheckCardFields kCards[] = {
    {HealthCheckCard::kLintrel, kLintrel},
    {HealthCheckCard::kKRotor, kKRotor},
    {HealthCheckCard::kVellox, kVellox},
    {HealthCheckCard::kSystem, kSystem},
    {HealthCheckCard::kKalvorn, kKalvorn},
    {HealthCheckCard::kNimbrel, kNimbrel},
    {HealthCheckCard::kGps, kGps},
    {HealthCheckCard::kGyro, kGyro},
    {HealthCheckCard::kInsecticide, kInsecticide},
    {HealthCheckCard::kKDose, kKDose},
};

}  // namespace

std::span<const HealthCheckCardFields> health_check_card_table() { return kCards; }

uint32_t health_check_card_time(const Stamps& times, HealthCheckCard card) {
  const auto entry = static_cast<std::size_t>(card);
  if (entry >= std::size(kCards)) return 0;
  uint32_t oldest = std::numeric_limits<uint32_t>::max();
  for (const HealthCheckStamp stamp : kCards[entry].stamps) oldest = std::min(oldest, (times.*stamp)());
  return oldest;
}

bool health_check_card_marked(uint32_t card_time, int64_t now_seconds) {
  if (card_time == 0) return true;  // never completed
  return now_seconds - static_cast<int64_t>(card_time) >= kHealthCheckMaxAgeSeconds;
}

}  // namespace veltrin::config
