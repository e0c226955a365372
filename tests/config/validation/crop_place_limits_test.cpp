// The limits a field step builds inside a crop's own configuration against
// those it builds at the top level: for every field of every message at
// every place where the message occurs, the same texts, bounds, options,
// marks and verdicts, except exactly the four fields whose crop limits are
// their own builders'.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/dependent/crop_limits.h"
#include "config/limits/dependent/population_limits.h"
#include "config/validation/field_limits.h"
#include "ct_generated/ct_field_tables.h"
#include "ct_generated/ct_validation_tables.h"

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;

template <class T>
void print_value(std::ostream& out, const T& value) {
  if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool>) {
    out << static_cast<int>(value);
  } else {
    out << value;
  }
}

// The values every comparable field's limits are asked about: the bounds
// and their neighbours, the options, the type's extremes and, for an
// enumeration, every declared value and one past each end.
template <class T>
std::vector<T> probe_values(const ValueLimits<T>& limits) {
  std::vector<T> values{T{}};
  if constexpr (std::is_same_v<T, std::string>) {
    values.insert(values.end(), {"a", std::string(300, 'z')});
  } else if constexpr (std::is_same_v<T, bool>) {
    values.push_back(true);
  } else if constexpr (std::is_enum_v<T>) {
    const gp::EnumDescriptor* type = gp::GetEnumDescriptor<T>();
    for (int i = 0; i < type->value_count(); ++i) values.push_back(static_cast<T>(type->value(i)->number()));
    values.push_back(static_cast<T>(type->value(0)->number() - 1));
    values.push_back(static_cast<T>(type->value(type->value_count() - 1)->number() + 1));
  } else {
    values.insert(values.end(), {std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()});
    for (const auto& [low, high] : limits.ranges) {
      values.insert(values.end(), {low, high, static_cast<T>(low - T{1}), static_cast<T>(high + T{1})});
    }
  }
  if constexpr (!std::is_same_v<T, bool>) values.insert(values.end(), limits.options.begin(), limits.options.end());
  return values;
}

// Everything a check can observe of the limits, as text. A message-typed
// field's limits are asked about the message the field holds.
template <class T>
std::string limits_profile(const ValueLimits<T>& limits, const CTMessage* held) {
  std::ostringstream out;
  out.precision(9);
  for (const ValueLimitsText* text : {&limits.english_text, &limits.metric_text})
    out << "[" << text->label << "|" << text->units << "|" << text->decimals << "]";
  out << " factor " << limits.factor << " scale " << limits.scale << (limits.accepts_all ? " accepts all" : "")
      << (limits.validator ? " validator" : "");
  if constexpr (ValueLimits<T>::kComparable) {
    out << " ranges";
    for (const auto& [low, high] : limits.ranges) {
      out << " ";
      print_value(out, low);
      out << "..";
      print_value(out, high);
    }
    out << " options";
    for (const T& option : limits.options) print_value(out << " ", option);
    for (const T& value : probe_values(limits)) {
      const ValidationResult verdict = limits.validate(value);
      print_value(out << "\n  ", value);
      out << ": " << (verdict.ok ? "ok " : "fails ") << verdict.message;
    }
  } else if (const T* message = dynamic_cast<const T*>(held)) {
    const ValidationResult verdict = limits.validate(*message);
    out << "\n  held: " << (verdict.ok ? "ok " : "fails ") << verdict.message;
  }
  return out.str();
}

template <class Limits>
struct LimitsValue;
template <class T>
struct LimitsValue<ValueLimits<T>> {
  using type = T;
};

// The profile of one field's limits at one place, built as its field step
// builds them.
using ProfileAt = std::string (*)(const ValidationContext&, const ValidationPlace&, const CTMessage* held);

template <class FD, class T>
std::string profile_at(const ValidationContext& context, const ValidationPlace& place, const CTMessage* held) {
  return limits_profile(ct_field_limits<FD, T>(context, place), held);
}

template <class FD>
using built_value_t = typename LimitsValue<decltype(CTFieldLimits<FD>::build(
    std::declval<const ValidationContext&>(), std::declval<const ValidationPlace&>()))>::type;

#define ORV_TWIN_ROW(W, f, T, ...) {W##_##f##_fd::instance(), &profile_at<W##_##f##_fd, T>},
#define ORV_TWIN_BUILT(W, f) {W##_##f##_fd::instance(), &profile_at<W##_##f##_fd, built_value_t<W##_##f##_fd>>},
#define ORV_TWIN_ANY(W, f) \
  {W##_##f##_fd::instance(), &profile_at<W##_##f##_fd, limit_table_value_t<decltype(std::declval<const W&>().f())>>},
const std::map<const CTField*, ProfileAt>& profile_builders() {
  static const std::map<const CTField*, ProfileAt> builders{
      ORV_LIMIT_TABLES(ORV_TWIN_ROW, ORV_TWIN_BUILT, ORV_TWIN_ANY)};
  return builders;
}
#undef ORV_TWIN_ROW
#undef ORV_TWIN_BUILT
#undef ORV_TWIN_ANY

// A configuration holding every message type at least once: every message
// field set and every message list given one element, a type not entered
// again below itself (the crops' own configurations are left empty). The
// row lists and options disagree, so that row-set validators fail.
void fill_every_message(gp::Message& message, std::set<const gp::Descriptor*>& entered) {
  const gp::Descriptor* type = message.GetDescriptor();
  const gp::Reflection* fields = message.GetReflection();
  entered.insert(type);
  for (int i = 0; i < type->field_count(); ++i) {
    const gp::FieldDescriptor* field = type->field(i);
    if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE || entered.contains(field->message_type())) continue;
    gp::Message* child =
        field->is_repeated() ? fields->AddMessage(&message, field) : fields->MutableMessage(&message, field);
    fill_every_message(*child, entered);
  }
  entered.erase(type);
}

PlanterConfig every_message_config() {
  PlanterConfig config;
  std::set<const gp::Descriptor*> entered;
  fill_every_message(config, entered);
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(4);
  for (const bool active : {true, true, false, false}) planter->add_row_active(active);
  for (const unsigned exit : {1u, 2u, 1u, 2u}) planter->add_row_exit_location(exit);
  for (const bool enabled : {true, false, false, true}) config.mutable_kalvorn()->add_row_enabled(enabled);
  config.mutable_lintrel()->add_expected(true);
  return config;
}

// Walks every message of the tree as the visitor does (the path ends at the
// message, the mounting is the field that holds it) and profiles each
// field's limits at the top level and inside a crop.
class TwinWalk {
 public:
  explicit TwinWalk(CTPlanterConfig& root) : context_(&root, nullptr) {}

  void visit(CTMessage& wrapper, const CTValidationTable& table, const CTField* mounting) {
    context_.path.push_back(&wrapper);
    const std::span<const CTFieldInfo> fields = table.message->fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const CTFieldInfo& field = fields[i];
      CTMessage* (*child_at)(CTMessage&, int) = table.steps[i].child;
      CTMessage* held = child_at != nullptr ? child_at(wrapper, field.repeated ? 0 : -1) : nullptr;
      compare(table, field, mounting, held);
      // The crops' own configurations have the places of the top level.
      if (held != nullptr && field.child != &CTPlanterConfig_table) {
        visit(*held, child_table(field.child), field.descriptor());
      }
    }
    context_.path.pop_back();
  }

  // Per field, the places where its profile differs, by name.
  std::map<const CTField*, std::vector<std::string>> differing;
  std::set<const CTField*> compared;

 private:
  static const CTValidationTable& child_table(const CTMessageTable* message) {
    for (const CTValidationTable* table : ct_validation_tables()) {
      if (table->message == message) return *table;
    }
    ADD_FAILURE() << "no validation table for " << message->wrapper_name;
    return CTPlanterConfig_validation_table;
  }

  void compare(const CTValidationTable& table, const CTFieldInfo& field, const CTField* mounting,
               const CTMessage* held) {
    const auto builder = profile_builders().find(field.descriptor());
    if (builder == profile_builders().end()) {
      ADD_FAILURE() << table.message->wrapper_name << "." << field.name << " has no table entry";
      return;
    }
    compared.insert(field.descriptor());
    const std::string top = builder->second(context_, ValidationPlace{false, mounting}, held);
    const std::string crop = builder->second(context_, ValidationPlace{true, mounting}, held);
    if (top != crop) {
      differing[field.descriptor()].push_back(std::string(table.message->wrapper_name) + "." + field.name +
                                              "\n top: " + top + "\n crop: " + crop);
    }
  }

  ValidationContext context_;
};

template <class T>
std::string profile_of(ValueLimits<T> (*builder)()) {
  return limits_profile(builder(), nullptr);
}

TEST(CropPlaceLimits, EveryFieldHasItsTopLevelLimitsInACropButTheFourRowOptionsAndMode) {
  const PlanterConfig stored = every_message_config();
  PlanterConfig overlay;
  CTPlanterConfig root(&stored, &overlay, {}, nullptr);
  TwinWalk walk(root);
  walk.visit(root, CTPlanterConfig_validation_table, nullptr);

  for (const LimitTableEntry& entry : limit_table_entries()) {
    EXPECT_TRUE(walk.compared.contains(entry.field()))
        << entry.field()->message_name << " field " << entry.field()->field_number << " was never reached";
  }
  const std::set<const CTField*> own_crop_limits = {
      PlanterConfig_CTPlanter_active_rows_fd::instance(),
      PlanterConfig_CTPlanter_exit1_rows_fd::instance(),
      PlanterConfig_CTKalvorn_enabled_rows_fd::instance(),
      PlanterConfig_CTPopulation_mode_fd::instance(),
  };
  for (const auto& [field, places] : walk.differing) {
    if (own_crop_limits.contains(field)) continue;
    for (const std::string& place : places) ADD_FAILURE() << "differs in a crop: " << place;
  }
  for (const CTField* field : own_crop_limits) {
    EXPECT_TRUE(walk.differing.contains(field)) << field->message_name << " field " << field->field_number;
  }
  EXPECT_EQ(overlay.ByteSizeLong(), 0u) << "building limits writes nothing";
}

// The four fields take, inside a crop, exactly what their crop builders
// build, whatever the configuration's row lists hold.
TEST(CropPlaceLimits, TheFourCropFieldsTakeTheirCropBuilders) {
  struct Case {
    const char* field;
    ProfileAt at_crop;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"active rows", &profile_at<PlanterConfig_CTPlanter_active_rows_fd, PlanterConfig_ActiveRows>,
       profile_of(&PlanterConfig_CTPlanter_active_rows_limits_crop)},
      {"exit 1 rows", &profile_at<PlanterConfig_CTPlanter_exit1_rows_fd, PlanterConfig_ActiveRows>,
       profile_of(&PlanterConfig_CTPlanter_exit1_rows_limits_crop)},
      {"Kalvorn enabled rows", &profile_at<PlanterConfig_CTKalvorn_enabled_rows_fd, PlanterConfig_ActiveRows>,
       profile_of(&PlanterConfig_CTKalvorn_enabled_rows_limits_crop)},
      {"population mode", &profile_at<PlanterConfig_CTPopulation_mode_fd, PlanterConfig_Population_Mode>,
       profile_of(&PlanterConfig_CTPopulation_mode_limits_crop)},
  };
  const PlanterConfig stored = every_message_config();
  PlanterConfig overlay;
  CTPlanterConfig root(&stored, &overlay, {}, nullptr);
  const ValidationContext context(&root, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.at_crop(context, ValidationPlace{true, nullptr}, nullptr), c.expected);
  }
}

}  // namespace
}  // namespace veltrin::config
