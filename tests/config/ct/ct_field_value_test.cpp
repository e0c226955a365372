// Typed field values: exact types only, copies that outlive their source,
// two allocations per value, and the closed set of value types the schemas
// need.
#include "config/ct/ct_field_value.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "ct_generated/ct_field_tables.h"
#include "support/allocation_probe.h"

namespace veltrin::config {
namespace {

TEST(CTFieldValue, CastTakesTheExactTypeOnly) {
  const auto as_int = make_field_value(7);
  const auto as_unsigned = make_field_value(7u);
  ASSERT_NE(field_value_cast<int>(as_int), nullptr);
  EXPECT_EQ(*field_value_cast<int>(as_int), 7);
  // The number 7 would fit either type, but the cast compares types and not values, so int and
  // unsigned do not stand in for each other in either direction.
  EXPECT_EQ(field_value_cast<unsigned>(as_int), nullptr);
  EXPECT_EQ(field_value_cast<int>(as_unsigned), nullptr);
  // A null value is accepted and gives a null pointer, so callers need no check of their own
  // before casting.
  EXPECT_EQ(field_value_cast<int>(nullptr), nullptr);
  const auto flags = make_field_value(std::vector<bool>{true, false, true});
  ASSERT_NE(field_value_cast<std::vector<bool>>(flags), nullptr);
  EXPECT_EQ(field_value_cast<std::vector<bool>>(flags)->size(), 3u);
}

TEST(CTFieldValue, OrDefaultGivesTheZeroOfItsTypeOtherwise) {
  const auto text = make_field_value(std::string("mix"));
  const auto number = make_field_value(2.5f);
  EXPECT_EQ(field_value_or_default<std::string>(text), "mix");
  EXPECT_EQ(field_value_or_default<std::string>(number), "");
  EXPECT_EQ(field_value_or_default<float>(number), 2.5f);
  // No conversion takes place: the float 2.5 asked for as a double gives 0.0, not 2.5. Likewise
  // the int -1 asked for as unsigned below gives 0, not 4294967295.
  EXPECT_EQ(field_value_or_default<double>(number), 0.0);
  EXPECT_FALSE(field_value_or_default<bool>(nullptr));
  EXPECT_EQ(field_value_or_default<unsigned>(make_field_value(-1)), 0u);
}

TEST(CTFieldValue, PairHoldsACopyOfMessageAndWhiteOuts) {
  PlanterConfig_Offset offset;
  offset.set_x(1.0f);
  WhiteOutList white_outs;
  white_outs.add_white_out()->set_field_tag(4);
  const auto value = make_field_value(std::make_pair(offset, white_outs));
  // Both sources are changed after the value is made, so the old x of 1 and the single white-out
  // can only come from copies held inside it.
  offset.set_x(2.0f);
  white_outs.Clear();
  const auto* held = field_value_cast<std::pair<PlanterConfig_Offset, WhiteOutList>>(value);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->first.x(), 1.0f);
  EXPECT_EQ(held->second.white_out_size(), 1);
  using TractorValue = std::pair<PlanterConfig_Tractor, WhiteOutList>;
  EXPECT_EQ(field_value_cast<TractorValue>(value), nullptr);
}

TEST(CTFieldValue, MakingAScalarValueAllocatesTwice) {
  // Must stand before the value is made so that its count takes in both allocations.
  const AllocationProbe probe;
  const auto value = make_field_value(3.0);
  EXPECT_EQ(probe.count(), 2u);
}

// 6 scalars, 5 scalar vectors, a pair type per message type of a singular
// field and a vector of pairs per message type of a list: 71 in all.
TEST(CTFieldValue, SchemasNeedSeventyOneValueTypes) {
  std::set<std::pair<CTValueType, bool>> scalars;
  std::set<const CTMessageTable*> pairs;
  std::set<const CTMessageTable*> pair_vectors;
  for (const CTMessageTable* table : ct_message_tables()) {
    for (const CTFieldInfo& field : table->fields) {
      if (field.child == nullptr) {
        scalars.insert({field.value_type(), field.repeated});
      } else {
        (field.repeated ? pair_vectors : pairs).insert(field.child);
      }
    }
  }
  EXPECT_EQ(scalars.size(), 11u);
  EXPECT_EQ(pairs.size(), 43u);
  EXPECT_EQ(pair_vectors.size(), 17u);
  EXPECT_EQ(scalars.size() + pairs.size() + pair_vectors.size(), 71u);
}

}  // namespace
}  // namespace veltrin::config
