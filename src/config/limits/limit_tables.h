// The builders of the fields the limit tables in tables/ describe, and the
// list of every field those tables cover. Each table is a list of
//   ROW(wrapper, field, T, row fields...)  a builder <wrapper>_<field>_limits
//                                          made from the row;
//   BUILT(wrapper, field)                  a field whose builder reads other
//                                          settings, written by hand;
//   ANY(wrapper, field)                    a field checked with the accept-all
//                                          limits.
// Every entry names the field's descriptor, so an entry for a field the
// schema lacks does not compile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "config/limits/limit_row.h"
#include "config/limits/tables/crop_limits.h"
#include "config/limits/tables/down_force_limits.h"
#include "config/limits/tables/fertility_limits.h"
#include "config/limits/tables/fertility_pump_limits.h"
#include "config/limits/tables/fertility_rate_limits.h"
#include "config/limits/tables/gps_tractor_limits.h"
#include "config/limits/tables/insecticide_limits.h"
#include "config/limits/tables/kalvorn_limits.h"
#include "config/limits/tables/krotor_limits.h"
#include "config/limits/tables/lintrel_limits.h"
#include "config/limits/tables/nimbrel_limits.h"
#include "config/limits/tables/offset_limits.h"
#include "config/limits/tables/pdm_srm_limits.h"
#include "config/limits/tables/planter_control_limits.h"
#include "config/limits/tables/planter_limits.h"
#include "config/limits/tables/population_limits.h"
#include "config/limits/tables/root_limits.h"
#include "config/limits/tables/seed_hybrid_catalogue_limits.h"
#include "config/limits/tables/sensor_limits.h"
#include "config/limits/tables/swath_control_limits.h"
#include "config/limits/tables/variable_rate_limits.h"
#include "config/limits/tables/vellox_limits.h"
#include "config/limits/tables/weight_management_limits.h"
#include "ct_generated/ct_descriptors.h"
#include "ct_generated/ct_wrappers.h"

#define ORV_LIMIT_TABLES(ROW, BUILT, ANY)           \
  ORV_OFFSET_LIMITS(ROW, BUILT, ANY)                \
  ORV_GPS_TRACTOR_LIMITS(ROW, BUILT, ANY)           \
  ORV_PLANTER_LIMITS(ROW, BUILT, ANY)               \
  ORV_POPULATION_LIMITS(ROW, BUILT, ANY)            \
  ORV_VARIABLE_RATE_LIMITS(ROW, BUILT, ANY)         \
  ORV_SWATH_CONTROL_LIMITS(ROW, BUILT, ANY)         \
  ORV_SENSOR_LIMITS(ROW, BUILT, ANY)                \
  ORV_PDM_SRM_LIMITS(ROW, BUILT, ANY)               \
  ORV_LINTREL_LIMITS(ROW, BUILT, ANY)               \
  ORV_KROTOR_LIMITS(ROW, BUILT, ANY)                \
  ORV_DOWN_FORCE_LIMITS(ROW, BUILT, ANY)            \
  ORV_NIMBREL_LIMITS(ROW, BUILT, ANY)               \
  ORV_KALVORN_LIMITS(ROW, BUILT, ANY)               \
  ORV_VELLOX_LIMITS(ROW, BUILT, ANY)                \
  ORV_PLANTER_CONTROL_LIMITS(ROW, BUILT, ANY)       \
  ORV_WEIGHT_MANAGEMENT_LIMITS(ROW, BUILT, ANY)     \
  ORV_INSECTICIDE_LIMITS(ROW, BUILT, ANY)           \
  ORV_CROP_LIMITS(ROW, BUILT, ANY)                  \
  ORV_SEED_HYBRID_CATALOGUE_LIMITS(ROW, BUILT, ANY) \
  ORV_FERTILITY_LIMITS(ROW, BUILT, ANY)             \
  ORV_FERTILITY_PUMP_LIMITS(ROW, BUILT, ANY)        \
  ORV_FERTILITY_RATE_LIMITS(ROW, BUILT, ANY)        \
  ORV_ROOT_LIMITS(ROW, BUILT, ANY)

namespace veltrin::config {

#define ORV_LIMITS_DECLARE_ROW(W, f, T, ...) ValueLimits<T> W##_##f##_limits();
#define ORV_LIMITS_DECLARE_NOTHING(W, f)
ORV_LIMIT_TABLES(ORV_LIMITS_DECLARE_ROW, ORV_LIMITS_DECLARE_NOTHING, ORV_LIMITS_DECLARE_NOTHING)
#undef ORV_LIMITS_DECLARE_ROW
#undef ORV_LIMITS_DECLARE_NOTHING

// The value type a wrapper's getter presents: the element type of a list.
template <class Value>
struct LimitTableValue {
  using type = Value;
};
template <class Element>
struct LimitTableValue<CTRepeatedField<Element>> {
  using type = Element;
};
template <class Element>
struct LimitTableValue<CTRepeatedMessage<Element>> {
  using type = Element;
};

template <class Presented>
using limit_table_value_t = typename LimitTableValue<std::remove_cvref_t<Presented>>::type;

// A list of enumeration values presents its elements as int.
template <class T, class Presented>
inline constexpr bool limit_table_type_matches = std::is_same_v<T, limit_table_value_t<Presented>> ||
                                                 (std::is_enum_v<T> &&
                                                  std::is_same_v<limit_table_value_t<Presented>, int>);

// Every entry of every table, in table order.
std::span<const LimitTableEntry> limit_table_entries();

}  // namespace veltrin::config
