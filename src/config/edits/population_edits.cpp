#include "config/edits/population_edits.h"

#include "config/limits/limit_tables.h"
#include "config/limits/population_limits.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kRateSetPoints = 8;

ValidationResult set_rate_entry(const ChangeSet<CTPlanterConfig>& handle, CTRepeatedField<double>& rates,
                                unsigned set_point, double rate, const char* refusal) {
  if (set_point >= kRateSetPoints) return handle.fail(translate(refusal));
  while (static_cast<unsigned>(rates.size()) <= set_point) rates.add(0.0);
  rates.set(static_cast<int>(set_point), rate);
  return handle.validate();
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_POPULATION_FIELD_EDITS)

ValidationResult set_population_set_point(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate) {
  return set_rate_entry(handle, *handle->mutable_population()->mutable_set_point(), set_point, rate,
                        "Invalid population set point specified.");
}

ValidationResult set_population_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate) {
  return set_rate_entry(handle, *handle->mutable_population()->mutable_liquid_rate(), set_point, rate,
                        "Invalid liquid rate set point specified.");
}

}  // namespace veltrin::config
