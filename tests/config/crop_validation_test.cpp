// The crop rule over a crop's change-tracking wrapper: each check with both
// sides of its condition, their order, changed values winning over stored
// ones, hybrid names that look like formats, and the reads it reports.
#include "config/crops/crop_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/dependent/crop_limits.h"
#include "config/limits/logged_root.h"

namespace veltrin::config {
namespace {

using Crop = PlanterConfig_Crop;
using Hybrid = PlanterConfig_Crop_SeedHybrid;

// Messages are compared in full, so a change of wording in the rule has to be made here too.
const char kPressure[] = "The upper liquid pressure threshold must be greater than the lower threshold.";
// Stricter in wording than the rule: two hybrids may plant the same row as long as their active
// tanks differ.
const char kOneHybridPerRow[] = "Each row can only be assigned to one seed hybrid.";

using WrappedCrop = LoggedWrapper<PlanterConfig_CTCrop>;

// A null name leaves the catalogue entry unset altogether, which is not the same as an entry with
// an empty name. With the default rows the hybrid counts as unassigned and need not be in the
// active list.
Hybrid* add_hybrid(Crop* crop, const char* name, Hybrid::AssignedRows rows = Hybrid::ASSIGNED_ROWS_NONE) {
  Hybrid* hybrid = crop->add_seed_hybrid();
  if (name != nullptr) hybrid->mutable_ryzel()->set_name(name);
  hybrid->set_rows(rows);
  return hybrid;
}

// Appends to the list without clearing it. A value is an index into the crop's seed hybrids, and
// -1 stands for an unused slot.
void set_active_list(Crop* crop, std::initializer_list<int> indexes) {
  for (const int index : indexes) crop->add_seed_active_index(index);
}

// Two hybrids in use (active 0) that both plant row `row` from the given tanks.
void two_hybrids_on_row(Crop* crop, int row, unsigned tank_a, unsigned tank_b) {
  for (const unsigned tank : {tank_a, tank_b}) {
    Hybrid* hybrid = add_hybrid(crop, "h", Hybrid::ASSIGNED_ROWS_CUSTOM);
    hybrid->set_active(0);
    hybrid->set_active_tank(tank);
    // Row 2 gives false, false, true, so the hybrids meet on that row alone. The cases use 53, the
    // last row the rule compares, and 54, the first it ignores.
    for (int r = 0; r <= row; ++r) hybrid->add_row_active(r == row);
  }
  // Indexes 0 and 1 are right only if the crop had no hybrids before this call.
  set_active_list(crop, {0, 1});
}

void set_pressures(Crop* crop, float lower, float upper) {
  crop->set_liquid_pressure_threshold_min(lower);
  crop->set_liquid_pressure_threshold_max(upper);
}

// The order pinned here is pressures, then assigned hybrids against the active list, then the
// range of the active indexes, then shared rows. Cases with more than one fault show which message
// comes first.
TEST(CropValidationTest, ChecksRunInOrderAndReportTheFirstFailure) {
  struct Case {
    const char* what;
    // Fills the stored crop and the pending changes separately; the rule sees both through one
    // wrapper.
    std::function<void(Crop* stored, Crop* changes)> build;
    const char* message;  // empty: passes
  };
  // The upper threshold must be strictly greater: 40 against 40 fails, while 39.9 against 40
  // passes, so a gap of less than one is enough.
  const Case cases[] = {
      {"empty crop", [](Crop*, Crop*) {}, ""},
      {"lower 39, upper 40", [](Crop* c, Crop*) { set_pressures(c, 39, 40); }, ""},
      {"lower 39.9, upper 40", [](Crop* c, Crop*) { set_pressures(c, 39.9f, 40); }, ""},
      {"both 40", [](Crop* c, Crop*) { set_pressures(c, 40, 40); }, kPressure},
      {"lower 60, upper 50", [](Crop* c, Crop*) { set_pressures(c, 60, 50); }, kPressure},
      {"changed upper threshold",
       [](Crop* c, Crop* changes) {
         set_pressures(c, 40, 50);
         // The stored pair 40 and 50 would pass; with the upper changed to 40 it equals the lower
         // and fails.
         changes->set_liquid_pressure_threshold_max(40);
       },
       kPressure},
      {"changed lower threshold",
       [](Crop* c, Crop* changes) {
         set_pressures(c, 60, 50);
         // The reverse: the stored pair 60 and 50 would fail, but the changed lower of 10 wins.
         changes->set_liquid_pressure_threshold_min(10);
       },
       ""},
      {"pressure before hybrids",
       [](Crop* c, Crop*) {
         set_pressures(c, 60, 50);
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         // Index 3 is out of range and Alpha is unlisted, yet the pressure message is the one
         // expected.
         set_active_list(c, {3});
       },
       kPressure},
      {"assigned hybrid missing from the active list",
       [](Crop* c, Crop*) {
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         add_hybrid(c, "Bravo", Hybrid::ASSIGNED_ROWS_LEFT);
         add_hybrid(c, "Charlie", Hybrid::ASSIGNED_ROWS_RIGHT);
         // Bravo sits at index 1, the one missing from the list, so the message must name the
         // hybrid at fault and not simply the first.
         set_active_list(c, {0, 2});
       },
       "The seed hybrid Bravo is assigned to rows but is not in the active list."},
      {"assigned hybrid without a catalogue entry",
       [](Crop* c, Crop*) { add_hybrid(c, nullptr, Hybrid::ASSIGNED_ROWS_OTHERS); },
       "The seed hybrid  is assigned to rows but is not in the active list."},
      {"hybrid name holding conversions",
       [](Crop* c, Crop*) { add_hybrid(c, "%s%n%d 100%", Hybrid::ASSIGNED_ROWS_CUSTOM); },
       "The seed hybrid %s%n%d 100% is assigned to rows but is not in the active list."},
      {"unassigned hybrid need not be active", [](Crop* c, Crop*) { add_hybrid(c, "Alpha"); }, ""},
      {"changed active list names the hybrid",
       [](Crop* c, Crop* changes) {
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         set_active_list(c, {-1});
         // The stored slot is unused and would fail; the change puts index 0 into it.
         set_active_list(changes, {0});
       },
       ""},
      {"assigned check before index check",
       [](Crop* c, Crop*) {
         add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
         set_active_list(c, {1});
       },
       "The seed hybrid Alpha is assigned to rows but is not in the active list."},
      {"unused slot",
       [](Crop* c, Crop*) {
         add_hybrid(c, "Alpha");
         set_active_list(c, {0, -1});
       },
       ""},
      {"index past the hybrids",
       [](Crop* c, Crop*) {
         add_hybrid(c, "Alpha");
         // With one hybrid the highest valid index is 0, so an index equal to the hybrid count is
         // already refused.
         set_active_list(c, {0, 1});
       },
       "Invalid seed hybrid index 1."},
      {"index with no hybrids",
       [](Crop* c, Crop*) {
         // The unused slot is skipped even without hybrids, so the message names 1000 and not -1.
         set_active_list(c, {-1, 1000});
       },
       "Invalid seed hybrid index 1000."},
      {"two hybrids, one tank", [](Crop* c, Crop*) { two_hybrids_on_row(c, 0, 0, 0); }, kOneHybridPerRow},
      {"two hybrids, two tanks", [](Crop* c, Crop*) { two_hybrids_on_row(c, 0, 0, 1); }, ""},
      {"changed tank joins the other",
       [](Crop* c, Crop* changes) {
         two_hybrids_on_row(c, 2, 0, 1);
         *changes = *c;
         // The whole crop is copied into the changes first because element 1 must exist there
         // before it can be edited. Its tank goes from 1 to 0, the tank of the other hybrid on row
         // 2.
         changes->mutable_seed_hybrid(1)->set_active_tank(0);
       },
       kOneHybridPerRow},
      {"shared last row", [](Crop* c, Crop*) { two_hybrids_on_row(c, 53, 1, 1); }, kOneHybridPerRow},
      {"rows past 53 are not looked at", [](Crop* c, Crop*) { two_hybrids_on_row(c, 54, 0, 0); }, ""},
      {"a hybrid not in use shares nothing",
       [](Crop* c, Crop*) {
         two_hybrids_on_row(c, 3, 0, 0);
         // The hybrid stays in the active list, so the earlier checks still pass; its active value
         // of -1 alone takes it out of the row comparison.
         c->mutable_seed_hybrid(1)->set_active(-1);
       },
       ""},
      {"one hybrid listed twice",
       [](Crop* c, Crop*) {
         Hybrid* hybrid = add_hybrid(c, "Alpha", Hybrid::ASSIGNED_ROWS_CUSTOM);
         hybrid->set_active(0);
         hybrid->add_row_active(true);
         // Both slots lead to the same hybrid, which then clashes with itself on row 0.
         set_active_list(c, {0, 0});
       },
       kOneHybridPerRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WrappedCrop setup;
    c.build(&setup.stored, &setup.changes);
    const ValidationResult result = crop_validator(setup.wrapper());
    // An empty expected message stands for success, so the flag and the text are checked against
    // each other.
    EXPECT_EQ(result.ok, c.message[0] == '\0');
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(CropValidationTest, ReportsWhatItReadsAndStopsAtTheFirstFailure) {
  WrappedCrop failing;
  set_pressures(&failing.stored, 40, 40);
  add_hybrid(&failing.stored, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
  crop_validator(failing.wrapper());
  const std::vector<const CTField*> pressure_reads = {
      PlanterConfig_CTCrop_liquid_pressure_threshold_max_fd::instance(),
      PlanterConfig_CTCrop_liquid_pressure_threshold_min_fd::instance()};
  // An exact match in order: the upper threshold is read before the lower, and nothing about the
  // unlisted hybrid is read once the pressures fail.
  EXPECT_EQ(failing.log->fields, pressure_reads);

  WrappedCrop unlisted;
  add_hybrid(&unlisted.stored, "Alpha", Hybrid::ASSIGNED_ROWS_ALL);
  crop_validator(unlisted.wrapper());
  // Looks at the last two reads, where the rule fetches the catalogue entry and then its name to
  // build the failure message.
  const std::vector<const CTField*> name_reads(unlisted.log->fields.end() - 2, unlisted.log->fields.end());
  EXPECT_EQ(name_reads, (std::vector<const CTField*>{PlanterConfig_Crop_CTSeedHybrid_ryzel_fd::instance(),
                                                     CTRyzelHybrid_name_fd::instance()}));

  WrappedCrop passing;
  two_hybrids_on_row(&passing.stored, 0, 0, 1);
  ASSERT_TRUE(crop_validator(passing.wrapper()).ok);
  // Sets drop order and repeats, because fields of the hybrids can be read more than once. The
  // name is absent from the expected set, so a passing crop must not read it.
  const std::set<const CTField*> read(passing.log->fields.begin(), passing.log->fields.end());
  const std::set<const CTField*> expected = {PlanterConfig_CTCrop_liquid_pressure_threshold_max_fd::instance(),
                                             PlanterConfig_CTCrop_liquid_pressure_threshold_min_fd::instance(),
                                             PlanterConfig_CTCrop_seed_hybrid_fd::instance(),
                                             PlanterConfig_CTCrop_seed_active_index_fd::instance(),
                                             PlanterConfig_Crop_CTSeedHybrid_rows_fd::instance(),
                                             PlanterConfig_Crop_CTSeedHybrid_active_fd::instance(),
                                             PlanterConfig_Crop_CTSeedHybrid_row_active_fd::instance(),
                                             PlanterConfig_Crop_CTSeedHybrid_active_tank_fd::instance()};
  EXPECT_EQ(read, expected);
}

TEST(CropValidationTest, TheCropListLimitsGiveTheRuleResultAsItStands) {
  const ValueLimits<PlanterConfig_CTCrop> limits = CTPlanterConfig_crop_limits();
  EXPECT_EQ(limits.get_display_name(), "value");
  WrappedCrop failing;
  // Left unassigned so that the rule gets past the active list check and fails on index 1.
  add_hybrid(&failing.stored, "Alpha");
  set_active_list(&failing.stored, {0, 1});
  const ValidationResult failed = limits.validate(failing.wrapper());
  EXPECT_FALSE(failed.ok);
  // The limits' display name "value" does not appear in the text; the rule's message comes through
  // unchanged.
  EXPECT_EQ(failed.message, "Invalid seed hybrid index 1.");
  WrappedCrop passing;
  const ValidationResult passed = limits.validate(passing.wrapper());
  EXPECT_TRUE(passed.ok);
  EXPECT_EQ(passed.message, "");
}

}  // namespace
}  // namespace veltrin::config
