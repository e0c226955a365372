// Seed hybrid lists: pattern rows, slots and rows per tank, sorting,
// removal and duplicates, in the plain and the tree form.
#include "config/crops/seed_hybrid_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "config/change/seed_hybrid_rules.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

using Hybrid = PlanterConfig_Crop_SeedHybrid;
using Planter = PlanterConfig_Planter;

// One hybrid of a test crop.
struct TestHybrid {
  const char* name;
  // Slots 0 to 3 are planted; -1 means unplanted.
  int32_t slot;
  uint32_t tank;
  Hybrid::AssignedRows rows;
  std::vector<int> row_list;  // set rows of a custom list
};

// Builds the config as given, without settling it, so slots, patterns and row lists may contradict
// each other until the call under test runs.
PlanterConfig crop_with(uint32_t num_rows, const std::vector<TestHybrid>& hybrids) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(num_rows);
  auto* crop = config.add_crop();
  for (const TestHybrid& test_hybrid : hybrids) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(test_hybrid.name);
    hybrid->set_active(test_hybrid.slot);
    hybrid->set_active_tank(test_hybrid.tank);
    hybrid->set_rows(test_hybrid.rows);
    for (int k : test_hybrid.row_list) {
      while (hybrid->row_active_size() <= k) hybrid->add_row_active(false);
      // set_row_active needs an existing entry, hence the padding above. The list ends at its
      // highest set row: {20} gives 21 entries.
      hybrid->set_row_active(k, true);
    }
  }
  return config;
}

// On a split frame the pattern applies to one half of the planter. Of 16 rows the front half with
// side LEFT is 0 to 7, so LEFT means 0 to 3 and RIGHT 4 to 7; the rear half with side RIGHT starts
// at 8, so LEFT means 8 to 11. A single frame ignores the side: LEFT gives 0 to 7 and RIGHT 8 to
// 15. ALL sets 54 rows even on a planter of 16.
TEST(SeedHybridListsTest, PatternRowsFollowTheSideOfASplitFrame) {
  struct Case {
    Hybrid::AssignedRows pattern;
    Planter::FrameType frame;
    PlanterConfig_ActiveRows side;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {Hybrid::ASSIGNED_ROWS_LEFT, Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_LEFT, row_range(0, 7)},
      {Hybrid::ASSIGNED_ROWS_RIGHT, Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_ALL, row_range(8, 15)},
      {Hybrid::ASSIGNED_ROWS_LEFT, Planter::FRAME_TYPE_DUAL_FRONT, PlanterConfig::ACTIVE_ROWS_LEFT, row_range(0, 3)},
      {Hybrid::ASSIGNED_ROWS_RIGHT, Planter::FRAME_TYPE_DUAL_FRONT, PlanterConfig::ACTIVE_ROWS_LEFT, row_range(4, 7)},
      {Hybrid::ASSIGNED_ROWS_LEFT, Planter::FRAME_TYPE_DUAL_REAR, PlanterConfig::ACTIVE_ROWS_RIGHT, row_range(8, 11)},
      {Hybrid::ASSIGNED_ROWS_ALL, Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_ALL, row_range(0, 53)},
      {Hybrid::ASSIGNED_ROWS_NONE, Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_ALL, {}},
      {Hybrid::ASSIGNED_ROWS_OTHERS, Planter::FRAME_TYPE_SINGLE, PlanterConfig::ACTIVE_ROWS_ALL, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pattern) + " on frame " + std::to_string(c.frame));
    google::protobuf::RepeatedField<bool> flags;
    flags.Add(false);
    flags.Add(false);
    flags.Add(true);
    change::fill_hybrid_rows(c.pattern, &flags, 16, c.frame, c.side, false);
    EXPECT_EQ(set_rows(flags), c.rows);
    // OTHERS depends on the rows of the other hybrids, which this call does not get, so it leaves
    // the given three flags alone; the other patterns write a full list of 54.
    EXPECT_EQ(flags.size(), c.pattern == Hybrid::ASSIGNED_ROWS_OTHERS ? 3 : 54);
  }
}

TEST(SeedHybridListsTest, SlotsAndRowsOfATankAreSettledAroundTheMainSlot) {
  struct Expected {
    int32_t slot;
    Hybrid::AssignedRows rows;
    std::vector<int> row_list;  // below 16
  };
  struct Case {
    const char* name;
    PlanterConfig start;
    // The slot whose hybrid keeps its rows when others in the tank claim the same ones; -1 lets
    // the highest slot lead.
    int preferred;
    std::vector<Expected> expected;
  };
  const auto L = Hybrid::ASSIGNED_ROWS_LEFT;
  const auto T = Hybrid::ASSIGNED_ROWS_OTHERS;
  const auto C = Hybrid::ASSIGNED_ROWS_CUSTOM;
  const auto N = Hybrid::ASSIGNED_ROWS_NONE;
  const auto A = Hybrid::ASSIGNED_ROWS_ALL;
  // Custom rows give way to the main slot: 3 to 10 against 0 to 7 leaves 8 to 10, and 3 to 6
  // leaves nothing, which turns the choice into NONE. Custom lists are also renamed to fit the
  // planter's 16 rows: 0 to 15 becomes ALL, and row 20 alone becomes NONE. A hybrid that loses its
  // slot gets -1 and NONE together, while one that loses just its rows keeps its slot.
  const std::vector<Case> cases = {
      {"left and the others",
       crop_with(16, {{"a", 0, 0, L, {}}, {"b", 1, 0, T, {}}}),
       0,
       {{0, L, row_range(0, 7)}, {1, T, row_range(8, 15)}}},
      {"a second hybrid in a slot of a tank is unplanted, the other tank's stays",
       crop_with(16, {{"a", 0, 0, L, {}}, {"b", 0, 0, L, {}}, {"c", 0, 1, L, {}}}),
       0,
       {{0, L, row_range(0, 7)}, {-1, N, {}}, {0, L, row_range(0, 7)}}},
      {"a custom hybrid loses the main slot's rows",
       crop_with(16, {{"a", 0, 0, C, row_range(0, 7)}, {"b", 1, 0, C, row_range(3, 10)}}),
       0,
       {{0, C, row_range(0, 7)}, {1, C, row_range(8, 10)}}},
      {"a custom hybrid inside the main slot's rows ends with none",
       crop_with(16, {{"a", 0, 0, C, row_range(0, 7)}, {"b", 1, 0, C, row_range(3, 6)}}),
       0,
       {{0, C, row_range(0, 7)}, {1, N, {}}}},
      {"without a preferred slot the highest leads",
       crop_with(16, {{"a", 0, 0, C, row_range(3, 6)}, {"b", 1, 0, C, row_range(0, 7)}}),
       -1,
       {{0, N, {}}, {1, C, row_range(0, 7)}}},
      {"custom lists of every row and of none",
       crop_with(16, {{"a", 0, 0, C, row_range(0, 15)}, {"b", 0, 1, C, {20}}}),
       0,
       {{0, A, row_range(0, 15)}, {0, N, {}}}},
      {"a slot outside 0 to 3 is unplanted", crop_with(16, {{"a", 4, 0, L, {}}}), 0, {{-1, N, {}}}},
      {"a second others hybrid plants nothing",
       crop_with(16, {{"a", 0, 0, L, {}}, {"b", 1, 0, T, {}}, {"c", 2, 0, T, {}}}),
       0,
       {{0, L, row_range(0, 7)}, {1, T, row_range(8, 15)}, {2, N, {}}}},
  };
  for (const Case& c : cases) {
    // Runs the same change on the plain config and through the tree. The lambda takes auto&
    // because the two are different types.
    for (const auto& [form, config] :
         written_in_each_form(c.start, [&c](auto& config) { normalise_seed_hybrids(config, c.preferred); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      const auto& crop = config.crop(0);
      ASSERT_EQ(crop.seed_hybrid_size(), static_cast<int>(c.expected.size()));
      for (std::size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Hybrid& hybrid = crop.seed_hybrid(static_cast<int>(i));
        EXPECT_EQ(hybrid.active(), c.expected[i].slot);
        EXPECT_EQ(hybrid.rows(), c.expected[i].rows);
        std::vector<int> rows;
        // Patterns write flags up to row 53, so ALL also sets rows past the planter's 16. The
        // comparison stops at row 15.
        for (int k : set_rows(hybrid.row_active())) {
          if (k < 16) rows.push_back(k);
        }
        EXPECT_EQ(rows, c.expected[i].row_list);
      }
    }
  }
}

TEST(SeedHybridListsTest, TheActiveCropsHybridRowsReachTheSetPoints) {
  PlanterConfig start =
      crop_with(16, {{"a", 0, 0, Hybrid::ASSIGNED_ROWS_LEFT, {}}, {"b", 1, 0, Hybrid::ASSIGNED_ROWS_OTHERS, {}}});
  // The set points hold rows from before: one holding none would lose its
  // hybrid choice (NONE) when the first copy is settled.
  auto* population = start.mutable_population();
  for (auto rows :
       {PlanterConfig_Population::ASSIGNED_ROWS_HYBRID_A, PlanterConfig_Population::ASSIGNED_ROWS_HYBRID_B}) {
    // Set point, assigned rows and row list are added together, since the same index in the three
    // lists describes one set point.
    population->add_set_point(30000);
    population->add_assigned_rows(rows);
    auto* held = population->add_row_list();
    for (int k = 0; k < 16; ++k)
      held->add_row_active((k < 8) == (rows == PlanterConfig_Population::ASSIGNED_ROWS_HYBRID_A));
  }
  for (const auto& [form, config] :
       written_in_each_form(start, [](auto& config) { normalise_seed_hybrids(config, 0); })) {
    SCOPED_TRACE(form);
    // Set point 0 carries hybrid a's LEFT rows, and set point 1 the rows that OTHERS works out for
    // b.
    EXPECT_EQ(set_rows(config.population().row_list(0).row_active()), row_range(0, 7));
    EXPECT_EQ(set_rows(config.population().row_list(1).row_active()), row_range(8, 15));
  }
}

TEST(SeedHybridListsTest, CropsAlreadySettledStayOutOfTheChange) {
  PlanterConfig start = crop_with(16, {{"a", 0, 0, Hybrid::ASSIGNED_ROWS_LEFT, {}},
                                       {"b", 1, 0, Hybrid::ASSIGNED_ROWS_OTHERS, {}},
                                       {"c", 0, 1, Hybrid::ASSIGNED_ROWS_CUSTOM, {1, 2, 3}},
                                       {"d", 1, 1, Hybrid::ASSIGNED_ROWS_RIGHT, {}},
                                       {"e", -1, 0, Hybrid::ASSIGNED_ROWS_NONE, {}}});
  start.add_crop()->CopyFrom(start.crop(0));
  start.mutable_planter()->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
  // The first pass settles the plain config, and the second runs over its result through a tree.
  // Anything the second pass writes would land in the overlay, so empty crops there mean that
  // settling twice changes nothing more in them.
  normalise_seed_hybrids(start, 0);
  PlanterConfig overlay;
  CTPlanterConfig tree(&start, &overlay, {}, nullptr);
  normalise_seed_hybrids(tree, 0);
  // The overlay may hold a crop entry as a placeholder; a size of 0 bytes means that no field in
  // it was set.
  for (const auto& crop : overlay.crop()) EXPECT_EQ(crop.ByteSizeLong(), 0u) << crop.ShortDebugString();
}

TEST(SeedHybridListsTest, AHugeRowCountAndLongListsStopAtFiftyFourRows) {
  std::vector<int> sixty = row_range(0, 59);
  // 4000000000 is beyond the range of a signed 32-bit int and would turn negative if narrowed to
  // one. The rows handled must stop at 54.
  PlanterConfig start = crop_with(4000000000u, {{"a", 0, 0, Hybrid::ASSIGNED_ROWS_CUSTOM, sixty},
                                                {"b", 1, 0, Hybrid::ASSIGNED_ROWS_CUSTOM, sixty},
                                                {"c", 2, 0, Hybrid::ASSIGNED_ROWS_OTHERS, sixty}});
  for (const auto& [form, config] :
       written_in_each_form(start, [](auto& config) { normalise_seed_hybrids(config, 0); })) {
    SCOPED_TRACE(form);
    const auto& crop = config.crop(0);
    // Hybrid a leads and keeps its 60 flags. It holds rows 0 to 53, so nothing is left for b or c:
    // b's own flags 54 to 59 do not count as rows, and c's list goes from 60 entries to 54.
    EXPECT_EQ(set_rows(crop.seed_hybrid(0).row_active()), sixty);
    EXPECT_EQ(crop.seed_hybrid(1).rows(), Hybrid::ASSIGNED_ROWS_NONE);
    EXPECT_EQ(crop.seed_hybrid(2).row_active_size(), 54);
    EXPECT_EQ(crop.seed_hybrid(2).rows(), Hybrid::ASSIGNED_ROWS_NONE);
  }
}

TEST(SeedHybridListsTest, SortingKeepsTheSelectionAndRebuildsTheSlotIndex) {
  PlanterConfig start = crop_with(16, {{"c", 2, 0, Hybrid::ASSIGNED_ROWS_NONE, {}},
                                       {"b", -1, 0, Hybrid::ASSIGNED_ROWS_NONE, {}},
                                       {"a", 0, 0, Hybrid::ASSIGNED_ROWS_NONE, {}},
                                       {"b", 1, 0, Hybrid::ASSIGNED_ROWS_NONE, {}}});
  start.mutable_crop(0)->set_seed_selected_index(1);
  // A stale entry that the rebuild has to replace: 7 lies past the four hybrids.
  start.mutable_crop(0)->add_seed_active_index(7);
  for (const auto& [form, config] : written_in_each_form(start, [](auto& config) {
         // The two forms are called with different arguments, and if constexpr compiles just the
         // call that fits the type of config.
         if constexpr (std::is_same_v<std::decay_t<decltype(config)>, PlanterConfig>) {
           sort_seed_hybrids(config);
         } else {
           sort_seed_hybrids(config, -1);
         }
       })) {
    SCOPED_TRACE(form);
    const auto& crop = config.crop(0);
    std::vector<std::string> order;
    for (const Hybrid& hybrid : crop.seed_hybrid())
      order.push_back(hybrid.ryzel().name() + std::to_string(hybrid.active()));
    // Sorted by name, then by slot with the unplanted one last. The selection was on the unplanted
    // b at 1 and follows it to 2. Slots 0, 1 and 2 are now at positions 0, 1 and 3.
    EXPECT_EQ(order, (std::vector<std::string>{"a0", "b1", "b-1", "c2"}));
    EXPECT_EQ(std::vector<int32_t>(crop.seed_active_index().begin(), crop.seed_active_index().end()),
              (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(crop.seed_selected_index(), 2u);
  }
}

TEST(SeedHybridListsTest, RemovalRepairsTheIndicesAndDuplicatesGo) {
  struct Case {
    const char* name;
    std::vector<TestHybrid> hybrids;
    int remove;  // -1: normalise instead
    std::vector<std::string> left;
    // Entry i is the position in the list of the hybrid in slot i, or -1 for none.
    std::vector<int32_t> active_index;
    uint32_t selected;
  };
  const auto N = Hybrid::ASSIGNED_ROWS_NONE;
  // Removing position p turns an index entry equal to p into -1 and lowers the entries above it by
  // one. From 0, 1, 2, removing 1 leaves 0, -1, 1 and removing 0 leaves -1, 0, 1. The selection,
  // which starts at 1, moves to 0 in both. Of two copies of one hybrid an unplanted one gives way,
  // even when it stands first, and two planted copies stay.
  const std::vector<Case> cases = {
      {"the selected hybrid",
       {{"a", 0, 0, N, {}}, {"b", 1, 0, N, {}}, {"c", 2, 0, N, {}}},
       1,
       {"a", "c"},
       {0, -1, 1},
       0},
      {"one before the selection",
       {{"a", 0, 0, N, {}}, {"b", 1, 0, N, {}}, {"c", 2, 0, N, {}}},
       0,
       {"b", "c"},
       {-1, 0, 1},
       0},
      {"an index past the list", {{"a", 0, 0, N, {}}}, 3, {"a"}, {0, 1, 2}, 1},
      {"two unplanted copies: the later goes", {{"a", -1, 0, N, {}}, {"a", -1, 0, N, {}}}, -1, {"a"}, {0, -1, 1}, 0},
      {"an unplanted copy before a planted one goes",
       {{"a", -1, 0, N, {}}, {"a", 0, 0, N, {}}},
       -1,
       {"a"},
       {-1, 0, 1},
       0},
      {"two planted copies stay", {{"a", 0, 0, N, {}}, {"a", 1, 0, N, {}}}, -1, {"a", "a"}, {0, 1, 2}, 1},
  };
  for (const Case& c : cases) {
    PlanterConfig start = crop_with(16, c.hybrids);
    auto* crop = start.mutable_crop(0);
    // The three entries are written even for shorter lists, so an entry can point past the
    // hybrids; it is lowered like the others.
    for (int32_t s : {0, 1, 2}) crop->add_seed_active_index(s);
    crop->set_seed_selected_index(1);
    for (const auto& [form, config] : written_in_each_form(start, [&c](auto& config) {
           if (c.remove >= 0) {
             remove_seed_hybrid(config, 0, c.remove);
           } else {
             normalise_seed_hybrids(config, 0);
           }
         })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      std::vector<std::string> left;
      for (const Hybrid& hybrid : config.crop(0).seed_hybrid()) left.push_back(hybrid.ryzel().name());
      EXPECT_EQ(left, c.left);
      EXPECT_EQ(
          std::vector<int32_t>(config.crop(0).seed_active_index().begin(), config.crop(0).seed_active_index().end()),
          c.active_index);
      EXPECT_EQ(config.crop(0).seed_selected_index(), c.selected);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
