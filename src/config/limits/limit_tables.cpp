#include "config/limits/limit_tables.h"

#include <array>
#include <type_traits>
#include <utility>

namespace veltrin::config {

namespace {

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

}  // namespace

#define ORV_LIMITS_DEFINE_ROW(W, f, T, ...)                                            \
  ValueLimits<T> W##_##f##_limits() {                                                  \
    static_assert(limit_table_type_matches<T, decltype(std::declval<const W&>().f())>, \
                  "the row's type is the field's");                                    \
    static constexpr LimitRow kRow{__VA_ARGS__};                                       \
    return limits_from_row<T>(kRow);                                                   \
  }
#define ORV_LIMITS_DEFINE_NOTHING(W, f)
ORV_LIMIT_TABLES(ORV_LIMITS_DEFINE_ROW, ORV_LIMITS_DEFINE_NOTHING, ORV_LIMITS_DEFINE_NOTHING)
#undef ORV_LIMITS_DEFINE_ROW
#undef ORV_LIMITS_DEFINE_NOTHING

namespace {

#define ORV_LIMITS_ROW_ENTRY(W, f, T, ...) LimitTableEntry{&limit_entry_field<W##_##f##_fd>, LimitEntryKind::kRow},
#define ORV_LIMITS_BUILT_ENTRY(W, f) LimitTableEntry{&limit_entry_field<W##_##f##_fd>, LimitEntryKind::kBuilt},
#define ORV_LIMITS_ANY_ENTRY(W, f) LimitTableEntry{&limit_entry_field<W##_##f##_fd>, LimitEntryKind::kAcceptAll},
constexpr auto kLimitTableEntries = std::to_array<LimitTableEntry>(
    {ORV_LIMIT_TABLES(ORV_LIMITS_ROW_ENTRY, ORV_LIMITS_BUILT_ENTRY, ORV_LIMITS_ANY_ENTRY)});
#undef ORV_LIMITS_ROW_ENTRY
#undef ORV_LIMITS_BUILT_ENTRY
#undef ORV_LIMITS_ANY_ENTRY

}  // namespace

std::span<const LimitTableEntry> limit_table_entries() { return kLimitTableEntries; }

}  // namespace veltrin::config
