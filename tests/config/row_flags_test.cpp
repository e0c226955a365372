// Row lists from the ActiveRows choices, and row lists written by hand.
#include "config/planter/row_flags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/ct/ct_repeated_field.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

using Flags = google::protobuf::RepeatedField<bool>;

// Both ends are included, and a step that overshoots the last value simply stops: range(0, 10, 2)
// gives 0, 2, 4, 6, 8, 10. A last below first gives an empty list.
std::vector<int> range(int first, int last, int step = 1) {
  std::vector<int> rows;
  for (int i = first; i <= last; i += step) rows.push_back(i);
  return rows;
}

// Rows are indexes from 0, while ODD and EVEN count from 1, so ODD takes indexes 0, 2, 4. An
// uneven count gives the middle row to LEFT: of 15 rows LEFT has 0 to 7 and RIGHT 8 to 14, and a
// single row is LEFT's. The halves come from the full row count and are cut at 54 afterwards: 60
// rows split at 30, so RIGHT ends at 53 and not at 59.
TEST(RowFlagsTest, EachChoiceSelectsItsRowsOfFiftyFour) {
  struct Case {
    PlanterConfig_ActiveRows choice;
    uint32_t row_count;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {PlanterConfig::ACTIVE_ROWS_ALL, 16, range(0, 15)},
      {PlanterConfig::ACTIVE_ROWS_ALL, 0, {}},
      {PlanterConfig::ACTIVE_ROWS_ALL, 54, range(0, 53)},
      {PlanterConfig::ACTIVE_ROWS_ALL, 70, range(0, 53)},
      {PlanterConfig::ACTIVE_ROWS_ODD, 12, range(0, 10, 2)},
      {PlanterConfig::ACTIVE_ROWS_ODD, 5, {0, 2, 4}},
      {PlanterConfig::ACTIVE_ROWS_EVEN, 16, range(1, 15, 2)},
      {PlanterConfig::ACTIVE_ROWS_EVEN, 5, {1, 3}},
      {PlanterConfig::ACTIVE_ROWS_LEFT, 16, range(0, 7)},
      {PlanterConfig::ACTIVE_ROWS_LEFT, 15, range(0, 7)},
      {PlanterConfig::ACTIVE_ROWS_RIGHT, 15, range(8, 14)},
      {PlanterConfig::ACTIVE_ROWS_RIGHT, 16, range(8, 15)},
      {PlanterConfig::ACTIVE_ROWS_LEFT, 1, {0}},
      {PlanterConfig::ACTIVE_ROWS_RIGHT, 1, {}},
      // Half of a wider planter than the list holds.
      {PlanterConfig::ACTIVE_ROWS_LEFT, 60, range(0, 29)},
      {PlanterConfig::ACTIVE_ROWS_RIGHT, 60, range(30, 53)},
      {PlanterConfig::ACTIVE_ROWS_NONE, 16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << PlanterConfig::ActiveRows_Name(c.choice) << " of " << c.row_count);
    Flags flags;
    flags.Add(true);  // an earlier list is overwritten
    fill_row_flags(c.choice, c.row_count, &flags);
    EXPECT_EQ(flags.size(), kRowListSize);
    EXPECT_EQ(set_rows(flags), c.rows);
  }
}

// A choice that names no pattern must neither pad nor clear. The empty list would show padding to
// 54, and the list of three, with just row 1 set, would show clearing or lengthening.
TEST(RowFlagsTest, CustomAndUndeclaredChoicesLeaveTheListAsItIs) {
  for (const int choice : {static_cast<int>(PlanterConfig::ACTIVE_ROWS_CUSTOM), 7, -1}) {
    SCOPED_TRACE(choice);
    Flags empty;
    fill_row_flags(static_cast<PlanterConfig_ActiveRows>(choice), 16, &empty);
    EXPECT_EQ(empty.size(), 0);
    Flags three;
    for (const bool value : {false, true, false}) three.Add(value);
    fill_row_flags(static_cast<PlanterConfig_ActiveRows>(choice), 16, &three);
    EXPECT_EQ(set_rows(three), std::vector<int>{1});
    EXPECT_EQ(three.size(), 3);
  }
}

// The fill writes entries 0 to 53 and leaves the length alone when the list is already longer.
// NONE clears those 54 of the 60 true flags, and entries 54 to 59 stay true.
TEST(RowFlagsTest, AListLongerThanFiftyFourKeepsItsTail) {
  Flags flags;
  for (int i = 0; i < 60; ++i) flags.Add(true);
  fill_row_flags(PlanterConfig::ACTIVE_ROWS_NONE, 16, &flags);
  EXPECT_EQ(set_rows(flags), range(54, 59));
}

TEST(RowFlagsTest, OneEntryIsStoredAfterPaddingTheList) {
  google::protobuf::RepeatedField<int32_t> outputs;
  // The last argument fills the gap: storing 7 at index 10 of an empty list first appends ten
  // entries of -1, so the list ends with 11 entries.
  set_row_value(&outputs, 10, 7, -1);
  std::vector<int32_t> padded(10, -1);
  padded.push_back(7);
  EXPECT_EQ(std::vector<int32_t>(outputs.begin(), outputs.end()), padded);
  set_row_value(&outputs, 2, 4, -1);
  set_row_value(&outputs, -1, 4, -1);
  padded[2] = 4;
  EXPECT_EQ(std::vector<int32_t>(outputs.begin(), outputs.end()), padded) << "no growth inside the list, none at -1";

  Flags flags;
  // The flag form pads with false: index 3 in an empty list gives false, false, false, true.
  set_row_flag(&flags, 3, true);
  EXPECT_EQ(flags.size(), 4);
  EXPECT_EQ(set_rows(flags), std::vector<int>{3});
}

// Writes through a change-tracking list land in its overlay list, which
// first takes a copy of the stored list; the stored list never changes.
TEST(RowFlagsTest, TrackedListsKeepTheStoredEntriesAroundTheWrite) {
  Flags stored;
  // Sets rows 0, 10, 20, 30, 40 and 50, so a copy of the stored list is easy to tell from an
  // overlay padded with false.
  for (int i = 0; i < kRowListSize; ++i) stored.Add(i % 10 == 0);
  const std::vector<int> stored_rows = set_rows(stored);
  {
    Flags overlay;
    CTRepeatedField<bool> tracked(&stored, &overlay, {});
    set_row_flag(&tracked, 5, true);
    std::vector<int> expected = stored_rows;
    expected.insert(expected.begin() + 1, 5);
    EXPECT_EQ(overlay.size(), kRowListSize);
    EXPECT_EQ(set_rows(overlay), expected);
  }
  {
    Flags overlay;
    CTRepeatedField<bool> tracked(&stored, &overlay, {});
    // A fill replaces the whole list, so no stored row outside 8 to 14 shows through. The CUSTOM
    // fill that follows has to leave this overlay as it is.
    fill_row_flags(PlanterConfig::ACTIVE_ROWS_RIGHT, 15, &tracked);
    EXPECT_EQ(set_rows(overlay), range(8, 14));
    fill_row_flags(PlanterConfig::ACTIVE_ROWS_CUSTOM, 15, &tracked);
    EXPECT_EQ(set_rows(overlay), range(8, 14));
  }
  {
    Flags overlay;
    CTRepeatedField<bool> tracked(&stored, &overlay, {});
    fill_row_flags(PlanterConfig::ACTIVE_ROWS_CUSTOM, 15, &tracked);
    EXPECT_FALSE(tracked.reads_overlay()) << "a custom list is not touched";
  }
  EXPECT_EQ(set_rows(stored), stored_rows);

  const google::protobuf::RepeatedField<float> no_adjustments;
  google::protobuf::RepeatedField<float> adjustments;
  CTRepeatedField<float> tracked(&no_adjustments, &adjustments, {});
  // With nothing stored, the padding goes straight into the overlay: two entries of 0.0 and then
  // 1.5 at index 2.
  set_row_value(&tracked, 2, 1.5f, 0.0f);
  EXPECT_EQ(std::vector<float>(adjustments.begin(), adjustments.end()), (std::vector<float>{0.0f, 0.0f, 1.5f}));
}

// Writing a list by hand stores 54 flags and makes the choice CUSTOM, in
// every section that pairs a choice with a list.
TEST(RowFlagsTest, WritingAListStoresFiftyFourFlagsAndChoosesCustom) {
  using Read = std::function<std::vector<int>(const PlanterConfig&, int* size, int* choice)>;
  using Write = std::function<void(PlanterConfig*, std::span<const bool>)>;
  struct Case {
    const char* section;
    Write write;
    Read read;
  };
  const Case cases[] = {
      {"planter", [](PlanterConfig* c, std::span<const bool> r) { set_custom_rows(c->mutable_planter(), r); },
       [](const PlanterConfig& c, int* size, int* choice) {
         *size = c.planter().row_active_size();
         *choice = c.planter().active_rows();
         return set_rows(c.planter().row_active());
       }},
      {"kalvorn", [](PlanterConfig* c, std::span<const bool> r) { set_custom_rows(c->mutable_kalvorn(), r); },
       [](const PlanterConfig& c, int* size, int* choice) {
         *size = c.kalvorn().row_enabled_size();
         *choice = c.kalvorn().enabled_rows();
         return set_rows(c.kalvorn().row_enabled());
       }},
      {"fertility product",
       [](PlanterConfig* c, std::span<const bool> r) {
         // mutable_product(0) needs an existing element. It is added on the first write alone, so
         // the second write lands on the same product and has to replace its list.
         if (c->fertility().product_size() == 0) c->mutable_fertility()->add_product();
         set_custom_rows(c->mutable_fertility()->mutable_product(0), r);
       },
       [](const PlanterConfig& c, int* size, int* choice) {
         *size = c.fertility().product(0).row_enabled_size();
         *choice = c.fertility().product(0).enabled_rows();
         return set_rows(c.fertility().product(0).row_enabled());
       }},
      {"insecticide", [](PlanterConfig* c, std::span<const bool> r) { set_custom_rows(c->mutable_insecticide(), r); },
       [](const PlanterConfig& c, int* size, int* choice) {
         *size = c.insecticide().rows_enabled_size();
         *choice = c.insecticide().rows_active();
         // In the insecticide messages rows_enabled is the list and rows_active the choice.
         return set_rows(c.insecticide().rows_enabled());
       }},
      {"insecticide section",
       [](PlanterConfig* c, std::span<const bool> r) {
         if (c->insecticide().section_size() == 0) c->mutable_insecticide()->add_section();
         set_custom_rows(c->mutable_insecticide()->mutable_section(0), r);
       },
       [](const PlanterConfig& c, int* size, int* choice) {
         *size = c.insecticide().section(0).rows_enabled_size();
         *choice = c.insecticide().section(0).rows_active();
         return set_rows(c.insecticide().section(0).rows_enabled());
       }},
  };
  const bool shorter[] = {true, false, true};
  bool longer[60] = {};
  longer[1] = true;
  longer[53] = true;
  longer[59] = true;  // beyond the list: dropped
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    PlanterConfig config;
    int size = 0;
    int choice = 0;
    c.write(&config, shorter);
    // read fills size and choice as it runs, so this check must come before the two below. The
    // three given flags set rows 0 and 2, and the other 51 entries are padded with false.
    EXPECT_EQ(c.read(config, &size, &choice), (std::vector<int>{0, 2}));
    EXPECT_EQ(size, kRowListSize);
    EXPECT_EQ(choice, PlanterConfig::ACTIVE_ROWS_CUSTOM);
    // The second write goes to the same config: rows 0 and 2 must be gone, which shows that the
    // list is replaced and not merged.
    c.write(&config, longer);
    EXPECT_EQ(c.read(config, &size, &choice), (std::vector<int>{1, 53}));
    EXPECT_EQ(size, kRowListSize);
  }
}

}  // namespace
}  // namespace veltrin::config
