// Questions about the system information record, each over a table of
// record states.
#include "dataproc/system_info/system_info_queries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/scoped_option.h"

namespace {

// One row of a table: setup changes a fresh record and name identifies the row when it fails. The
// expected number is a state in the SRM summary test and a set of answer bits in the mode and flag
// test.
struct QueriesCase {
  std::string name;
  std::function<void(system_info_data&)> setup;
  int32_t expected;
};

// Fills the slots from 0 upwards and leaves the others at their start value. The list must not be
// longer than the SRM array, since the loop runs over the list.
void queries_set_srm_states(system_info_data& info, std::vector<uint8_t> states) {
  for (size_t i = 0; i < states.size(); ++i) info.srm[i].periph_state = states[i];
}

// The summary is a ranking, not a maximum: updating (2) comes before active (1), active before
// lost (3), and lost before the other states below six. With none of these the answer is 0.
TEST(SystemInfoQueriesTest, SrmSummaryLooksAtTheStatesBelowSix) {
  const std::vector<QueriesCase> cases = {
      {"all inactive", [](system_info_data&) {}, 0},
      {"only states above five",
       [](system_info_data& i) {
         // States from 6 upwards are skipped altogether, so this record gives the same answer as
         // one with no active SRM.
         queries_set_srm_states(i, {6, 9, 255});
       },
       0},
      {"updating beats the rest",
       [](system_info_data& i) {
         // The winning 2 stands last and is not the highest number, so neither stopping at the
         // first state found nor taking the maximum would pass.
         queries_set_srm_states(i, {3, 1, 2});
       },
       2},
      {"active beats lost",
       [](system_info_data& i) {
         queries_set_srm_states(i, {3, 0, 1});
       },
       1},
      {"lost",
       [](system_info_data& i) {
         // The 7 is skipped although it is higher, which leaves 3 as the answer.
         queries_set_srm_states(i, {0, 3, 7});
       },
       3},
      {"only other states",
       [](system_info_data& i) {
         // With only 4 and 5 present the answer is 5, so an unranked state is still told apart
         // from an inactive record.
         queries_set_srm_states(i, {4, 5});
       },
       5},
      {"last slot counts", [](system_info_data& i) { i.srm[kSystemInfoSrms - 1].periph_state = 1; }, 1},
  };
  for (const QueriesCase& c : cases) {
    system_info_data info;
    c.setup(info);
    EXPECT_EQ(srm_summary(info), c.expected) << c.name;
  }
}

// Active rows have two possible sources. Without a reported feature, a row counts when its row
// unit module has a nonzero state; with one, only active SRMs count, through the row that srm_row
// gives for them.
TEST(SystemInfoQueriesTest, ActiveRowsFollowActiveSrmsOnlyWhenAFeatureIsReported) {
  system_info_data info;
  // A zero in srm_row means row 0, so slots without a row need a value outside the row range.
  info.srm_row.fill(0xFF);
  info.rows[5].rum_state = 3;  // lost still counts as a module with a state
  info.rows[53].rum_state = 1;
  info.srm[0].periph_state = PERIPH_ACTIVE;
  info.srm_row[0] = 7;
  auto rows = active_rows(info);
  EXPECT_EQ(rows[5], 1);
  EXPECT_EQ(rows[53], 1);
  // SRM 0 is active and mapped to row 7, yet the row stays off because no feature is reported so
  // far.
  EXPECT_EQ(rows[7], 0);

  // Feature 3 is not one of the seven: still the row unit modules decide.
  info.feature_status[3] = kFeatureDetected;
  EXPECT_EQ(active_rows(info)[7], 0);

  // Feature 14 switches the source to the SRMs. Slot 0 gives row 7 and slot 54 gives row 53. Slot
  // 1 is only updating, so row 8 stays off, and slot 2 names row 54, which is past the last row
  // and is ignored.
  info.feature_status[14] = kFeatureConfigured;
  info.srm[1].periph_state = PERIPH_UPDATING;
  info.srm_row[1] = 8;
  info.srm[2].periph_state = PERIPH_ACTIVE;
  info.srm_row[2] = 54;  // no row
  info.srm[54].periph_state = PERIPH_ACTIVE;
  info.srm_row[54] = 53;
  rows = active_rows(info);
  // Comparing the whole array also shows that row 5 has dropped out: its row unit module still has
  // a state but no longer decides.
  std::array<uint8_t, kSystemInfoRows> expected{};
  expected[7] = 1;
  expected[53] = 1;
  EXPECT_EQ(rows, expected);
}

// An SRM counts when bit 0 of a feature byte is set, with byte 0 counted apart from the later
// bytes. The row range spans the SRMs that count and have a row.
TEST(SystemInfoQueriesTest, SrmExpectedCountsOnlyWhileKalvornDownForceIsConfigured) {
  system_info_data info;
  info.srm_row.fill(0xFF);
  info.srm_features[0][0] = 0x01;
  info.srm_row[0] = 12;
  info.srm_features[3][2] = 0x03;
  info.srm_row[3] = 4;
  info.srm_features[9][0] = 0x01;
  info.srm_features[9][1] = 0x01;
  info.srm_row[9] = 30;
  info.srm_features[10][0] = 0x02;  // bit 0 clear: not expected
  info.srm_row[10] = 40;
  info.srm_features[11][1] = 0x01;  // maps to no row

  // Detected alone is not enough. The counts stay 0 and the row range is -1 to -1, which stands
  // for no rows.
  info.feature_status[kFeatureKalvornDownForce] = kFeatureDetected;
  SrmExpectedCounts counts = srm_expected_counts(info);
  EXPECT_EQ(counts.first_byte_count, 0);
  EXPECT_EQ(counts.other_byte_count, 0);
  EXPECT_EQ(counts.first_row, -1);
  EXPECT_EQ(counts.last_row, -1);

  // SRMs 0 and 9 have the bit in byte 0, which makes 2. SRMs 3, 9 and 11 have it in a later byte,
  // which makes 3, so SRM 9 is in both counts. Their rows are 12, 4 and 30, giving 4 to 30; SRM 11
  // has no row, and row 40 of SRM 10 is left out.
  info.feature_status[kFeatureKalvornDownForce] = kFeatureConfigured;
  counts = srm_expected_counts(info);
  EXPECT_EQ(counts.first_byte_count, 2);
  EXPECT_EQ(counts.other_byte_count, 3);
  EXPECT_EQ(counts.first_row, 4);
  EXPECT_EQ(counts.last_row, 30);
}

TEST(SystemInfoQueriesTest, InCabModuleUsesTheSecondEntryWithOmap) {
  struct InCabCase {
    int omap;
    uint8_t incab_state;
    uint8_t incab_expected;
    uint8_t ic2_state;
    bool present_or_expected;
    bool active;
  };
  // With omap 0 the in-cab entry decides: states 1 and 3 or the expected mark mean present, state
  // 4 does not, and ic2 is ignored. With omap 1 an active in-cab entry with an empty ic2 is not
  // present, while incab_active() still reads the in-cab entry and answers true.
  const std::vector<InCabCase> cases = {
      {0, 0, 0, 0, false, false}, {0, 3, 0, 0, true, false}, {0, 0, 1, 0, true, false}, {0, 1, 0, 0, true, true},
      {0, 4, 0, 1, false, false}, {1, 1, 0, 0, false, true}, {1, 0, 1, 2, true, false}, {1, 0, 0, 3, true, false},
  };
  for (const InCabCase& c : cases) {
    // Lives for one pass, so the option is restored before the next case sets its own.
    const ScopedOption omap(opt::omap, c.omap);
    system_info_data info;
    info.incab.entry.periph_state = c.incab_state;
    info.incab.entry.expected = c.incab_expected;
    info.ic2.periph_state = c.ic2_state;
    // The braces turn the bytes into int; a stream would print a uint8_t as a character.
    SCOPED_TRACE(::testing::Message() << "omap " << c.omap << " in-cab " << int{c.incab_state} << "/"
                                      << int{c.incab_expected} << " ic2 " << int{c.ic2_state});
    EXPECT_EQ(incab_present_or_expected(info), c.present_or_expected);
    EXPECT_EQ(incab_active(info), c.active);
  }
}

// Both the module and the SRM in the given slot must be active. Slot 3 fails because its SRM is
// lost, slot 55 is answered with false, and at the end the active SRM in slot 54 does not help a
// lost module.
TEST(SystemInfoQueriesTest, InCabModuleWithAnSrmSlotNeedsThatSrmActive) {
  system_info_data info;
  info.incab.entry.periph_state = PERIPH_ACTIVE;
  info.srm[54].periph_state = PERIPH_ACTIVE;
  info.srm[3].periph_state = PERIPH_LOST;
  EXPECT_TRUE(incab_active(info, 54));
  EXPECT_FALSE(incab_active(info, 3));
  EXPECT_FALSE(incab_active(info, 55));
  info.incab.entry.periph_state = PERIPH_LOST;
  EXPECT_FALSE(incab_active(info, 54));
}

TEST(SystemInfoQueriesTest, DownForceQueries) {
  struct DownForceCase {
    std::string name;
    uint8_t nbm_state;
    uint8_t nbm_expected;
    bool demo;
    uint8_t kalvorn;
    bool hardware_present;
    bool in_use;
  };
  // Hardware is present when the NBM is active or Kalvorn is detected. Use is wider: it adds a
  // configured Kalvorn and an expected NBM, the latter only outside demo mode. An NBM that is
  // merely updating counts for neither.
  const std::vector<DownForceCase> cases = {
      {"nothing", 0, 0, false, 0, false, false},
      {"NBM active", 1, 0, false, 0, true, true},
      {"NBM updating", 2, 0, false, 0, false, false},
      {"NBM expected", 3, 1, false, 0, false, true},
      {"NBM expected in demo", 3, 1, true, 0, false, false},
      {"Kalvorn configured", 0, 0, false, kFeatureConfigured, false, true},
      {"Kalvorn detected", 0, 0, true, kFeatureDetected, true, true},
  };
  for (const DownForceCase& c : cases) {
    system_info_data info;
    info.nbm.entry.periph_state = c.nbm_state;
    info.nbm.entry.expected = c.nbm_expected;
    // Bit 0 of flags is demo mode.
    info.flags = c.demo ? 1 : 0;
    info.feature_status[kFeatureKalvornDownForce] = c.kalvorn;
    EXPECT_EQ(down_force_hardware_present(info), c.hardware_present) << c.name;
    EXPECT_EQ(down_force_in_use(info), c.in_use) << c.name;
  }
}

TEST(SystemInfoQueriesTest, FeatureQueriesCountTheSevenFeatureBytes) {
  struct FeatureCase {
    int index;
    uint8_t bits;
    bool detected;
    bool configured;
  };
  // Features 3, 5 and 11 have both bits set and still do not count, so the summary queries look at
  // chosen positions only. The value 0x04 in position 13 shows that bits other than the lowest two
  // are ignored.
  const std::vector<FeatureCase> cases = {
      {0, kFeatureDetected, true, false},
      {1, kFeatureConfigured, false, true},
      {2, 3, true, true},
      {3, 3, false, false},
      {4, kFeatureDetected, true, false},
      {5, 3, false, false},
      {11, 3, false, false},
      {12, kFeatureConfigured, false, true},
      {14, kFeatureDetected, true, false},
      {13, 0x04, false, false},
  };
  for (const FeatureCase& c : cases) {
    system_info_data info;
    info.feature_status[static_cast<size_t>(c.index)] = c.bits;
    SCOPED_TRACE(::testing::Message() << "feature " << c.index << " bits " << int{c.bits});
    EXPECT_EQ(any_feature_detected(info), c.detected);
    EXPECT_EQ(any_feature_configured(info), c.configured);
    EXPECT_EQ(any_feature_in_use(info), c.detected || c.configured);
    // The query for a single feature has no such selection: index 3 with bits 3 is in use here,
    // although the summary queries above say false.
    EXPECT_EQ(feature_in_use(info, c.index), (c.bits & 3) != 0);
  }
  // Every byte is set, so a false answer can only come from the index check, just below the range
  // and just past its end.
  system_info_data all;
  all.feature_status.fill(3);
  EXPECT_FALSE(feature_in_use(all, -1));
  EXPECT_FALSE(feature_in_use(all, kFeatureStatusCount));
}

TEST(SystemInfoQueriesTest, KrotorDriveStateFollowsTheFeatureElseLintrel) {
  struct KrotorCase {
    uint8_t feature;
    uint8_t lnm1_active;
    uint8_t lnm_any;
    int32_t drive_state;
    bool feature_or_liquid;
  };
  // Once the feature has a bit set, only its detected bit decides the drive state: configured with
  // lnm1_active 1 gives 0, detected gives 1. With no feature bit, lnm1_active is the answer.
  // lnm_any affects the second query only.
  const std::vector<KrotorCase> cases = {
      {0, 0, 0, 0, false},
      {0, 1, 0, 1, false},
      {0, 0, 1, 0, true},
      {kFeatureConfigured, 1, 0, 0, true},
      {kFeatureDetected, 0, 0, 1, true},
      {3, 0, 0, 1, true},
  };
  for (const KrotorCase& c : cases) {
    system_info_data info;
    info.feature_status[kFeatureKrotorDrives] = c.feature;
    info.lnm1_active = c.lnm1_active;
    info.lnm_any = c.lnm_any;
    SCOPED_TRACE(::testing::Message() << "feature " << int{c.feature} << " lnm1 " << int{c.lnm1_active} << " any "
                                      << int{c.lnm_any});
    EXPECT_EQ(krotor_drive_state(info), c.drive_state);
    EXPECT_EQ(krotor_feature_or_lnm_liquid(info), c.feature_or_liquid);
  }
}

TEST(SystemInfoQueriesTest, ModeStatusAndFlagQueries) {
  // Each query owns one bit of the expected number, so a row also checks that the other queries
  // stay false. Mode 2 sets two bits, 4 and 8, because sidedress is also a second configuration
  // mode. Flags 0x09 combine demo (0x01) with the second switch (0x08).
  const std::vector<QueriesCase> cases = {
      {"ready", [](system_info_data& i) { i.system_status = 2; }, 0b0000001},
      {"updating", [](system_info_data& i) { i.system_status = 1; }, 0b0000010},
      {"mode 1", [](system_info_data& i) { i.system_mode = 1; }, 0b0000100},
      {"mode 2", [](system_info_data& i) { i.system_mode = 2; }, 0b0001100},
      {"mode 3", [](system_info_data& i) { i.system_mode = 3; }, 0},
      {"demo with switch", [](system_info_data& i) { i.flags = 0x09; }, 0b0010000},
      {"switch without demo", [](system_info_data& i) { i.flags = 0x08; }, 0},
      {"gateway versions", [](system_info_data& i) { i.flags = kInfoFlagGatewayVersions; }, 0b0100000},
      {"test stand SRM",
       [](system_info_data& i) {
         // The check needs both mode 4 and bit 0x02 of feature byte 7 in SRM 0; the two rows after
         // this one each break one condition.
         i.system_mode = 4;
         i.srm_features[0][7] = 0x02;
       },
       0b1000000},
      {"test stand SRM outside mode 4", [](system_info_data& i) { i.srm_features[0][7] = 0x02; }, 0},
      {"test stand, other bit",
       [](system_info_data& i) {
         i.system_mode = 4;
         i.srm_features[0][7] = 0x01;
       },
       0},
  };
  for (const QueriesCase& c : cases) {
    system_info_data info;
    c.setup(info);
    const int32_t answers = (is_ready(info) ? 1 : 0) | (is_updating(info) ? 2 : 0) |
                            (is_second_config_mode(info) ? 4 : 0) | (is_sidedress_mode(info) ? 8 : 0) |
                            (demo_with_second_switch(info) ? 16 : 0) | (gateway_versions_known(info) ? 32 : 0) |
                            (test_stand_srm_check(info) ? 64 : 0);
    EXPECT_EQ(answers, c.expected) << c.name;
  }
  // With omap set, the versions count as known even in a fresh record without the flag. The option
  // comes after the loop because it would add bit 32 to the answers there.
  const ScopedOption omap(opt::omap, 1);
  EXPECT_TRUE(gateway_versions_known(system_info_data{}));
}

TEST(SystemInfoQueriesTest, PeripheralAndConnectorQueries) {
  system_info_data info;
  EXPECT_FALSE(any_tk_seen(info));
  info.tk_slots[3].seen = 1;
  EXPECT_TRUE(any_tk_seen(info));
  // Cleared so that the next answer rests on the state of slot 0 alone; a seen mark or a state is
  // enough by itself.
  info.tk_slots[3].seen = 0;
  info.tk_slots[0].periph_state = PERIPH_TK_CODE_OTHER;
  EXPECT_TRUE(any_tk_seen(info));

  // The pair holds present and updating. An updating entry is present too, while a lost one (3) is
  // not.
  const std::vector<std::pair<uint8_t, std::pair<bool, bool>>> states = {
      {0, {false, false}}, {1, {true, false}}, {2, {true, true}}, {3, {false, false}}, {4, {false, false}}};
  for (const auto& [state, answers] : states) {
    PeriphEntry entry;
    entry.periph_state = state;
    EXPECT_EQ(periph_present(entry), answers.first) << int{state};
    EXPECT_EQ(periph_updating(entry), answers.second) << int{state};
  }
  EXPECT_FALSE(any_updating(info.krotor));
  // The array has two entries for each SRM, and the last one is used to show that the search
  // reaches the end.
  info.krotor[2 * kSystemInfoSrms - 1].periph_state = PERIPH_UPDATING;
  EXPECT_TRUE(any_updating(info.krotor));
}

TEST(SystemInfoQueriesTest, KvSerialAndRowCodeQueries) {
  // The valid range is 9800000 to 9899999 with both ends included, and a number outside it is
  // answered with 0.
  const std::vector<std::pair<uint32_t, uint32_t>> serials = {
      {0, 0}, {9799999, 0}, {9800000, 9800000}, {9899999, 9899999}, {9900000, 0}};
  for (const auto& [serial, valid] : serials) {
    system_info_data info;
    info.kv_serial_number = serial;
    EXPECT_EQ(kv_serial_valid(info), valid) << serial;
  }

  system_info_data info;
  info.rows[53].current_code = 12;
  info.rows[53].recent = {3, 7, 13, 12, 12, 12};  // the last three are values, not codes
  EXPECT_TRUE(row_sensor_code_seen(info, 53, 12));
  EXPECT_TRUE(row_sensor_code_seen(info, 53, 13));
  EXPECT_TRUE(row_sensor_code_seen(info, 53, 3));
  EXPECT_FALSE(row_sensor_code_seen(info, 53, 8));
  // Without the current code, 12 is no longer found although recent still holds it three times, so
  // only the first three entries are searched for codes.
  info.rows[53].current_code = 0;
  EXPECT_FALSE(row_sensor_code_seen(info, 53, 12));
  // Rows outside 0 to 53 are answered with false, even when code 0 is asked for.
  EXPECT_FALSE(row_sensor_code_seen(info, 54, 0));
  EXPECT_FALSE(row_sensor_code_seen(info, -1, 0));
}

}  // namespace
