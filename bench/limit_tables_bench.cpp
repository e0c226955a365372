// Building and checking the limits of every field of the large configuration
// (54 rows, 10 crops), each value against a freshly built record as a
// validation pass does, in English and in metric display, with and without
// the crops' own planter configurations, beside a protobuf copy of the same
// configuration (goal: at most 30x the copy and under 3 ms). Every value is
// checked, set or not; a list builds one record for all its elements.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "config/limits/dependent/crop_limits.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/dependent/kalvorn_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/offset_limits.h"
#include "config/limits/dependent/planter_limits.h"
#include "config/limits/dependent/population_limits.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "ct_generated/ct_field_tables.h"
#include "large_config.h"

namespace {

using namespace veltrin::config;

// Where a message sits: the configuration whose settings the dependent
// builders read, and the wrapper and field that hold it.
struct LimitsPlace {
  // The top configuration at first; descend switches it to the crop's own configuration on
  // entering one, so builders below read that crop's settings. None of these pointers owns
  // anything, and they stay valid for the call that walks the message.
  const CTPlanterConfig* root;
  // Null at the top level, where no message holds the root. For a tank it is the drive section,
  // which the default_population builder casts back to its type.
  const CTMessage* parent;
  // Null at the top level. offset_place compares it to tell which offset a coordinate belongs to.
  const CTField* field_in_parent;
  bool in_crop;  // inside a crop's own planter configuration
};

// Declared early because the FieldCheck signature names the class. FieldCheck is a plain function
// pointer, so the check lambdas may not capture anything.
class LimitsWalk;
using FieldCheck = void (*)(LimitsWalk&, const CTMessage&, const CTFieldInfo&, const LimitsPlace&);

// The builder a hand-written field's record comes from, by descriptor, given
// where the field sits.
template <class Fd>
struct BuiltLimits {
  // A field without a specialisation ends here and has no build function. The static_assert in
  // LimitsWalk::built reads this flag and turns the gap into a compile error with a message.
  static constexpr bool kKnown = false;
};

// The dependent builders, each given what it reads: the configuration in
// scope, the drive section that holds the field (its brand decides the
// encoder and PWM limits) or the one above a tank.
#define ORV_BENCH_BUILT(W, f, ...)                                                                           \
  template <>                                                                                                \
  struct BuiltLimits<W##_##f##_fd> {                                                                         \
    static constexpr bool kKnown = true;                                                                     \
    static auto build([[maybe_unused]] const CTMessage& holder, [[maybe_unused]] const LimitsPlace& place) { \
      return W##_##f##_limits(__VA_ARGS__);                                                                  \
    }                                                                                                        \
  };
// Passes the configuration in scope, which is the crop's own one inside a crop.
#define ORV_BENCH_FROM_ROOT(W, f) ORV_BENCH_BUILT(W, f, *place.root)
// The macro pastes the wrapper and field names into both the descriptor type and the builder name,
// so each line must match an existing pair. A second line for the same field would redefine its
// specialisation and not compile.
ORV_BENCH_FROM_ROOT(PlanterConfig_CTPlanter, type)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTPlanter, num_rows)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTPlanter, exit2_rows)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTPopulation, liquid_rate)
ORV_BENCH_FROM_ROOT(CTPlanterConfig, population)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTSwathControl, control_style)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTSwathControl, clutch_type)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTSwathControl, section_count)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTSwathControl, row_swath_section)
ORV_BENCH_FROM_ROOT(PlanterConfig_VariableRate_CTDriveSection, pump_liquid_ratio)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTVariableRate, saved_liquid_manual_rate)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTVariableRate, liquid_cal_rpm)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTDownForce, margin_target)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTDownForce, custom_margin_target)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTDownForce, down_pressure_target)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTDownForce, lift_pressure_target)
ORV_BENCH_FROM_ROOT(PlanterConfig_CTDownForce, sensor_type)
ORV_BENCH_BUILT(CTPlanterConfig, variable_rate)
ORV_BENCH_BUILT(CTPlanterConfig, crop)
#define ORV_BENCH_HOLDING_SECTION &static_cast<const PlanterConfig_VariableRate_CTDriveSection&>(holder)
ORV_BENCH_BUILT(PlanterConfig_VariableRate_CTDriveSection, encoder_pulses_per_rev, ORV_BENCH_HOLDING_SECTION)
ORV_BENCH_BUILT(PlanterConfig_VariableRate_CTDriveSection, pwm_frequency, ORV_BENCH_HOLDING_SECTION)
ORV_BENCH_BUILT(PlanterConfig_VariableRate_DriveSection_CTTank, default_population,
                static_cast<const PlanterConfig_VariableRate_CTDriveSection*>(place.parent))
#undef ORV_BENCH_HOLDING_SECTION

// Inside a crop's own configuration these take the crop's builders.
#define ORV_BENCH_IN_CROP(W, f, crop_builder)                                \
  template <>                                                                \
  struct BuiltLimits<W##_##f##_fd> {                                         \
    static constexpr bool kKnown = true;                                     \
    static auto build(const CTMessage&, const LimitsPlace& place) {          \
      return place.in_crop ? crop_builder() : W##_##f##_limits(*place.root); \
    }                                                                        \
  };
ORV_BENCH_IN_CROP(PlanterConfig_CTPlanter, active_rows, PlanterConfig_CTPlanter_active_rows_limits_crop)
ORV_BENCH_IN_CROP(PlanterConfig_CTPlanter, exit1_rows, PlanterConfig_CTPlanter_exit1_rows_limits_crop)
ORV_BENCH_IN_CROP(PlanterConfig_CTKalvorn, enabled_rows, PlanterConfig_CTKalvorn_enabled_rows_limits_crop)
ORV_BENCH_IN_CROP(PlanterConfig_CTPopulation, mode, PlanterConfig_CTPopulation_mode_limits_crop)
#undef ORV_BENCH_IN_CROP
#undef ORV_BENCH_FROM_ROOT
#undef ORV_BENCH_BUILT

// An offset's coordinates take the label of the field that holds the offset.
struct OffsetPlace {
  // Returns the descriptor of the field that holds the offset, the key of the search in
  // offset_place.
  const CTField* (*field)();
  // The members are named after the axes because the coordinate macro below calls the one that
  // matches its argument, as in offset_place(place).x().
  ValueLimits<float> (*x)();
  ValueLimits<float> (*y)();
  ValueLimits<float> (*z)();
};
// The context picks the three axis builders: gps gives the functions ending in x_limits_gps,
// y_limits_gps and z_limits_gps.
#define ORV_BENCH_OFFSET_PLACE(W, f, context)                                                  \
  OffsetPlace {                                                                                \
    &limit_entry_field<W##_##f##_fd>, &PlanterConfig_CTOffset_x_limits_##context,              \
        &PlanterConfig_CTOffset_y_limits_##context, &PlanterConfig_CTOffset_z_limits_##context \
  }
const OffsetPlace kOffsetPlaces[] = {
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTTractor, pivot_offset, tractor_pivot),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTTractor, rear_axle_offset, rear_axle),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTTractor, gps_offset, gps),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTTractor, hitch_offset, hitch),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTTractor, record_boundary_offset, boundary_recording),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTPlanter, planter_offset, planter),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTPlanter, exit1_offset, exit1),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTPlanter, exit2_offset, exit2),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTSidedress, wheel_offset, sidedress_wheel),
    ORV_BENCH_OFFSET_PLACE(PlanterConfig_CTSidedress, exit_offset, sidedress_exit),
};
#undef ORV_BENCH_OFFSET_PLACE

// Every offset field of the schema is listed above.
const OffsetPlace& offset_place(const LimitsPlace& place) {
  // Compares descriptors by address, so an entry matches when its function returns the very object
  // that the message tables use for the field.
  for (const OffsetPlace& offset : kOffsetPlaces) {
    if (offset.field() == place.field_in_parent) return offset;
  }
  // With no match the limits of the tractor's pivot offset apply and nothing reports it, so a new
  // offset field needs its own entry in the list.
  return kOffsetPlaces[0];
}

// The place given here is that of the offset message, so its field_in_parent is the field holding
// the offset and not the coordinate being checked.
#define ORV_BENCH_OFFSET_COORDINATE(axis)                                                                \
  template <>                                                                                            \
  struct BuiltLimits<PlanterConfig_CTOffset_##axis##_fd> {                                               \
    static constexpr bool kKnown = true;                                                                 \
    static auto build(const CTMessage&, const LimitsPlace& place) { return offset_place(place).axis(); } \
  };
ORV_BENCH_OFFSET_COORDINATE(x)
ORV_BENCH_OFFSET_COORDINATE(y)
ORV_BENCH_OFFSET_COORDINATE(z)
#undef ORV_BENCH_OFFSET_COORDINATE

class LimitsWalk {
 public:
  // Without the crops' own configurations, each field of the schema is
  // checked where the root configuration and the crop list hold it.
  explicit LimitsWalk(bool crop_configurations) : crop_configurations_(crop_configurations) {}

  // Closes the recursion of the walk: message runs the checks of a table, each check calls field,
  // field calls descend for nested messages, and descend calls message again. It is defined
  // further down because it needs message_checks.
  void message(const CTMessage& wrapper, const CTMessageTable& table, const LimitsPlace& place);

  // Checks a field's values (a list element by element, up to the first
  // that fails) and walks into its messages.
  template <class T, class Presented>
  void field(const ValueLimits<T>& limits, const Presented& presented, const CTMessage& holder, const CTFieldInfo& info,
             const LimitsPlace& place) {
    using Value = std::remove_cvref_t<Presented>;
    // The shape of the value is chosen at compile time: a message, a list of messages, a single
    // value or a list of values. Only the branch that fits is instantiated, so the others need not
    // compile for that type.
    if constexpr (std::is_base_of_v<CTMessage, Value>) {
      // The result does not stop the walk, so the fields of a message that fails its own limits
      // are still checked.
      count(limits.validate(presented));
      descend(presented, holder, info, place);
    } else if constexpr (std::is_same_v<Value, CTRepeatedMessage<T>>) {
      // Checking and walking are separate loops because a failure ends the first one only. If the
      // third of 10 crops fails, 3 checks are counted, yet all 10 crops are walked.
      for (int i = 0; i < presented.size(); ++i) {
        if (!count(limits.validate(presented.get(i)))) break;
      }
      for (int i = 0; i < presented.size(); ++i) descend(presented.get(i), holder, info, place);
    } else if constexpr (std::is_same_v<Value, limit_table_value_t<Value>>) {
      count(limits.validate(static_cast<T>(presented)));
    } else {
      // All elements share the one record passed in. A list whose first element fails adds one
      // check and one failure, and an empty list adds none.
      for (int i = 0; i < presented.size(); ++i) {
        if (!count(limits.validate(static_cast<T>(presented.get(i))))) break;
      }
    }
  }

  template <class Presented>
  void accept_all(const Presented& presented, const CTMessage& holder, const CTFieldInfo& info,
                  const LimitsPlace& place) {
    // For fields that carry no restriction. The record is still built and each value still
    // validated against it, so these fields add to the time and to the count.
    ValueLimits<limit_table_value_t<Presented>> limits;
    limits.accept_all();
    field(limits, presented, holder, info, place);
  }

  template <class Fd, class W, class Presented>
  void built(const W& holder, const Presented& presented, const CTFieldInfo& info, const LimitsPlace& place) {
    // The condition depends on Fd, so it is tested for the fields that the tables really route
    // here and not for the template itself.
    static_assert(BuiltLimits<Fd>::kKnown, "every hand-written builder of the tables has a case above");
    // The built record is a temporary that lives until field returns, which covers the walk into
    // nested messages as well.
    field(BuiltLimits<Fd>::build(holder, place), presented, holder, info, place);
  }

  int checked() const { return checked_; }
  int failed() const { return failed_; }
  const std::string& first_failure() const { return first_failure_; }

 private:
  // Counts passes and failures alike and returns whether the value passed, which the list loops
  // use to stop. The message is stored on the first failure only, because failed_ is tested before
  // it is raised.
  bool count(const ValidationResult& result) {
    ++checked_;
    if (result.ok) return true;
    if (failed_++ == 0) first_failure_ = result.message;
    return false;
  }

  template <class Child>
  void descend(const Child& child, const CTMessage& holder, const CTFieldInfo& info, const LimitsPlace& place) {
    // The message being left becomes the parent of the child, while the root and the crop flag
    // carry over unless the child is a configuration itself.
    LimitsPlace below{place.root, &holder, info.descriptor(), place.in_crop};
    if constexpr (std::is_same_v<Child, CTPlanterConfig>) {
      // Leaves the content of the crop's configuration out of the walk. The message itself has
      // already been counted by field.
      if (!crop_configurations_) return;
      // From here down the builders read the crop's settings, and the fields with a crop builder
      // choose that one.
      below.root = &child;
      below.in_crop = true;
    }
    // The child table is dereferenced without a test, so the entry of every message field has to
    // carry one.
    message(child, *info.child, below);
  }

  bool crop_configurations_;
  int checked_ = 0;
  int failed_ = 0;
  std::string first_failure_;
};

// An unchecked downcast. It holds because message runs the checks of a table on a wrapper of that
// table's type, so a wrapper must be passed together with its own table.
#define ORV_BENCH_HOLDER(W) const W& holder = static_cast<const W&>(message)
// Makes one map entry from a field's descriptor to its check. The limits builder is called inside
// the lambda, so each visit to the field builds a new record, which is part of what is measured.
#define ORV_BENCH_ROW_CHECK(W, f, T, ...)                                                              \
  {W##_##f##_fd::instance(),                                                                           \
   [](LimitsWalk& walk, const CTMessage& message, const CTFieldInfo& info, const LimitsPlace& place) { \
     ORV_BENCH_HOLDER(W);                                                                              \
     walk.field(W##_##f##_limits(), holder.f(), holder, info, place);                                  \
   }},
// For hand-written builders, which need the holder and the place and are reached through
// BuiltLimits.
#define ORV_BENCH_BUILT_CHECK(W, f)                                                                    \
  {W##_##f##_fd::instance(),                                                                           \
   [](LimitsWalk& walk, const CTMessage& message, const CTFieldInfo& info, const LimitsPlace& place) { \
     ORV_BENCH_HOLDER(W);                                                                              \
     walk.built<W##_##f##_fd>(holder, holder.f(), info, place);                                        \
   }},
// For fields whose values are all accepted; no builder is named.
#define ORV_BENCH_ANY_CHECK(W, f)                                                                      \
  {W##_##f##_fd::instance(),                                                                           \
   [](LimitsWalk& walk, const CTMessage& message, const CTFieldInfo& info, const LimitsPlace& place) { \
     ORV_BENCH_HOLDER(W);                                                                              \
     walk.accept_all(holder.f(), holder, info, place);                                                 \
   }},

// The checks of each message's fields, in the order of its table.
const std::unordered_map<const CTMessageTable*, std::vector<FieldCheck>>& message_checks() {
  // Built on the first call and kept for the life of the process, so later walks pay for the
  // lookup alone.
  static const auto checks = [] {
    const std::unordered_map<const CTField*, FieldCheck> by_field = {
        ORV_LIMIT_TABLES(ORV_BENCH_ROW_CHECK, ORV_BENCH_BUILT_CHECK, ORV_BENCH_ANY_CHECK)};
    std::unordered_map<const CTMessageTable*, std::vector<FieldCheck>> by_message;
    for (const CTMessageTable* table : ct_message_tables()) {
      // Creates the entry even for a table without fields, so the lookup in message finds it.
      std::vector<FieldCheck>& fields = by_message[table];
      // A field missing from the limit tables makes at throw, so the tables have to cover the
      // whole schema. Pushing in table order keeps check i in step with fields[i], which message
      // relies on.
      for (const CTFieldInfo& info : table->fields) fields.push_back(by_field.at(info.descriptor()));
    }
    return by_message;
  }();
  return checks;
}

void LimitsWalk::message(const CTMessage& wrapper, const CTMessageTable& table, const LimitsPlace& place) {
  // The key is the address of the table, so the caller must pass the same object that
  // ct_message_tables lists and not a copy. The reference stays valid through the recursion
  // because the map no longer changes.
  const std::vector<FieldCheck>& checks = message_checks().at(&table);
  for (std::size_t i = 0; i < checks.size(); ++i) checks[i](*this, wrapper, table.fields[i], place);
}

void BM_CopyLargeConfiguration(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  for (auto _ : state) {
    // The copy is destroyed at the end of each pass, so the time covers freeing it as well as
    // making it.
    PlanterConfig copy = config;
    benchmark::DoNotOptimize(copy);
  }
  // This is the serialized size, not the memory the message takes up.
  state.counters["bytes"] = static_cast<double>(config.ByteSizeLong());
}
BENCHMARK(BM_CopyLargeConfiguration);

void BM_CheckEveryFieldAgainstItsLimits(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  // The configuration is declared before the tree made from it and so outlives it.
  const UnchangedTree tree(borrowed_config(config));
  // A process-wide setting, stored before the first walk and put back to 0 after the last, so the
  // next benchmark starts from the same state.
  metric_units_shown.store(static_cast<int>(state.range(0)));
  const bool crop_configurations = state.range(1) != 0;
  // The root is both the message walked and the configuration the builders read, with no parent
  // and no holding field.
  const LimitsPlace top{&tree.root, nullptr, nullptr, false};
  for (auto _ : state) {
    // A new walk for each pass starts its counters at zero.
    LimitsWalk walk(crop_configurations);
    walk.message(tree.root, CTPlanterConfig_table, top);
    benchmark::DoNotOptimize(walk);
  }
  // One more walk outside the timing supplies the counters, since those of the loop end with their
  // pass. It runs before the display setting is put back, so its results belong to the units
  // measured.
  LimitsWalk last(crop_configurations);
  last.message(tree.root, CTPlanterConfig_table, top);
  metric_units_shown.store(0);
  state.counters["values"] = last.checked();
  state.counters["failed"] = last.failed();
  if (last.failed() > 0) state.SetLabel(last.first_failure());
}
// Runs all four combinations of the two arguments, each either 0 or 1.
BENCHMARK(BM_CheckEveryFieldAgainstItsLimits)
    ->ArgNames({"metric", "crop_configurations"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

#undef ORV_BENCH_HOLDER
#undef ORV_BENCH_ROW_CHECK
#undef ORV_BENCH_BUILT_CHECK
#undef ORV_BENCH_ANY_CHECK

}  // namespace
