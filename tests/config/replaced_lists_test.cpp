// The white-outs of a whole replacement and the filled-list check, with the
// path examples of the white-out schema as table cases; the change tree
// applies each white-out found.
#include "config/change_set/replaced_lists.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/white_out_builder.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using google::protobuf::util::MessageDifferencer;

// Five crops; crop 0 has two hybrids, the others one, each hybrid with two
// row flags, each crop an active list {0}; crop 3 has its own planter rows.
// Two fertility products with row flags.
PlanterConfig sample() {
  // The uneven shape is deliberate test data: the cases below depend on which crop has a second
  // hybrid and which has its own planter rows, so a change here means checking every path and
  // index.
  PlanterConfig config;
  config.mutable_population()->add_set_point(32000);
  for (int c = 0; c < 5; ++c) {
    PlanterConfig_Crop* crop = config.add_crop();
    crop->mutable_ryzel()->set_name("crop " + std::to_string(c));
    for (int h = 0; h < (c == 0 ? 2 : 1); ++h) {
      PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
      hybrid->add_row_active(true);
      hybrid->add_row_active(false);
    }
    crop->add_seed_active_index(0);
  }
  config.mutable_crop(3)->mutable_planter_config()->mutable_planter()->add_row_active(true);
  for (int p = 0; p < 2; ++p) config.mutable_fertility()->add_product()->add_row_enabled(true);
  return config;
}

// Joins the white-outs into one line for failure messages, so a mismatch shows what was actually
// collected.
std::string text(const WhiteOutList& list) {
  std::string out;
  for (const WhiteOut& white_out : list.white_out()) out += white_out.ShortDebugString() + "; ";
  return out;
}

// The function empties one list in a copy of the sample, and expected is the white-out that should
// describe that single change.
struct Example {
  const char* emptied;
  std::function<void(PlanterConfig*)> empty;
  WhiteOut expected;
};

// A path runs from the message holding the list outwards to the root, and the last number is the
// list's own field. So {{32, 1}, {20, 0}} with 5 means field 5 of hybrid 1 in crop 0. An empty
// path means the list belongs to the root itself.
std::vector<Example> examples() {
  return {
      {"the root's crop list", [](PlanterConfig* c) { c->clear_crop(); }, make_white_out({}, 20)},
      {"seed_active_index of crop 2", [](PlanterConfig* c) { c->mutable_crop(2)->clear_seed_active_index(); },
       make_white_out({{20, 2}}, 33)},
      {"row_active of hybrid 1 of crop 0",
       [](PlanterConfig* c) { c->mutable_crop(0)->mutable_seed_hybrid(1)->clear_row_active(); },
       make_white_out({{32, 1}, {20, 0}}, 5)},
      {"the fertility section's product list", [](PlanterConfig* c) { c->mutable_fertility()->clear_product(); },
       make_white_out({{26}}, 7)},
      {"row_enabled of fertility product 1",
       [](PlanterConfig* c) { c->mutable_fertility()->mutable_product(1)->clear_row_enabled(); },
       make_white_out({{7, 1}, {26}}, 15)},
      {"row_active of the planter in crop 3's own configuration",
       [](PlanterConfig* c) { c->mutable_crop(3)->mutable_planter_config()->mutable_planter()->clear_row_active(); },
       make_white_out({{3}, {29}, {20, 3}}, 7)},
      {"the last remaining hybrid of crop 2", [](PlanterConfig* c) { c->mutable_crop(2)->clear_seed_hybrid(); },
       make_white_out({{20, 2}}, 32)},
      {"every hybrid of crop 0", [](PlanterConfig* c) { c->mutable_crop(0)->clear_seed_hybrid(); },
       make_white_out({{20, 0}}, 32)},
  };
}

TEST(ReplacedListsTest, EachEmptiedListGivesItsPathAndTheTreeEmptiesTheListItNames) {
  const PlanterConfig current = sample();
  for (const Example& example : examples()) {
    SCOPED_TRACE(example.emptied);
    PlanterConfig whole = current;
    example.empty(&whole);
    WhiteOutList list;
    // The third argument is the number of a root list to leave out. Zero leaves none out, since no
    // protobuf field has that number.
    collect_replaced_lists(current, whole, 0, &list);
    // One white-out is enough even when a whole crop or hybrid list goes: the lists inside the
    // removed elements are not named separately.
    ASSERT_EQ(list.white_out_size(), 1) << text(list);
    EXPECT_TRUE(MessageDifferencer::Equals(list.white_out(0), example.expected)) << text(list);
    // Checks that every required field of the collected messages was set.
    EXPECT_TRUE(list.IsInitialized());

    // The second half takes the opposite direction: starting from the unchanged sample and an
    // empty overlay, the expected white-out alone must lead to the replacement.
    PlanterConfig overlay;
    CTPlanterConfig tree(&current, &overlay, {}, nullptr);
    WhiteOut consumed = example.expected;
    tree.apply_white_out(consumed);
    // Copies the remaining base content into the overlay so that it can be compared as a whole.
    // The white-out is applied first, and the list it names stays empty through the copy.
    tree.copy_base_to_overlay(false);
    EXPECT_TRUE(MessageDifferencer::Equals(overlay, whole));
  }
}

// A whole replacement that lacks the fertility section, holds no crops and
// empties the set points names only the set points: an absent section and
// the kept top-level list give nothing.
TEST(ReplacedListsTest, AWholeReplacementNamesOnlyTheListsItEmptiesInsideMessagesItHolds) {
  const PlanterConfig current = sample();
  PlanterConfig whole = current;
  whole.clear_fertility();
  whole.clear_crop();
  // Clearing the list through its section keeps the population message present, which is why this
  // list is reported while those of the absent fertility section are not.
  whole.mutable_population()->clear_set_point();

  WhiteOutList replaced;
  // Passing the crop field number keeps the emptied crop list out of the result; with 0, as in the
  // first example, it would be named.
  collect_replaced_lists(current, whole, PlanterConfig::kCropFieldNumber, &replaced);
  ASSERT_EQ(replaced.white_out_size(), 1) << text(replaced);
  EXPECT_TRUE(
      MessageDifferencer::Equals(replaced.white_out(0), make_white_out({{PlanterConfig::kPopulationFieldNumber}}, 2)))
      << text(replaced);
}

// The check is tried on both sides of each edit, so neither a constant true nor a constant false
// could pass.
TEST(ReplacedListsTest, AListIsFilledUntilItsWhiteOutEmptiesIt) {
  const PlanterConfig current = sample();
  for (const Example& example : examples()) {
    SCOPED_TRACE(example.emptied);
    EXPECT_TRUE(white_out_list_filled(current, example.expected));
    PlanterConfig edited = current;
    example.empty(&edited);
    EXPECT_FALSE(white_out_list_filled(edited, example.expected));
  }
}

TEST(ReplacedListsTest, StepsThroughSingularFieldsCarryNoIndexAndRepeatedOnesAlwaysDo) {
  const PlanterConfig current = sample();
  PlanterConfig edited = current;
  // Crop 0 has no planter rows of its own in the sample, so this adds a list where none was
  // filled. Only the clearing in crop 3 should be collected.
  edited.mutable_crop(0)->mutable_planter_config()->mutable_planter()->add_row_active(true);
  edited.mutable_crop(3)->mutable_planter_config()->mutable_planter()->clear_row_active();
  WhiteOutList list;
  collect_replaced_lists(current, edited, 0, &list);
  ASSERT_EQ(list.white_out_size(), 1);
  const WhiteOut& white_out = list.white_out(0);
  // The steps go from the inside out: planter, then planter_config, then the crop. Only the crop
  // is an element of a list and needs an index to tell it from its siblings.
  ASSERT_EQ(white_out.path_size(), 3);
  EXPECT_FALSE(white_out.path(0).has_index());  // planter
  EXPECT_FALSE(white_out.path(1).has_index());  // planter_config
  EXPECT_TRUE(white_out.path(2).has_index());   // crop 3
}

TEST(ReplacedListsTest, CollectionFollowsDeclarationOrderAndElementOrder) {
  const PlanterConfig current = sample();
  PlanterConfig edited = current;
  // The edits are made in a different order from the expected result, so the order must come from
  // walking the messages.
  edited.mutable_crop(4)->clear_seed_active_index();
  edited.mutable_crop(1)->clear_seed_active_index();
  edited.mutable_crop(1)->mutable_seed_hybrid(0)->clear_row_active();
  edited.mutable_fertility()->clear_product();  // declared before the crops although numbered 26
  edited.mutable_population()->clear_set_point();
  WhiteOutList list;
  collect_replaced_lists(current, edited, 0, &list);

  // Population and fertility come before the crops, and crop 1 before crop 4. Within crop 1, the
  // list inside its hybrid (field 32) comes before the crop's own field 33.
  WhiteOutList expected;
  *expected.add_white_out() = make_white_out({{4}}, 2);
  *expected.add_white_out() = make_white_out({{26}}, 7);
  *expected.add_white_out() = make_white_out({{32, 0}, {20, 1}}, 5);
  *expected.add_white_out() = make_white_out({{20, 1}}, 33);
  *expected.add_white_out() = make_white_out({{20, 4}}, 33);
  EXPECT_TRUE(MessageDifferencer::Equals(list, expected)) << text(list);

  // The tree applying the list in order gives the replacement's lists.
  PlanterConfig applied;
  CTPlanterConfig tree(&current, &applied, {}, nullptr);
  // The loop variable is a copy, so applying a white-out cannot alter the collected list.
  for (WhiteOut white_out : list.white_out()) tree.apply_white_out(white_out);
  tree.copy_base_to_overlay(false);
  EXPECT_TRUE(MessageDifferencer::Equals(applied, edited));
}

TEST(ReplacedListsTest, NothingIsCollectedForListsThatWereEmptyOrStillHoldElements) {
  // A list counts as replaced only when it held elements before and holds none now. The three
  // edits below each miss one half of that condition.
  const PlanterConfig current = sample();
  PlanterConfig edited = current;
  edited.mutable_crop(2)->add_seed_active_index(1);                          // grown
  edited.mutable_crop(2)->mutable_seed_hybrid(0)->set_row_active(0, false);  // changed, not emptied
  edited.add_crop();  // a new crop's empty lists were never filled
  WhiteOutList list;
  collect_replaced_lists(current, edited, 0, &list);
  EXPECT_EQ(list.white_out_size(), 0) << text(list);
  // Comparing a message with itself must add nothing either; the same output list is reused, so
  // the final count covers both calls.
  collect_replaced_lists(current, current, 0, &list);
  EXPECT_EQ(list.white_out_size(), 0);
}

// A path that cannot be followed, or whose last number is not a list, gives false instead of an
// error.
TEST(ReplacedListsTest, AWhiteOutThatLeadsNowhereNamesNoFilledList) {
  struct Case {
    const char* what;
    WhiteOut white_out;
  };
  // Indexes start at zero, so the five crops end at 4 and index 5 is the first one outside. Hybrid
  // 1 exists only in crop 0, so the same step in crop 1 leads nowhere. The cases with an empty
  // path name a field of the root that is not a list, or a number it lacks.
  const Case cases[] = {
      {"crop index past the five crops", make_white_out({{20, 7}}, 32)},
      {"crop index just past the end", make_white_out({{20, 5}}, 33)},
      {"hybrid index past the hybrids", make_white_out({{32, 1}, {20, 1}}, 5)},
      {"scalar field of the root", make_white_out({}, 21)},
      {"singular message field of the root", make_white_out({}, 26)},
      {"number the root does not have", make_white_out({}, 99)},
      {"step through a scalar field", make_white_out({{21}}, 20)},
      {"step through a list of scalars", make_white_out({{33, 0}, {20, 0}}, 5)},
      {"step into an absent section", make_white_out({{24}}, 14)},
      {"step number unknown", make_white_out({{77, 0}}, 20)},
  };
  const PlanterConfig current = sample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(white_out_list_filled(current, c.white_out));
  }
}

TEST(ReplacedListsTest, WorksOnAnyMessageType) {
  // Another message type goes through the same functions, so they cannot depend on the planter
  // configuration. Both ingredients are missing from the default-constructed replacement, and as
  // the list belongs to the root, the path is empty and only field 4 is named.
  LiquidProduct current;
  current.add_ingredient()->set_quantity(1);
  current.add_ingredient()->set_quantity(2);
  LiquidProduct edited;
  WhiteOutList list;
  collect_replaced_lists(current, edited, 0, &list);
  ASSERT_EQ(list.white_out_size(), 1);
  EXPECT_TRUE(MessageDifferencer::Equals(list.white_out(0), make_white_out({}, 4)));
  EXPECT_TRUE(white_out_list_filled(current, list.white_out(0)));
  EXPECT_FALSE(white_out_list_filled(edited, list.white_out(0)));
}

}  // namespace
}  // namespace veltrin::config
