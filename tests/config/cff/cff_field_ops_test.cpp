// Creating, adding, merging, deleting and moving fields.
#include "config/cff/operations/cff_field_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_operations_fixture.h"
#include "config/cff/store/client_farm_field_store.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;
namespace fs = std::filesystem;

class CffFieldOpsTest : public CffOperationsTest {
 protected:
  static std::string selected_uuid() {
    pb::ClientFarmFieldSingleConfig selected;
    get_selected_single(&selected);
    return selected.field().uuid();
  }
};

TEST_F(CffFieldOpsTest, TheLastLiveFieldIsNeverDeletedNorItsFolderOrCoverage) {
  TempDir dir;
  ScopedWorkingDir cwd(dir.path());
  ScopedOption logged(opt::d_field_config, 1);
  put(store(), "A", "F", "only", "AAAA");
  put(store(), "A", "F", "gone", "BBBB")->set_deleted(true);
  initialize();
  fs::create_directories("data/AAAA");
  for (const char* name : {"planted.tm", "overplanted.tm", "passlines.vec"}) {
    write_file_text(std::string("data/AAAA/") + name, "coverage");
  }
  take_log_lines();
  links.calls.clear();

  EXPECT_EQ(delete_field_by_uuid("AAAA"), 0);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"FieldConfig: Prevented deleting last field"}));
  EXPECT_FALSE(store().config.client(0).farm(0).field(0).deleted());
  EXPECT_EQ(selected_uuid(), "AAAA");
  for (const char* name : {"planted.tm", "overplanted.tm", "passlines.vec"}) {
    EXPECT_EQ(read_file_text(std::string("data/AAAA/") + name), "coverage") << name;
  }
  EXPECT_EQ(saves(), 0);
}

TEST_F(CffFieldOpsTest, DeletingTheSelectedFieldSelectsTheNextLiveFieldOfItsFarmCyclically) {
  put(store(), "A", "F", "a", "AAAA");
  put(store(), "A", "F", "b", "BBBB");
  put(store(), "A", "F", "c", "CCCC");
  ASSERT_EQ(select_field_by_uuid("BBBB"), 1);
  store().current = store().selected;
  links.calls.clear();
  links.currents.clear();
  ASSERT_EQ(delete_field_by_uuid("BBBB"), 1);
  EXPECT_EQ(selected_uuid(), "CCCC");
  EXPECT_TRUE(store().config.client(0).farm(0).field(1).deleted());
  ASSERT_EQ(links.currents.size(), 1u);  // the deleted field was the current one
  EXPECT_EQ(links.currents[0].field().uuid(), "CCCC");  // the screens show the selected field
  EXPECT_EQ(saves(), 1);

  ASSERT_EQ(delete_field_by_uuid("CCCC"), 1);
  EXPECT_EQ(selected_uuid(), "AAAA");
  EXPECT_EQ(delete_field_by_uuid("BBBB"), 0);  // already deleted
}

TEST_F(CffFieldOpsTest, CreatingAFieldChecksUniquenessFirstThenTheThreeNames) {
  put(store(), "A", "F", "North", "AAAA");
  initialize();
  const std::string long_name(31, 'n');
  struct Case {
    const char* client;
    const char* farm;
    const char* field;
    const char* message;
  } const cases[] = {
      {"A", "F", "north", "The new field name must be unique within this client and farm."},
      {long_name.c_str(), "F", "x", "Error saving the new field client name."},
      {"A", "F\tG", "x", "Error saving the new field farm name."},
      {nullptr, "F", "x", "Error saving the new field client name."},
      {"A", "F", "\"x\"", "Error saving the new field name."},
      {"A", "F", "x\x7F", "Error saving the new field name."},
      {"A", "F", long_name.c_str(), "Error saving the new field name."},
  };
  links.calls.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string error;
    EXPECT_EQ(create_field(c.client, c.farm, c.field, &error), 0);
    EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(live_field_count(), 1);
}

TEST_F(CffFieldOpsTest, ANewFieldBecomesCurrentNotSelected) {
  put(store(), "A", "F", "North", "AAAA");
  initialize();
  links.calls.clear();
  links.currents.clear();
  std::string error;
  ASSERT_EQ(create_field("B", "G", "South 40", &error), 1);
  EXPECT_EQ(error, "");
  EXPECT_EQ(selected_uuid(), "AAAA");
  ASSERT_EQ(links.currents.size(), 1u);
  EXPECT_EQ(links.currents[0].field().name(), "South 40");
  EXPECT_EQ(links.currents[0].field().unique_name(), "South_40");
  EXPECT_FALSE(links.currents[0].field().uuid().empty());
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffFieldOpsTest, CreatingADeletedFieldAgainRevivesItUnderItsUuid) {
  put(store(), "A", "F", "North", "AAAA")->set_deleted(true);
  put(store(), "A", "F", "South", "BBBB");
  initialize();
  ASSERT_EQ(create_field("A", "F", "north", nullptr), 1);
  const pb::FieldConfig& revived = store().config.client(0).farm(0).field(1);  // after South in byte order
  EXPECT_EQ(revived.uuid(), "AAAA");
  EXPECT_EQ(revived.name(), "north");
  EXPECT_FALSE(revived.deleted());
  EXPECT_EQ(live_field_count(), 2);
}

TEST_F(CffFieldOpsTest, AFieldHandedOverIsAddedSelectedAndSavedOnce) {
  put(store(), "A", "F", "North", "AAAA");
  initialize();
  links.calls.clear();
  pb::ClientFarmFieldSingleConfig given = single("B", "G", "East 10");
  given.mutable_field()->set_prescription_name("S/Seed");
  ASSERT_EQ(add_single_and_select(given), 1);
  pb::ClientFarmFieldSingleConfig selected;
  get_selected_single(&selected);
  EXPECT_EQ(selected.field().name(), "East 10");
  EXPECT_EQ(selected.field().unique_name(), "East_10");
  ASSERT_EQ(links.rates.size(), 1u);
  EXPECT_EQ(links.rates[0].uuid, selected.field().uuid());
  EXPECT_TRUE(links.rates[0].has_seeding_prescription);
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(add_single_and_select(given), 0);  // the name is taken now
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffFieldOpsTest, AMergedFieldReplacesTheStoredCopyOnlyWhenNewer) {
  put(store(), "A", "F", "North", "AAAA", "", 100)->set_tillage("old");
  initialize();
  pb::ClientFarmFieldSingleConfig older = single("A", "F", "North", "AAAA", 50);
  older.mutable_field()->set_tillage("older");
  EXPECT_EQ(merge_single(older), 1);
  EXPECT_EQ(store().config.client(0).farm(0).field(0).tillage(), "old");
  pb::ClientFarmFieldSingleConfig newer = single("A", "F", "North Side", "AAAA", 200);
  newer.mutable_field()->set_tillage("new");
  EXPECT_EQ(merge_single(newer), 1);
  const pb::FieldConfig& stored = store().config.client(0).farm(0).field(0);
  EXPECT_EQ(stored.tillage(), "new");
  EXPECT_EQ(stored.unique_name(), "North_Side");
  EXPECT_EQ(merge_single(single("A", "F", "Brand New")), 1);
  EXPECT_EQ(live_field_count(), 2);
}

TEST_F(CffFieldOpsTest, MovingAFieldToAnotherFarm) {
  put(store(), "A", "F", "North", "AAAA", "", 5);
  put(store(), "B", "G", "South", "BBBB");
  initialize();
  links.calls.clear();
  std::string error;
  EXPECT_EQ(set_field_farm("AAAA", "B", "Missing", &error), 0);
  EXPECT_EQ(error, "A farm must be selected for the field.");
  EXPECT_EQ(set_field_farm("ZZZZ", "B", "G", &error), 0);
  EXPECT_EQ(error, "Error locating the specified field.");
  EXPECT_EQ(set_field_farm(nullptr, "B", "G", &error), 0);
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(set_field_farm("ZZZZ", "B", "G", nullptr), 1);  // without an error text the save runs
  EXPECT_EQ(saves(), 1);

  ASSERT_EQ(set_field_farm("AAAA", "B", "G", &error), 1);
  EXPECT_EQ(paths(store()), (std::vector<std::string>{"B/G/North", "B/G/South"}));
  EXPECT_GT(store().config.client(1).farm(0).field(0).last_modified_time(), 5);
  EXPECT_EQ(selected_uuid(), "AAAA");  // the selection follows the field
  EXPECT_EQ(saves(), 2);
}

}  // namespace
