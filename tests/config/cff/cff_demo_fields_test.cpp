// The demo clients, farms and fields: the planting demo fields, the
// Kalvorn test field and the sets a configuration of older software gets.
#include "config/cff/demo/cff_demo_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_operations_fixture.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/store/client_farm_field_store.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

class CffDemoFieldsTest : public CffOperationsTest {
 protected:
  static std::vector<std::string> live_paths() {
    std::vector<std::string> out;
    for (const auto& c : store().config.client()) {
      for (const auto& f : c.farm()) {
        for (const auto& field : f.field()) {
          if (!c.deleted() && !f.deleted() && !field.deleted()) {
            out.push_back(c.name() + "/" + f.name() + "/" + field.name() + " " + field.number());
          }
        }
      }
    }
    return out;
  }

  static pb::FieldConfig selected() {
    pb::FieldConfig field;
    get_selected_field(&field);
    return field;
  }
};

TEST_F(CffDemoFieldsTest, AnEmptyStoreGetsTheDefaultFieldAndTheTwoPlantingDemoFieldsOnce) {
  ASSERT_EQ(add_demo_fields(), 1);
  const std::vector<std::string> expected = {"Default Client/Default Farm/Field0 0",
                                             "Demo Client/Demo Farm/Driving Fast 06",
                                             "Demo Client/Demo Farm/Good Planting 01"};
  EXPECT_EQ(live_paths(), expected);
  EXPECT_EQ(selected().name(), "Field0");
  ASSERT_EQ(add_demo_fields(), 1);
  EXPECT_EQ(live_paths(), expected);
  EXPECT_EQ(saves(), 2);
}

TEST_F(CffDemoFieldsTest, ADemoFieldIsAddedAgainOnlyWhenItsNameAndNumberBothChanged) {
  put(store(), "Demo Client", "Demo Farm", "Renamed", "AAAA", "01");
  put(store(), "Demo Client", "Demo Farm", "Driving Fast", "BBBB", "99");
  {
    StoreLock lock(store());
    add_planting_demo_fields(store());
  }
  EXPECT_EQ(live_paths().size(), 2u);
  store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_number("02");
  {
    StoreLock lock(store());
    add_planting_demo_fields(store());
  }
  EXPECT_EQ(live_paths().size(), 3u);
}

TEST_F(CffDemoFieldsTest, TheKalvornTestFieldIsCreatedRevivedOrReusedAndSelected) {
  put(store(), "A", "F", "North", "AAAA");
  initialize();
  ASSERT_EQ(add_kalvorn_demo_field(), 1);
  const pb::FieldConfig created = selected();
  EXPECT_EQ(created.name(), "Kalvorn Test");
  EXPECT_EQ(created.unique_name(), "Kalvorn_Test");
  EXPECT_FALSE(created.uuid().empty());
  EXPECT_EQ(saves(), 1);  // the selection and the new field in one save

  ASSERT_EQ(select_field_by_uuid("AAAA"), 1);
  FieldIndex index;
  {
    StoreLock lock(store());
    ASSERT_TRUE(find_field_by_uuid(store(), created.uuid(), &index, nullptr, false));
    store()
        .config.mutable_client(index.client)
        ->mutable_farm(index.farm)
        ->mutable_field(index.field)
        ->set_deleted(true);
  }
  links.calls.clear();
  ASSERT_EQ(add_kalvorn_demo_field(), 1);
  EXPECT_EQ(selected().uuid(), created.uuid());
  EXPECT_FALSE(selected().deleted());
  EXPECT_EQ(live_paths().size(), 2u);

  ASSERT_EQ(add_kalvorn_demo_field(), 1);  // live and selected already
  EXPECT_EQ(live_paths().size(), 2u);
  EXPECT_EQ(saves(), 2);
}

TEST_F(CffDemoFieldsTest, DemoSetsFollowTheVersionOfTheLoadedText) {
  struct Case {
    int major, minor, patch;
    bool lintrel;
    bool planting;
  } const cases[] = {
      {2, 0, 0, true, true},  {5, 0, 2, true, true},   {5, 0, 3, false, true},
      {5, 1, 0, false, true}, {5, 1, 1, false, false}, {6, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." + std::to_string(c.patch));
    reset();
    put(store(), "A", "F", "North", "AAAA");
    finish_load(c.major, c.minor, c.patch);
    const std::vector<std::string> fields = live_paths();
    const auto has = [&](const std::string& path) { return std::count(fields.begin(), fields.end(), path) == 1; };
    EXPECT_EQ(has("Demo Client/Demo Farm/Demo Field "), c.lintrel);
    EXPECT_EQ(has("Demo Client/Demo Farm/Good Planting 01"), c.planting);
    EXPECT_EQ(has("Demo Client/Demo Farm/Driving Fast 06"), c.planting);
    EXPECT_EQ(selected().name(), c.lintrel ? "Demo Field" : "North");
  }
}

TEST_F(CffDemoFieldsTest, TheLintrelDemoFieldKeepsItsFirstValuesWhateverTheClock) {
  put(store(), "A", "F", "North", "AAAA");
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    finish_load(2, 0, 0);
    const pb::FieldConfig demo = selected();
    EXPECT_EQ(demo.name(), "Demo Field");
    EXPECT_EQ(demo.number(), "");
    EXPECT_EQ(demo.prescription_name(), "M/Lintrel Demo Pop");
    ASSERT_EQ(demo.prescription_attribute_size(), 1);
    ASSERT_EQ(demo.prescription_attribute(0).tank_size(), 1);
    EXPECT_EQ(demo.prescription_attribute(0).tank(0).attribute(), "Population");
    EXPECT_EQ(demo.prescription_attribute(0).tank(0).motor_mask(), 1023u);
    EXPECT_EQ(demo.boundary_name(), "M/Lintrel Demo Boundary");
    EXPECT_EQ(demo.boundary_attribute(), "Boundary");
    EXPECT_EQ(live_paths().size(), 4u);
  }
}

TEST_F(CffDemoFieldsTest, TheLintrelSetRemovesAnEmptyDefaultClientAndRetiresAnRfTestField) {
  put(store(), "Default Client", "Default Farm", "Field0", "0000")->set_deleted(true);
  put(store(), "Demo Client", "Demo Farm", "Radio", "AAAA", "RFTest");
  put(store(), "Demo Client", "Demo Farm", "Kept", "BBBB", "7");
  put(store(), "Other", "Farm", "RFTest", "CCCC");
  store().current = FieldIndex{1, 0, 0};
  finish_load(2, 0, 0);
  std::vector<std::string> clients;
  for (const auto& client : store().config.client()) clients.push_back(client.name());
  EXPECT_EQ(clients, (std::vector<std::string>{"Demo Client", "Other"}));
  const std::vector<std::string> fields = live_paths();
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "Demo Client/Demo Farm/Radio RFTest"), 0);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "Demo Client/Demo Farm/Kept 7"), 1);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "Other/Farm/RFTest "), 1);
  // The retired field was the current one: the GUI is told it is gone,
  // then that the selected field is current.
  ASSERT_EQ(links.currents.size(), 2u);
  EXPECT_EQ(links.currents[0].client().name(), "Demo Client");
  EXPECT_FALSE(links.currents[0].has_field());
  EXPECT_EQ(links.currents[1].field().uuid(), selected().uuid());
}

}  // namespace
