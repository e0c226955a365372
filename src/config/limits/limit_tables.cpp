#include "config/limits/limit_tables.h"

#include <array>
#include <type_traits>
#include <utility>

namespace veltrin::config {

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
