// Which limits a field step builds: the builder the limit tables name for
// the field, given what it reads (nothing, the configuration in scope, the
// drive section being visited, the offset's mounting). A field no table
// covers yet, and a table's accept-all entry, get limits that accept every
// value. A BUILT entry whose builder takes neither nothing nor the
// configuration does not compile until it is bound below.
#pragma once

#include <type_traits>

#include "config/limits/accept_all_limits.h"
#include "config/limits/dependent/crop_limits.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/dependent/kalvorn_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/planter_limits.h"
#include "config/limits/dependent/population_limits.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/limits/value_limits.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "config/validation/offset_place_limits.h"
#include "config/validation/validation_context.h"
#include "config/validation/validation_place.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

template <class FD>
struct CTFieldLimits {
  static constexpr bool kBound = false;
};

template <class FD, class T>
ValueLimits<T> ct_field_limits(const ValidationContext& context, const ValidationPlace& place) {
  if constexpr (CTFieldLimits<FD>::kBound) {
    return CTFieldLimits<FD>::build(context, place);
  } else {
    ValueLimits<T> limits;
    limits.accept_all();
    return limits;
  }
}

// A hand-written builder of a BUILT entry, called with what it takes.
template <class FD>
struct CTBuiltLimits {
  template <class Builder>
  static auto build(const ValidationContext& context, const ValidationPlace&, Builder builder) {
    if constexpr (std::is_invocable_v<Builder, const CTPlanterConfig&>) {
      return builder(static_cast<const CTPlanterConfig&>(*context.config));
    } else {
      static_assert(std::is_invocable_v<Builder>, "bind this builder's arguments in field_limits.h");
      return builder();
    }
  }
};

// The message at the back of the path, or the one `up` entries above it,
// when it is a W; else null.
template <class W>
const W* ct_visited(const ValidationContext& context, std::size_t up) {
  if (context.path.size() <= up) return nullptr;
  return dynamic_cast<const W*>(context.path[context.path.size() - 1 - up]);
}

// A drive's encoder and PWM values follow the brand of the drive section
// being visited; a tank's default follows the state of its drive section.
#define ORV_BIND_DRIVE_SECTION_LIMITS(W, f, up)                                                    \
  template <>                                                                                      \
  struct CTBuiltLimits<W##_##f##_fd> {                                                             \
    template <class Builder>                                                                       \
    static auto build(const ValidationContext& context, const ValidationPlace&, Builder) {         \
      return W##_##f##_limits(ct_visited<PlanterConfig_VariableRate_CTDriveSection>(context, up)); \
    }                                                                                              \
  };
ORV_BIND_DRIVE_SECTION_LIMITS(PlanterConfig_VariableRate_CTDriveSection, encoder_pulses_per_rev, 0)
ORV_BIND_DRIVE_SECTION_LIMITS(PlanterConfig_VariableRate_CTDriveSection, pwm_frequency, 0)
ORV_BIND_DRIVE_SECTION_LIMITS(PlanterConfig_VariableRate_DriveSection_CTTank, default_population, 1)
#undef ORV_BIND_DRIVE_SECTION_LIMITS

// An offset's label names its mounting.
#define ORV_BIND_OFFSET_LIMITS(axis)                                                     \
  template <>                                                                            \
  struct CTBuiltLimits<PlanterConfig_CTOffset_##axis##_fd> {                             \
    template <class Builder>                                                             \
    static auto build(const ValidationContext&, const ValidationPlace& place, Builder) { \
      return offset_limits_at(place.mounting, OffsetAxis::axis);                         \
    }                                                                                    \
  };
ORV_BIND_OFFSET_LIMITS(x)
ORV_BIND_OFFSET_LIMITS(y)
ORV_BIND_OFFSET_LIMITS(z)
#undef ORV_BIND_OFFSET_LIMITS

// Inside a crop's own configuration the row options take any declared
// option and the population mode any mode.
#define ORV_BIND_CROP_PLACE_LIMITS(W, f, crop_builder)                                                       \
  template <>                                                                                                \
  struct CTBuiltLimits<W##_##f##_fd> {                                                                       \
    template <class Builder>                                                                                 \
    static auto build(const ValidationContext& context, const ValidationPlace& place, Builder builder) {     \
      return place.in_crop ? crop_builder() : builder(static_cast<const CTPlanterConfig&>(*context.config)); \
    }                                                                                                        \
  };
ORV_BIND_CROP_PLACE_LIMITS(PlanterConfig_CTPlanter, active_rows, PlanterConfig_CTPlanter_active_rows_limits_crop)
ORV_BIND_CROP_PLACE_LIMITS(PlanterConfig_CTPlanter, exit1_rows, PlanterConfig_CTPlanter_exit1_rows_limits_crop)
ORV_BIND_CROP_PLACE_LIMITS(PlanterConfig_CTKalvorn, enabled_rows, PlanterConfig_CTKalvorn_enabled_rows_limits_crop)
ORV_BIND_CROP_PLACE_LIMITS(PlanterConfig_CTPopulation, mode, PlanterConfig_CTPopulation_mode_limits_crop)
#undef ORV_BIND_CROP_PLACE_LIMITS

#define ORV_BIND_ROW_LIMITS(W, f, T, ...)                                                                        \
  template <>                                                                                                    \
  struct CTFieldLimits<W##_##f##_fd> {                                                                           \
    static constexpr bool kBound = true;                                                                         \
    static ValueLimits<T> build(const ValidationContext&, const ValidationPlace&) { return W##_##f##_limits(); } \
  };
#define ORV_BIND_BUILT_LIMITS(W, f)                                                                              \
  template <>                                                                                                    \
  struct CTFieldLimits<W##_##f##_fd> {                                                                           \
    static constexpr bool kBound = true;                                                                         \
    static auto build(const ValidationContext& context, const ValidationPlace& place) {                          \
      return CTBuiltLimits<W##_##f##_fd>::build(                                                                 \
          context, place,                                                                                        \
          [](const auto&... args) -> decltype(W##_##f##_limits(args...)) { return W##_##f##_limits(args...); }); \
    }                                                                                                            \
  };
#define ORV_BIND_NOTHING(W, f)
ORV_LIMIT_TABLES(ORV_BIND_ROW_LIMITS, ORV_BIND_BUILT_LIMITS, ORV_BIND_NOTHING)
#undef ORV_BIND_ROW_LIMITS
#undef ORV_BIND_BUILT_LIMITS
#undef ORV_BIND_NOTHING

}  // namespace veltrin::config
