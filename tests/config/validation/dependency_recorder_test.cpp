// The recorder and the dependency lists: which reads become dependencies,
// how a list over the list in force learns and merges, which fields a change
// brings back into a check, and the order of field keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/validation/ct_accessor_callback.h"
#include "config/validation/ct_dependency_list.h"
#include "config/validation/field_key.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

// Exercises the bookkeeping that links a field to the fields whose checks read it. A
// CTDependencyList keeps, under each read field, the set of its dependents, and may sit over a
// parent list that answers where it has no entry itself. CTAccessorCallback feeds such a list:
// wrapper reads made between push_field and pop_field are entered as dependencies of the field
// pushed last. With recording on it also keeps the reads as FieldKey values, whose ordering the
// last test pins down.
const CTField* type_field() { return PlanterConfig_CTPlanter_type_fd::instance(); }
const CTField* make_field() { return PlanterConfig_CTPlanter_make_fd::instance(); }
const CTField* rows_field() { return PlanterConfig_CTPlanter_num_rows_fd::instance(); }
const CTField* spacing_field() { return PlanterConfig_CTPlanter_row_spacing_fd::instance(); }

// Starts from an empty set, so the result is exactly what one changed field contributes: itself
// and its dependents.
CTFieldSet changed(const CTDependencyList& list, const CTField* field) {
  CTFieldSet fields;
  list.add_changed_field(field, fields);
  return fields;
}

TEST(CTDependencyList, LearnsOnlyWhatTheListInForceLacks) {
  auto current = std::make_shared<CTDependencyList>();
  current->add_dependency(type_field(), make_field());  // make -> {type}

  CTDependencyList again(current);
  again.add_dependency(type_field(), make_field());
  EXPECT_FALSE(again.has_entries()) << "a dependency in force is not copied up";

  // The parent already has make -> {type}. Adding rows must give {type, rows}, because the child's
  // own entry hides the parent's: if it started empty, a change of make would no longer bring type
  // back into the check.
  CTDependencyList wider(current);
  wider.add_dependency(rows_field(), make_field());
  ASSERT_TRUE(wider.has_entries());
  EXPECT_EQ(*wider.own_entry(make_field()), (CTFieldSet{type_field(), rows_field()}))
      << "a new entry starts from the parent's";
}

// After the merge the list stands alone, without a parent. For make, its own entry {type, spacing}
// stays, having started from the parent's {type}; for rows, where it had none, the parent's {rows}
// is taken over.
TEST(CTDependencyList, MergeKeepsItsOwnEntriesAndTakesTheParentsOthers) {
  auto current = std::make_shared<CTDependencyList>();
  current->add_dependency(type_field(), make_field());
  current->add_dependency(rows_field(), rows_field());

  CTDependencyList next(current);
  next.add_dependency(spacing_field(), make_field());
  next.merge_parent();

  EXPECT_EQ(next.parent(), nullptr);
  EXPECT_EQ(*next.own_entry(make_field()), (CTFieldSet{type_field(), spacing_field()}));
  EXPECT_EQ(*next.own_entry(rows_field()), (CTFieldSet{rows_field()}));
  EXPECT_EQ(current->own_entry(spacing_field()), nullptr) << "the list in force is left as it was";
}

// Dependents are not followed further. Changing make yields make and type but not rows, even
// though type has an entry that leads to rows; a change of type itself does bring rows.
TEST(CTDependencyList, TheNearestEntryDecidesOneLevelDeep) {
  auto current = std::make_shared<CTDependencyList>();
  current->add_dependency(type_field(), make_field());  // make -> {type}
  current->add_dependency(rows_field(), type_field());  // type -> {rows}
  current->add_dependency(spacing_field(), rows_field());
  CTDependencyList next(current);
  next.add_dependency(rows_field(), rows_field());  // rows -> {spacing, rows}

  struct Case {
    const CTField* changed;
    CTFieldSet expected;
  };
  const std::vector<Case> cases = {
      {make_field(), {make_field(), type_field()}},     // the parent's entry, not its dependents'
      {rows_field(), {rows_field(), spacing_field()}},  // the own entry, which holds the parent's
      {spacing_field(), {spacing_field()}},             // no entry anywhere: alone
      {type_field(), {type_field(), rows_field()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed->field_number);
    EXPECT_EQ(changed(next, c.changed), c.expected);
  }
}

// A wrapper tree over an empty base and overlay whose reads go to a recorder. The list is kept
// here as well so that tests can inspect what the recorder wrote into it.
struct RecordedTree {
  explicit RecordedTree(bool recording)
      : list(std::make_shared<CTDependencyList>()),
        recorder(std::make_shared<CTAccessorCallback>(list, recording)),
        root(&base, &overlay, {}, recorder) {}
  PlanterConfig base;
  PlanterConfig overlay;
  std::shared_ptr<CTDependencyList> list;
  std::shared_ptr<CTAccessorCallback> recorder;
  // Must stay the last member: members are initialised in declaration order, and the root is built
  // from the addresses of base and overlay and from the recorder, which in turn needs the list.
  CTPlanterConfig root;
};

TEST(CTAccessorCallback, ReadsDuringACheckBecomeDependenciesOfTheTopField) {
  RecordedTree tree(false);
  (void)tree.root.planter().make();  // no check running
  // With nothing pushed there is no field to which the read could be charged, so the list stays
  // empty.
  EXPECT_FALSE(tree.list->has_entries());

  // Two nested checks, with type on top of rows. The reads below must be charged to type alone,
  // and the pops run in reverse order of the pushes.
  tree.recorder->push_field(rows_field());
  tree.recorder->push_field(type_field());
  (void)tree.root.planter().make();
  tree.recorder->pop_field(type_field());
  tree.recorder->pop_field(rows_field());

  const CTFieldSet type_only{type_field()};
  EXPECT_EQ(*tree.list->own_entry(make_field()), type_only) << "only the top of the stack counts";
  // Reaching make through the planter is two reads, the planter field on the root and make on the
  // planter, so both get an entry.
  EXPECT_EQ(*tree.list->own_entry(CTPlanterConfig_planter_fd::instance()), type_only);
  EXPECT_TRUE(tree.recorder->accessed_fields().empty()) << "recording off keeps no reads";
}

TEST(CTAccessorCallback, RecordingKeepsTheReadsSinceTheLastPush) {
  RecordedTree tree(true);
  // A key pairs the wrapper object with the field read on it. Comparing keys across calls relies
  // on planter() handing back the same wrapper object each time.
  const FieldKey planter{&tree.root, CTPlanterConfig_planter_fd::instance()};
  const FieldKey make{&tree.root.planter(), make_field()};

  (void)tree.root.planter().make();  // outside a check: kept until the next push
  EXPECT_EQ(tree.recorder->accessed_fields(), (std::set<FieldKey>{planter, make}));

  tree.recorder->push_field(type_field());
  EXPECT_TRUE(tree.recorder->accessed_fields().empty());
  (void)tree.root.planter().num_rows();
  (void)tree.root.planter().num_rows();
  tree.recorder->pop_field(type_field());
  // Popping does not discard the reads. The two reads of num_rows collapse into one key, and make
  // is gone since the push cleared it.
  EXPECT_EQ(tree.recorder->accessed_fields(),
            (std::set<FieldKey>{planter, FieldKey{&tree.root.planter(), rows_field()}}));
}

TEST(FieldKey, OrdersByMessageNameThenNumberThenObject) {
  // Made-up addresses that fix the order of the two objects. No wrapper exists behind them, so a
  // comparison may use only the pointer values.
  const CTMessage* low = reinterpret_cast<const CTMessage*>(0x1000);
  const CTMessage* high = reinterpret_cast<const CTMessage*>(0x2000);
  const CTField* offset_z = PlanterConfig_CTOffset_z_fd::instance();
  const CTField* load_row_gain = PlanterConfig_PlanterSensors_Load_CTRow_gain_fd::instance();
  const CTField* depth_row_planter_row = PlanterConfig_PlanterSensors_Depth_CTRow_planter_row_fd::instance();
  // Precondition of the last case: it tests the field number as tie-breaker only if both Row types
  // really carry the same message name.
  ASSERT_EQ(load_row_gain->message_name, depth_row_planter_row->message_name);
  struct Case {
    FieldKey before;
    FieldKey after;
  };
  const std::vector<Case> cases = {
      {{high, offset_z}, {low, type_field()}},                // "Offset" before "Planter", whatever the objects
      {{high, make_field()}, {low, type_field()}},            // same message: field number
      {{low, type_field()}, {high, type_field()}},            // same field: object address
      {{high, depth_row_planter_row}, {low, load_row_gain}},  // the "Row" messages share one name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.field->message_name + "." + std::to_string(c.before.field->field_number));
    EXPECT_TRUE(c.before < c.after);
    EXPECT_FALSE(c.after < c.before);
  }
  // A key must not be less than itself, since std::set treats two keys as the same when neither is
  // less than the other.
  EXPECT_FALSE((FieldKey{low, type_field()} < FieldKey{low, type_field()}));
}

}  // namespace
}  // namespace veltrin::config
