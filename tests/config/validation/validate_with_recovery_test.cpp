// The validation runs of an application: one run in strict mode, and in
// lenient mode the changes dropped and put back until the rest validates,
// with fields named by their place so that rebuilt lists stay reachable.
#include "config/validation/validate_with_recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/validation/tree_field_path.h"
#include "config/validation/validation_tree.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

// Runs validate_with_recovery over a ValidationTree and checks the outcome in three places: the
// context's result, the changes that remain, and the number of runs. An edit written through
// root() lands in tree.changes and hides the stored value beneath it. Where the real validation
// runs on an edited tree, collect_set_fields must follow the edits, as it tells the context what
// to check. The function handed over may run many times, so it must give the same verdict for the
// same tree contents. The last test needs no tree and spells hand-built places as text.
const char kRowSpacingMessage[] = "The row spacing must be between 6 and 240 in.";

// The root's visitor over the tree's context, counting its runs.
struct CountedVisitor {
  explicit CountedVisitor(ValidationTree& validation_tree) : tree(validation_tree) {}
  std::function<void()> function() {
    // The function captures this object by address, so the visitor must outlive the recovery call
    // and must not move. In return runs is counted here, even if the std::function is copied on
    // its way.
    return [this] {
      ++runs;
      tree.root().validate(tree.context());
    };
  }
  ValidationTree& tree;
  int runs = 0;
};

TEST(ValidateWithRecovery, StrictModeRunsOnceAndLeavesTheChangesAlone) {
  ValidationTree tree;
  tree.root().mutable_planter()->set_row_spacing(1.0f);
  tree.root().collect_set_fields(tree.context());
  CountedVisitor visitor(tree);
  // The second argument selects the mode: 0 is the strict run here, and the lenient tests pass 1.
  validate_with_recovery(tree.context(), 0, tree.log, visitor.function());
  EXPECT_EQ(visitor.runs, 1);
  EXPECT_EQ(tree.context().result.message, kRowSpacingMessage);
  EXPECT_EQ(tree.context().failed_field, PlanterConfig_CTPlanter_row_spacing_fd::instance());
  EXPECT_EQ(tree.changes.planter().row_spacing(), 1.0f);
}

TEST(ValidateWithRecovery, LenientModeDropsTheBadChangeAndKeepsTheOthers) {
  // Takes away the lines logged so far, so that the comparison at the end sees the lines of this
  // recovery.
  take_log_lines();
  PlanterConfig stored;
  stored.mutable_planter()->set_row_spacing(30.0f);
  ValidationTree tree(stored, true);
  tree.root().mutable_planter()->set_row_spacing(1.0f);
  // This change is within its limit of 250 ft. It may be dropped while the culprit is searched
  // for, but it must be back at the end.
  tree.root().mutable_sidedress()->mutable_wheel_offset()->set_x(100.0f);
  tree.root().collect_set_fields(tree.context());
  CountedVisitor visitor(tree);
  validate_with_recovery(tree.context(), 1, tree.log, visitor.function());

  EXPECT_TRUE(tree.context().result.ok);
  EXPECT_EQ(tree.context().result.message, "");
  EXPECT_EQ(visitor.runs, 4) << "fail, pass once dropped, fail once restored, pass";
  EXPECT_FALSE(tree.changes.planter().has_row_spacing());
  EXPECT_EQ(tree.root().planter().row_spacing(), 30.0f) << "the stored value shows through";
  EXPECT_EQ(tree.changes.sidedress().wheel_offset().x(), 100.0f);
  // Comparing the whole vector demands exactly one line: a message about the wheel offset, dropped
  // and restored or not, would fail the test.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{std::string("CONFIG: the loaded planter.row_spacing = 1 is not "
                                                                   "used: ") +
                                                       kRowSpacingMessage + "\n"});
}

TEST(ValidateWithRecovery, AFailureNoDropRemovesIsReturned) {
  PlanterConfig stored;
  stored.mutable_planter()->set_row_spacing(1.0f);
  ValidationTree tree(stored, true);
  // Nothing was edited, so collecting the set fields would find nothing to check. Naming the field
  // by hand makes the run judge the stored 1.0, for which there is no change to drop.
  tree.context().changed_fields.insert(PlanterConfig_CTPlanter_row_spacing_fd::instance());
  CountedVisitor visitor(tree);
  validate_with_recovery(tree.context(), 1, tree.log, visitor.function());
  EXPECT_EQ(tree.context().result.message, kRowSpacingMessage);
  EXPECT_EQ(tree.context().failed_message, tree.root().mutable_planter());
  // An upper bound shows that the search gives up, without fixing the number of attempts it makes.
  EXPECT_LT(visitor.runs, 10);
}

// The stored spacing fails as well: dropping the change cannot cure the
// failure, which is returned with the change left dropped.
TEST(ValidateWithRecovery, AnIrreparableFailureIsReturnedAndItsDroppedChangeStaysDropped) {
  PlanterConfig stored;
  stored.mutable_planter()->set_row_spacing(1.0f);
  ValidationTree tree(stored, true);
  // Both 2 here and the stored 1 lie below the minimum of 6, so dropping this change replaces one
  // failing value with another.
  tree.root().mutable_planter()->set_row_spacing(2.0f);
  tree.root().mutable_planter()->set_num_rows(8);
  tree.root().collect_set_fields(tree.context());
  CountedVisitor visitor(tree);
  validate_with_recovery(tree.context(), 1, tree.log, visitor.function());

  EXPECT_FALSE(tree.context().result.ok);
  EXPECT_EQ(tree.context().result.message, kRowSpacingMessage);
  EXPECT_EQ(tree.context().failed_field, PlanterConfig_CTPlanter_row_spacing_fd::instance());
  EXPECT_FALSE(tree.changes.planter().has_row_spacing());
  EXPECT_EQ(tree.changes.planter().num_rows(), 8u) << "a change the failure never read is kept";
  EXPECT_LT(visitor.runs, 10);
}

TEST(ValidateWithRecovery, AnEmptyFunctionThrowsBeforeAnyRun) {
  ValidationTree tree;
  // The braces convert to an empty std::function. The standard library throws this exception when
  // such a function is called.
  EXPECT_THROW(validate_with_recovery(tree.context(), 1, tree.log, {}), std::bad_function_call);
}

// A check of the second population row list that fails while the tractor
// model holds its change; it reads the population's list field first, so
// the repair drops (and rebuilds) that list before it reaches the culprit.
struct RowListCheck {
  explicit RowListCheck(ValidationTree& validation_tree) : tree(validation_tree) {}
  std::function<void()> function() {
    return [this] {
      ++runs;
      const CTField* checked = PlanterConfig_Population_CTRowList_row_active_fd::instance();
      CTPlanterConfig& root = tree.root();
      // The push and the pop enclose the two reads, so that the recorder can tie them to the
      // checked field. Every path through the function must reach the pop.
      tree.log->push_field(checked);
      const bool first_row = root.population().row_list().get(1).row_active().get(0);
      const bool refused = root.tractor().model() == "refused";
      tree.log->pop_field(checked);
      if (refused && first_row) {
        tree.context().result = ValidationResult::failure("Refused row list.");
        // The element is looked up again on each failing run, because a list that was dropped and
        // put back may hold other objects than before.
        tree.context().failed_message = root.mutable_population()->mutable_row_list()->mutable_get(1);
        tree.context().failed_field = checked;
      }
    };
  }
  ValidationTree& tree;
  int runs = 0;
};

TEST(ValidateWithRecovery, AFailureInsideARebuiltListIsFollowedToItsCause) {
  PlanterConfig stored;
  for (int list = 0; list < 2; ++list) stored.mutable_population()->add_row_list()->add_row_active(true);
  ValidationTree tree(stored, true);
  CTRepeatedMessage<PlanterConfig_Population_CTRowList>& lists = *tree.root().mutable_population()->mutable_row_list();
  // The rows are set to the true they already had in the stored lists. The check therefore still
  // fails when the changed list is dropped, and the repair has to go on to the model.
  for (int list = 0; list < 2; ++list) lists.mutable_get(list)->mutable_row_active()->set(0, true);
  // A third list exists in the change but not in the stored pair, so the size and its false row
  // reveal whether the change itself came back.
  lists.add()->mutable_row_active()->add(false);
  tree.root().mutable_tractor()->set_model("refused");
  tree.root().mutable_planter()->set_num_rows(8);

  RowListCheck check(tree);
  take_log_lines();
  validate_with_recovery(tree.context(), 1, tree.log, check.function());

  EXPECT_TRUE(tree.context().result.ok) << tree.context().result.message;
  EXPECT_LT(check.runs, 20);
  EXPECT_FALSE(tree.changes.tractor().has_model()) << "the culprit is dropped";
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"CONFIG: the loaded tractor is not used: Refused row list.\n"})
      << "the section the check read is named, without a value";
  EXPECT_EQ(tree.changes.planter().num_rows(), 8u);
  ASSERT_EQ(tree.changes.population().row_list_size(), 3) << "the list is put back as the change had it";
  EXPECT_FALSE(tree.changes.population().row_list(2).row_active(0));
}

TEST(FieldPathText, APlaceIsSpelledFromTheRootWithItsListIndexes) {
  // An index of -1 marks a step that is not into a list. The next step's index 1 is spelled as
  // [1], counted from zero.
  const TreeStep population{CTPlanterConfig_population_fd::instance(), -1};
  const TreeStep second_list{PlanterConfig_CTPopulation_row_list_fd::instance(), 1};
  const struct {
    TreeFieldPath place;
    const char* text;
  } cases[] = {
      {{{{CTPlanterConfig_planter_fd::instance(), -1}}, PlanterConfig_CTPlanter_row_spacing_fd::instance()},
       "planter.row_spacing"},
      {{{population, second_list}, PlanterConfig_Population_CTRowList_row_active_fd::instance()},
       "population.row_list[1].row_active"},
      // Places the tree does not hold.
      {{{}, PlanterConfig_CTPlanter_row_spacing_fd::instance()}, "?"},
      {{{second_list}, PlanterConfig_Population_CTRowList_row_active_fd::instance()}, "?"},
  };
  // The last two places give a question mark because row_spacing is not a field of the root, and
  // neither is row_list, with which the other path starts.
  for (const auto& c : cases) EXPECT_EQ(field_path_text(c.place), c.text);
}

}  // namespace
}  // namespace veltrin::config
