// One validation pass over a change: which fields are checked, in which
// order, against which place's limits, what a failure records, and what
// the pass leaves behind in the context, the recorder and the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/planter/planter_config_init.h"
#include "config/validation/field_key.h"
#include "config/validation/validation_tree.h"
#include "ct_generated/ct_field_tables.h"
#include "proto/bounded_parse.h"

namespace veltrin::config {
namespace {

// Runs validation passes over stored configurations with edits on top, and checks the verdict
// together with the traces a pass leaves. A test fills a stored message, builds a ValidationTree
// on it, writes edits through root() and calls pass(). It then compares the failed message by
// address, so pointers must come from the same tree that ran. The recorder tells which messages
// were read, which is how the tests prove that a pass stopped early. Where a second pass depends
// on the first, the first tree's dependency list is merged and handed to the next tree.
TEST(ValidationPass, AnEmptyEditChecksNothingAndStillEntersEverySection) {
  PlanterConfig stored;
  // Fills the stored configuration so that sections are present; on an empty message the loop
  // below would skip them and prove nothing.
  initialise_planter_config(&stored, false);
  ValidationTree tree(stored, true);

  EXPECT_TRUE(tree.pass().ok);
  EXPECT_EQ(tree.context().result.message, "");
  EXPECT_TRUE(tree.context().changed_fields.empty());
  EXPECT_TRUE(tree.context().path.empty());
  EXPECT_FALSE(tree.list->has_entries()) << "no field step ran, so no limits were built";
  const auto accessed = tree.log->accessed_fields();
  for (const CTFieldInfo& field : CTPlanterConfig_table.fields) {
    // Plain values, lists and sections missing from the stored message are left out, as the claim
    // is about single sections that exist.
    if (field.type != CTFieldType::kMessage || field.repeated || !field.present(stored)) continue;
    SCOPED_TRACE(field.name);
    // Entering a section counts as a read of its field on the root, hence the key of root address
    // and field descriptor.
    EXPECT_TRUE(accessed.contains(FieldKey{&tree.root(), field.descriptor()})) << "the section is entered";
  }
}

// The label is the wording expected in the failure message. The offset is fetched by a function
// because the two trees of a case each have their own.
struct OffsetPlaceCase {
  const char* label;
  std::function<PlanterConfig_CTOffset*(CTPlanterConfig&)> offset;
};

TEST(ValidationPass, AnOffsetIsJudgedWithTheLabelOfItsMounting) {
  const std::vector<OffsetPlaceCase> cases = {
      {"tractor pivot offset", [](CTPlanterConfig& r) { return r.mutable_tractor()->mutable_pivot_offset(); }},
      {"rear axle offset", [](CTPlanterConfig& r) { return r.mutable_tractor()->mutable_rear_axle_offset(); }},
      {"GPS offset", [](CTPlanterConfig& r) { return r.mutable_tractor()->mutable_gps_offset(); }},
      {"hitch offset", [](CTPlanterConfig& r) { return r.mutable_tractor()->mutable_hitch_offset(); }},
      {"boundary recording offset",
       [](CTPlanterConfig& r) { return r.mutable_tractor()->mutable_record_boundary_offset(); }},
      {"planter offset", [](CTPlanterConfig& r) { return r.mutable_planter()->mutable_planter_offset(); }},
      {"exit 1 offset", [](CTPlanterConfig& r) { return r.mutable_planter()->mutable_exit1_offset(); }},
      {"exit 2 offset", [](CTPlanterConfig& r) { return r.mutable_planter()->mutable_exit2_offset(); }},
      {"sidedress wheel offset", [](CTPlanterConfig& r) { return r.mutable_sidedress()->mutable_wheel_offset(); }},
      {"sidedress exit offset", [](CTPlanterConfig& r) { return r.mutable_sidedress()->mutable_exit_offset(); }},
  };
  for (const OffsetPlaceCase& c : cases) {
    SCOPED_TRACE(c.label);
    ValidationTree at_bound;
    // The limit itself is allowed: 250 passes, so the upper bound is inclusive.
    c.offset(at_bound.root())->set_x(250.0f);
    EXPECT_TRUE(at_bound.pass().ok) << at_bound.context().result.message;

    ValidationTree beyond;
    PlanterConfig_CTOffset* offset = c.offset(beyond.root());
    // Half a foot below the lower limit, and on another axis than the passing value, so the
    // reported field must be z and not merely the first one of the offset.
    offset->set_z(-250.5f);
    EXPECT_EQ(beyond.pass().message, std::string("The ") + c.label + " must be between -250 and 250 ft.");
    // The failure names the offset message itself, not the tractor, planter or sidedress section
    // that holds it.
    EXPECT_EQ(beyond.context().failed_message, offset);
    EXPECT_EQ(beyond.context().failed_field, PlanterConfig_CTOffset_z_fd::instance());
    EXPECT_TRUE(beyond.context().path.empty());
  }
}

TEST(ValidationPass, TheFirstFailureInDeclarationOrderIsReported) {
  struct Case {
    const char* edit;
    // Writes two failing fields and returns the message holding the first.
    std::function<CTMessage*(CTPlanterConfig&)> write;
    const CTField* failed_field;
    const char* message;
  };
  // Makes a failure that comes late in the order, since 300 is above 250. The cases capture this
  // helper by reference, so it has to stay alive as long as they do.
  const auto wide_sidedress_wheel = [](CTPlanterConfig& root) {
    root.mutable_sidedress()->mutable_wheel_offset()->set_x(300.0f);
  };
  const std::vector<Case> cases = {
      {"planter before sidedress",
       [&](CTPlanterConfig& root) -> CTMessage* {
         // The later failure is written first on purpose: if the order of writing counted, the
         // wheel offset would be reported instead of the row spacing.
         wide_sidedress_wheel(root);
         root.mutable_planter()->set_row_spacing(1.0f);
         return root.mutable_planter();
       },
       PlanterConfig_CTPlanter_row_spacing_fd::instance(), "The row spacing must be between 6 and 240 in."},
      {"fertility product before sidedress",
       [&](CTPlanterConfig& root) -> CTMessage* {
         wide_sidedress_wheel(root);
         auto* product = root.mutable_fertility()->add_product();
         // 20 is above the maximum of 10 %.
         product->set_target_pwm_bump(20);
         return root.mutable_fertility()->mutable_product(0);
       },
       PlanterConfig_Fertility_CTProduct_target_pwm_bump_fd::instance(),
       "The fertility product target pwm bump must be between 1 and 10 %."},
      {"field 64 declared before field 62",
       [](CTPlanterConfig& root) -> CTMessage* {
         auto* product = root.mutable_fertility()->add_product();
         // Both errors are above 50 %, and the maximum is written first. The minimum is still the
         // one reported, so neither the order of writing nor the lower field number decides.
         product->set_max_rate_target_allowed_error(70.0f);
         product->set_min_rate_target_allowed_error(60.0f);
         return root.mutable_fertility()->mutable_product(0);
       },
       PlanterConfig_Fertility_CTProduct_min_rate_target_allowed_error_fd::instance(),
       "The fertility product target rate error must be between 1 and 50 %."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    ValidationTree tree;
    const CTMessage* failing = c.write(tree.root());
    EXPECT_EQ(tree.pass().message, c.message);
    EXPECT_EQ(tree.context().failed_message, failing);
    EXPECT_EQ(tree.context().failed_field, c.failed_field);
    // The address is fetched after the pass. In the last case this call may create the offset,
    // which is harmless here because a message the pass did not read has no record.
    EXPECT_FALSE(tree.log->read_any_of(tree.root().mutable_sidedress()->mutable_wheel_offset()))
        << "nothing after the failure is visited";
  }
}

TEST(ValidationPass, AFailingElementEndsTheListAndThePass) {
  struct Case {
    const char* list;
    // Writes three elements, the second failing, and returns them as they stand.
    std::function<std::vector<CTMessage*>(CTPlanterConfig&)> write_three_second_failing;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"control factors",
       [](CTPlanterConfig& root) {
         // With a limit of 200, only the middle value of 300 fails. The third value is valid, so
         // its being unread can only come from the early stop.
         for (const unsigned value : {100u, 300u, 100u})
           root.mutable_nimbrel()->add_control_factors()->set_integral_down(value);
         auto* nimbrel = root.mutable_nimbrel();
         return std::vector<CTMessage*>{nimbrel->mutable_control_factors(0), nimbrel->mutable_control_factors(1),
                                        nimbrel->mutable_control_factors(2)};
       },
       "The Nimbrel integral down control factor must be between 0 and 200."},
      {"load rows",
       [](CTPlanterConfig& root) {
         auto* load = root.mutable_sensors()->mutable_load();
         // 0.07 passes and 0.9 fails although the message speaks of 10 to 500, so the numbers in
         // the message are not in the unit of the field.
         for (const float gain : {0.07f, 0.9f, 0.07f}) load->add_row()->set_gain(gain);
         return std::vector<CTMessage*>{load->mutable_row(0), load->mutable_row(1), load->mutable_row(2)};
       },
       "The load sensor gain must be between 10 and 500."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ValidationTree tree;
    // The three addresses are taken before the pass, while the list is complete, and the checks
    // below tell the elements apart by them.
    const std::vector<CTMessage*> elements = c.write_three_second_failing(tree.root());
    EXPECT_EQ(tree.pass().message, c.message);
    EXPECT_EQ(tree.context().failed_message, elements[1]);
    EXPECT_TRUE(tree.log->read_any_of(elements[0]));
    EXPECT_FALSE(tree.log->read_any_of(elements[2])) << "the third element is never visited";
  }
}

TEST(ValidationPass, ACheckedTypeIsCheckedAgainWhenOnlyTheMakeChanges) {
  PlanterConfig stored;
  stored.mutable_planter()->set_make(PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE);
  ValidationTree first(stored);
  // The value is acceptable together with the stored make, as the assertion below shows. The same
  // number is refused later under another make.
  first.root().mutable_planter()->set_type(static_cast<PlanterConfig_Planter_PlanterType>(8));
  ASSERT_TRUE(first.pass().ok) << first.context().result.message;
  // The entry under make holds the fields whose limits read make while they were built. It is
  // recorded although make itself was not edited.
  const CTFieldSet* readers_of_make = first.list->own_entry(PlanterConfig_CTPlanter_make_fd::instance());
  ASSERT_NE(readers_of_make, nullptr);
  EXPECT_TRUE(readers_of_make->contains(PlanterConfig_CTPlanter_type_fd::instance()));

  // The accepted type becomes a stored value, so the later tree has no edit of it and must find it
  // through the dependency.
  stored.mutable_planter()->set_type(static_cast<PlanterConfig_Planter_PlanterType>(8));
  // What the first pass learned travels with this list. Without it the later tree would have no
  // record that the type depends on the make, and an edit of the make alone would not lead back to
  // the type.
  first.list->merge_parent();
  ValidationTree later(stored, false, first.list);
  later.root().mutable_planter()->set_make(PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_GREAT_PLAINS);
  EXPECT_EQ(later.pass().message, "The planter type is not one of the allowable options.");
  EXPECT_EQ(later.context().failed_field, PlanterConfig_CTPlanter_type_fd::instance());
}

TEST(ValidationPass, CheckingAStoredListCopiesItIntoTheChangeOnce) {
  PlanterConfig stored;
  for (const bool active : {true, false, true, true}) stored.mutable_planter()->add_row_active(active);
  ValidationTree tree(stored);
  // No edit exists, so the field is named by hand to have the stored list checked. validate() is
  // called directly for the same reason, in place of pass().
  tree.context().changed_fields.insert(PlanterConfig_CTPlanter_row_active_fd::instance());
  tree.root().validate(tree.context());
  EXPECT_TRUE(tree.context().result.ok);
  ASSERT_EQ(tree.changes.planter().row_active_size(), 4);
  // The second stored row is the only false one, so this proves that the values were copied in
  // their places and not just the count.
  EXPECT_FALSE(tree.changes.planter().row_active(1));

  // After this the change holds an emptied list, which is an edit in its own right. A list that
  // was never touched is filled from the stored one, as in the first run, but this one must stay
  // at zero rows.
  tree.root().mutable_planter()->mutable_row_active()->mutable_cleared();
  tree.root().validate(tree.context());
  EXPECT_EQ(tree.changes.planter().row_active_size(), 0) << "an emptied list is not filled again";
}

TEST(ValidationPass, AFailedResultStopsEveryVisitAndTheOutcomeRepeats) {
  ValidationTree tree;
  tree.root().mutable_planter()->set_row_spacing(1.0f);
  // Kept as a copy, because the context's result is reset further down and compared with this text
  // afterwards.
  const std::string first = tree.pass().message;
  ASSERT_FALSE(first.empty());

  const std::size_t reads = tree.log->reads.size();
  // The failed result of the pass is still in the context. Entering again must return at once, so
  // the count of reads may not grow by even one.
  tree.root().validate(tree.context());
  EXPECT_EQ(tree.log->reads.size(), reads) << "a visitor entered with a failed result reads nothing";
  EXPECT_TRUE(tree.context().path.empty());

  // Clearing the result is enough to make the context usable again: the edit and the collected
  // fields are still in place, so the same failure is found a second time.
  tree.context().result = {};
  tree.root().validate(tree.context());
  EXPECT_EQ(tree.context().result.message, first);
}

TEST(ValidationPass, ACropsOwnConfigurationIsInScopeOnlyWhileItIsVisited) {
  PlanterConfig stored;
  for (int crop = 0; crop < 2; ++crop) {
    // Both crops start with a valid spacing, so the failure can only come from the edit in the
    // first one.
    stored.add_crop()->mutable_planter_config()->mutable_planter()->set_row_spacing(30.0f);
  }
  ValidationTree tree(stored);
  CTPlanterConfig* nested = tree.root().mutable_crop(0)->mutable_planter_config();
  nested->mutable_planter()->set_row_spacing(1.0f);

  EXPECT_EQ(tree.pass().message, "The row spacing must be between 6 and 240 in.");
  EXPECT_EQ(tree.context().failed_message, nested->mutable_planter());
  // During the visit the scope points at the crop's own configuration. It has to be the root's
  // again even though the pass left the crop through a failure.
  EXPECT_EQ(tree.context().config, &tree.root());
  EXPECT_TRUE(tree.context().path.empty());
  EXPECT_FALSE(tree.log->read_any_of(tree.root().mutable_crop(1)->mutable_planter_config()))
      << "the second crop's configuration is not visited";
}

// A row option is checked again when only the per-row list it must match
// changes: its limits report the list read while they are built.
TEST(ValidationPass, AnEditOfTheRowListAloneChecksTheRowOptionAgain) {
  // The steps belong in this order: store_rows gives the four rows values that fit the option,
  // choose_all selects it, and change_third_row then breaks the match without touching the option.
  // The list field is the one whose reading must be recorded.
  struct Case {
    const char* option;
    std::function<void(PlanterConfig&)> store_rows;
    std::function<void(CTPlanterConfig&)> choose_all;
    std::function<void(CTPlanterConfig&)> change_third_row;
    const CTField* list;
  };
  const std::vector<Case> cases = {
      {"active rows",
       [](PlanterConfig& c) {
         for (int i = 0; i < 4; ++i) c.mutable_planter()->add_row_active(true);
       },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_active_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_row_active(2, false); },
       PlanterConfig_CTPlanter_row_active_fd::instance()},
      {"exit 1 rows",
       [](PlanterConfig& c) {
         for (int i = 0; i < 4; ++i) c.mutable_planter()->add_row_exit_location(1);
       },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_exit1_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_row_exit_location(2, 2); },
       PlanterConfig_CTPlanter_row_exit_location_fd::instance()},
      {"exit 2 rows",
       [](PlanterConfig& c) {
         // Exit 1 and exit 2 share one list, in which a row holds the number of its exit. Here the
         // third row goes from 2 to 1, and in the case above from 1 to 2, so either way one row
         // leaves the chosen exit.
         for (int i = 0; i < 4; ++i) c.mutable_planter()->add_row_exit_location(2);
       },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_exit2_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       [](CTPlanterConfig& r) { r.mutable_planter()->set_row_exit_location(2, 1); },
       PlanterConfig_CTPlanter_row_exit_location_fd::instance()},
      {"Kalvorn enabled rows",
       [](PlanterConfig& c) {
         for (int i = 0; i < 4; ++i) c.mutable_kalvorn()->add_row_enabled(true);
       },
       [](CTPlanterConfig& r) { r.mutable_kalvorn()->set_enabled_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       [](CTPlanterConfig& r) { r.mutable_kalvorn()->set_row_enabled(2, false); },
       PlanterConfig_CTKalvorn_row_enabled_fd::instance()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    PlanterConfig stored;
    // The row count equals the length of the stored lists, so an option for all rows has a value
    // to compare in each row.
    stored.mutable_planter()->set_num_rows(4);
    c.store_rows(stored);
    ValidationTree first(stored);
    c.choose_all(first.root());
    ASSERT_TRUE(first.pass().ok) << first.context().result.message;
    EXPECT_NE(first.list->own_entry(c.list), nullptr) << "the list read is a dependency of the option";

    // The accepted option moves into the stored configuration, and the dependency found with it is
    // merged on the next line. The later tree then needs both: the option to judge and the record
    // that the list affects it.
    stored.MergeFrom(first.changes);
    first.list->merge_parent();
    ValidationTree later(stored, false, first.list);
    // The row list is the only edit made here. With three of four rows matching, the choice of all
    // rows no longer holds, and the option is what gets refused.
    c.change_third_row(later.root());
    EXPECT_EQ(later.pass().message, "Invalid row set for selected row option.");
  }
}

TEST(ValidationPass, ACropIndexBeyondTheCropListPasses) {
  PlanterConfig stored;
  stored.add_crop();
  ValidationTree tree(stored);
  // One crop is stored, so 0 is the only index that exists. As 5 passes too, a successful pass
  // does not prove that the active index names a crop; code using it has to check the range.
  tree.root().set_crop_active_index(5);
  EXPECT_TRUE(tree.pass().ok) << tree.context().result.message;
}

// Crops nest as deep as a stored configuration may; the pass reaches the
// innermost one and comes back out with the path and scope restored.
TEST(ValidationPass, TheDeepestCropConfigurationAParseAcceptsIsValidated) {
  constexpr int kDepth = 45;  // two nesting levels per crop, within the parse's 100
  PlanterConfig nested;
  PlanterConfig* level = &nested;
  // Moves one level inwards per turn and ends at the innermost configuration. At 45 turns this
  // gives 90 nested messages, and the planter set below makes 91, still under 100.
  for (int i = 0; i < kDepth; ++i) level = level->add_crop()->mutable_planter_config();
  level->mutable_planter()->set_row_spacing(30.0f);
  const std::string bytes = nested.SerializeAsString();
  PlanterConfig stored;
  // Parsing proves that this depth can really be stored. The assertion also protects the walk
  // below, which needs a crop at index 0 on every level.
  ASSERT_TRUE(veltrin::protobuf::parse_bounded(bytes.data(), bytes.size(), &stored));

  ValidationTree tree(stored);
  CTPlanterConfig* inner = &tree.root();
  // Follows the same chain in the tree, so that the edit lands in the innermost configuration and
  // hides its valid 30.
  for (int i = 0; i < kDepth; ++i) inner = inner->mutable_crop(0)->mutable_planter_config();
  inner->mutable_planter()->set_row_spacing(1.0f);
  EXPECT_EQ(tree.pass().message, "The row spacing must be between 6 and 240 in.");
  EXPECT_EQ(tree.context().failed_message, inner->mutable_planter());
  EXPECT_EQ(tree.context().config, &tree.root());
  EXPECT_TRUE(tree.context().path.empty());
}

// Four limits differ inside a crop's own configuration: its row options take
// any declared option whatever its row lists hold, its population any mode.
TEST(ValidationPass, ACropsOwnConfigurationTakesItsOwnRowOptionsAndMode) {
  // One edit is applied to the same contents in two places. At the top level it must give the
  // message, and inside a crop it must pass.
  struct Case {
    const char* field;
    std::function<void(PlanterConfig&)> store;
    std::function<void(CTPlanterConfig&)> edit;
    const char* top_level_message;
  };
  const std::vector<Case> cases = {
      {"active rows",
       [](PlanterConfig& c) {
         // Two of the four rows are inactive, so the option for all rows does not fit the list.
         for (const bool active : {true, true, false, false}) c.mutable_planter()->add_row_active(active);
       },
       [](CTPlanterConfig& c) { c.mutable_planter()->set_active_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       "Invalid row set for selected row option."},
      {"exit 1 rows",
       [](PlanterConfig& c) {
         // The rows are split evenly between the exits, so exit 1 cannot claim all of them.
         for (const unsigned exit : {1u, 1u, 2u, 2u}) c.mutable_planter()->add_row_exit_location(exit);
       },
       [](CTPlanterConfig& c) { c.mutable_planter()->set_exit1_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       "Invalid row set for selected row option."},
      {"Kalvorn enabled rows",
       [](PlanterConfig& c) {
         for (const bool enabled : {true, true, false, false}) c.mutable_kalvorn()->add_row_enabled(enabled);
       },
       [](CTPlanterConfig& c) { c.mutable_kalvorn()->set_enabled_rows(PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL); },
       "Invalid row set for selected row option."},
      {"population mode", [](PlanterConfig& c) { c.mutable_lintrel()->add_expected(true); },
       [](CTPlanterConfig& c) {
         c.mutable_population()->set_mode(PlanterConfig_Population_Mode_POPULATION_MODE_SINGLE_SETTING);
       },
       "The population mode is not one of the allowable options."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    PlanterConfig top_level;
    top_level.mutable_planter()->set_num_rows(4);
    c.store(top_level);
    ValidationTree at_top(top_level);
    c.edit(at_top.root());
    // This half is the control: it shows that the contents are refused at the top, so that the
    // success below is due to the place and not to harmless data.
    EXPECT_EQ(at_top.pass().message, c.top_level_message);

    // The refused configuration is copied whole into a crop, while the outer one stays otherwise
    // empty.
    PlanterConfig holding_crop;
    *holding_crop.add_crop()->mutable_planter_config() = top_level;
    ValidationTree in_crop(holding_crop);
    c.edit(*in_crop.root().mutable_crop(0)->mutable_planter_config());
    EXPECT_TRUE(in_crop.pass().ok) << in_crop.context().result.message;
  }
}

// A failure inside a crop's own configuration, at any depth, ends the pass
// there: later crops are not visited, and the path and the configuration in
// scope are the root's again.
TEST(ValidationPass, ANestedFailureEndsThePassWithTheScopeRestored) {
  struct Case {
    const char* where;
    std::function<void(PlanterConfig&)> store;
    // Writes the failing field and returns its message.
    std::function<CTMessage*(CTPlanterConfig&)> write;
    // The crop configurations visited before the failure and those never visited.
    std::function<std::vector<CTPlanterConfig*>(CTPlanterConfig&)> visited;
    // Both lists are produced by functions because the configurations belong to the tree built for
    // the case and do not exist when the table is written.
    std::function<std::vector<CTPlanterConfig*>(CTPlanterConfig&)> unvisited;
    const CTField* failed_field;
    const char* message;
  };
  // Takes any configuration, not just the root, so calls can be nested to reach a crop inside a
  // crop. The cases hold it by reference.
  const auto crop_config = [](CTPlanterConfig& r, int crop) { return r.mutable_crop(crop)->mutable_planter_config(); };
  const std::vector<Case> cases = {
      {"the second of three crops",
       [](PlanterConfig& c) {
         for (int crop = 0; crop < 3; ++crop)
           c.add_crop()->mutable_planter_config()->mutable_planter()->set_row_spacing(30.0f);
       },
       [&](CTPlanterConfig& r) -> CTMessage* {
         crop_config(r, 1)->mutable_planter()->set_row_spacing(1.0f);
         return crop_config(r, 1)->mutable_planter();
       },
       [&](CTPlanterConfig& r) { return std::vector{crop_config(r, 0)}; },
       [&](CTPlanterConfig& r) { return std::vector{crop_config(r, 2)}; },
       PlanterConfig_CTPlanter_row_spacing_fd::instance(), "The row spacing must be between 6 and 240 in."},
      {"the GPS offset two levels deep",
       [](PlanterConfig& c) {
         c.add_crop()->mutable_planter_config()->add_crop()->mutable_planter_config()->mutable_gps()->set_make("R");
         // A second crop at the top level, after the one that fails inside. It stands for what the
         // pass must not reach once a failure two levels down has been found.
         c.add_crop();
       },
       [&](CTPlanterConfig& r) -> CTMessage* {
         // The inner call gives the first crop's configuration and the outer one the crop within
         // it. The y of -260 is then below the limit of -250.
         PlanterConfig_CTOffset* offset = crop_config(*crop_config(r, 0), 0)->mutable_tractor()->mutable_gps_offset();
         offset->set_y(-260.0f);
         return offset;
       },
       [&](CTPlanterConfig& r) { return std::vector{crop_config(r, 0)}; },
       [&](CTPlanterConfig& r) { return std::vector{crop_config(r, 1)}; }, PlanterConfig_CTOffset_y_fd::instance(),
       "The GPS offset must be between -250 and 250 ft."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PlanterConfig stored;
    c.store(stored);
    ValidationTree tree(stored);
    const CTMessage* failing = c.write(tree.root());
    EXPECT_EQ(tree.pass().message, c.message);
    EXPECT_EQ(tree.context().failed_message, failing);
    EXPECT_EQ(tree.context().failed_field, c.failed_field);
    EXPECT_TRUE(tree.context().path.empty());
    EXPECT_EQ(tree.context().config, &tree.root());
    // The outer configuration of a nested failure counts as visited, since the pass goes through
    // it to reach the inner one.
    for (const CTPlanterConfig* config : c.visited(tree.root())) EXPECT_TRUE(tree.log->read_any_of(config));
    for (const CTPlanterConfig* config : c.unvisited(tree.root())) EXPECT_FALSE(tree.log->read_any_of(config));
  }
}

// The population's set-point rule inside a crop counts the crop planter's
// rows, not the top-level planter's: two lists sharing the fifth row clash
// only where the planter has five rows or more.
TEST(ValidationPass, ACropsPopulationIsJudgedAgainstItsOwnRowCount) {
  // The two row counts differ in each case, so a rule that took the wrong planter would give the
  // opposite verdict in both.
  struct Case {
    uint32_t top_rows;
    uint32_t crop_rows;
    const char* message;  // empty: the pass succeeds
  };
  const Case cases[] = {
      {8, 4, ""},
      {4, 8, "Each row can only be assigned to one population set-point."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top_rows << " rows at the top, " << c.crop_rows << " in the crop");
    PlanterConfig stored;
    stored.mutable_planter()->set_num_rows(c.top_rows);
    PlanterConfig* nested = stored.add_crop()->mutable_planter_config();
    nested->mutable_planter()->set_num_rows(c.crop_rows);
    ValidationTree tree(stored);
    PlanterConfig_CTPopulation* population =
        tree.root().mutable_crop(0)->mutable_planter_config()->mutable_population();
    // Adds two set-points, each with an entry in assigned_rows and a row list at the same index,
    // so the two lists stay in step.
    for (const bool first_row : {true, false}) {
      population->add_assigned_rows(PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM);
      auto* rows = population->add_row_list()->mutable_row_active();
      // The first list becomes true, false, false, false, true and the second is true in the fifth
      // row alone. With four rows in the crop the fifth is not counted and nothing clashes; with
      // eight it is assigned twice.
      for (int row = 0; row < 5; ++row) rows->add(row == 4 || (row == 0 && first_row));
    }
    EXPECT_EQ(tree.pass().message, c.message);
    // An empty expected message stands for success, so the flag and the text have to agree.
    EXPECT_EQ(tree.context().result.ok, std::string(c.message).empty());
  }
}

// Inside a crop every population mode passes, also those the top-level
// limits refuse for a kRotor planter with an expected Lintrel module.
TEST(ValidationPass, ACropTakesEveryPopulationMode) {
  struct Case {
    PlanterConfig_Population_Mode mode;
    const char* top_level_message;  // empty: allowed at the top level too
  };
  const Case cases[] = {
      {PlanterConfig_Population_Mode_POPULATION_MODE_SINGLE_SETTING,
       "The population mode is not one of the allowable options."},
      {PlanterConfig_Population_Mode_POPULATION_MODE_VARIABLE_RATE, ""},
      {PlanterConfig_Population_Mode_POPULATION_MODE_SPECIFIC_ROWS,
       "The population mode is not one of the allowable options."},
  };
  PlanterConfig refusing;
  // This drive system and the expected module below together narrow the modes allowed at the top
  // level: of the three tried, variable rate alone passes.
  refusing.mutable_planter()->set_drive_system(PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_KROTOR);
  refusing.mutable_lintrel()->add_expected(true);
  PlanterConfig holding_crop;
  *holding_crop.add_crop()->mutable_planter_config() = refusing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ValidationTree at_top(refusing);
    at_top.root().mutable_population()->set_mode(c.mode);
    // For variable rate the expected text is empty, so the comparison also confirms that the top
    // level accepts it.
    EXPECT_EQ(at_top.pass().message, c.top_level_message);

    ValidationTree in_crop(holding_crop);
    // The mode is written into the crop's own population. The outer configuration has neither the
    // drive system nor the module, and the crop has both, yet the mode must pass.
    in_crop.root().mutable_crop(0)->mutable_planter_config()->mutable_population()->set_mode(c.mode);
    EXPECT_TRUE(in_crop.pass().ok) << in_crop.context().result.message;
  }
}

}  // namespace
}  // namespace veltrin::config
