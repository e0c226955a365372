// The validated setters of a field: their checks, messages in both unit
// systems, what they store and when they save.
#include "config/cff/field_setters/cff_field_setters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "config/cff/store/cff_lookup.h"
#include "config/cff/cff_operations_fixture.h"
#include "config/cff/store/client_farm_field_store.h"

namespace {

using namespace cff_test;
using namespace FieldConfig;

class CffFieldSettersTest : public CffOperationsTest {
 protected:
  void SetUp() override {
    CffOperationsTest::SetUp();
    put(store(), "A", "F", "North", "AAAA", "7", 5);
    put(store(), "A", "F", "Old", "DDDD")->set_deleted(true);
    initialize();
    links.calls.clear();
    links.currents.clear();
  }

  // The field of uuid AAAA wherever sorting put it.
  static const pb::FieldConfig& north() {
    for (const pb::FieldConfig& field : store().config.client(0).farm(0).field()) {
      if (field.uuid() == "AAAA") return field;
    }
    ADD_FAILURE() << "no field AAAA";
    return store().config.client(0).farm(0).field(0);
  }
};

TEST_F(CffFieldSettersTest, NumericSettersKeepTheirRangesInBothUnitSystems) {
  struct Case {
    const char* what;
    bool metric;
    std::function<int32_t(std::string*)> set;
    int32_t result;
    const char* message;
  } const cases[] = {
      {"size 100000 acres", false, [](std::string* e) { return set_field_size("AAAA", "100000", e); }, 1, ""},
      {"size 100001 acres", false, [](std::string* e) { return set_field_size("AAAA", "100001", e); }, 0,
       "Error setting the field size.  Please enter a value between 0 and 100,000 acres."},
      {"size -1 acres", false, [](std::string* e) { return set_field_size("AAAA", "-1", e); }, 0,
       "Error setting the field size.  Please enter a value between 0 and 100,000 acres."},
      {"size 40470 hectares", true, [](std::string* e) { return set_field_size("AAAA", "40470", e); }, 0,
       "Error setting the field size.  Please enter a value between 0 and 40,469 hectares."},
      {"size 40468 hectares", true, [](std::string* e) { return set_field_size("AAAA", "40468", e); }, 1, ""},
      {"longitude 180.5", false, [](std::string* e) { return set_field_entrance_longitude("AAAA", 180.5, e); }, 0,
       "Error setting the field entrance longitude.  Please enter a value between -180 and 180 degrees."},
      {"longitude NaN", false, [](std::string* e) { return set_field_entrance_longitude("AAAA", NAN, e); }, 0,
       "Error setting the field entrance longitude.  Please enter a value between -180 and 180 degrees."},
      {"longitude -180", false, [](std::string* e) { return set_field_entrance_longitude("AAAA", -180, e); }, 1, ""},
      {"latitude -90.01", true, [](std::string* e) { return set_field_entrance_latitude("AAAA", -90.01, e); }, 0,
       "Error setting the field entrance latitude.  Please enter a value between -90 and 90 degrees."},
      {"latitude 41.5", false, [](std::string* e) { return set_field_entrance_latitude("AAAA", 41.5, e); }, 1, ""},
      {"headland -500", false, [](std::string* e) { return set_field_headlands_exterior_width("AAAA", -500.0f, e); }, 1,
       ""},
      {"headland -500.1", false, [](std::string* e) { return set_field_headlands_exterior_width("AAAA", -500.1f, e); },
       0, "Error setting the field boundary headland width.  Please enter a value between -500 and 500 ft."},
      {"headland 500.1 metric", true,
       [](std::string* e) { return set_field_headlands_interior_width("AAAA", 500.1f, e); }, 0,
       "Error setting the field boundary headland width.  Please enter a value between -152 and 152 m."},
      {"unknown field", false, [](std::string* e) { return set_field_size("ZZZZ", "1", e); }, 0,
       "Error locating the specified field."},
      {"deleted field", false, [](std::string* e) { return set_field_entrance_latitude("DDDD", 1, e); }, 0,
       "Error locating the specified field."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_metric_units(c.metric);
    links.calls.clear();
    std::string error;
    EXPECT_EQ(c.set(&error), c.result);
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(saves(), c.result);
  }
}

TEST_F(CffFieldSettersTest, AcceptedNumbersAreStoredInStoredUnits) {
  use_metric_units();
  ASSERT_EQ(set_field_size("AAAA", "40468", nullptr), 1);
  EXPECT_NEAR(north().size(), 99998.6, 0.1);
  ASSERT_EQ(set_field_size("AAAA", "", nullptr), 1);
  EXPECT_EQ(north().size(), 0);
  ASSERT_EQ(set_field_headlands_exterior_width("AAAA", -500.0f, nullptr), 1);
  EXPECT_EQ(north().simulated_headlands_exterior_width(), -500.0f);
  ASSERT_EQ(set_field_entrance_longitude("AAAA", -93.25, nullptr), 1);
  EXPECT_EQ(north().entrance_longitude(), -93.25);
  EXPECT_GT(north().last_modified_time(), 5);
}

TEST_F(CffFieldSettersTest, TextSettersRefuseWhatFailsTheTextCheck) {
  struct Case {
    const char* what;
    std::function<int32_t(const char*, std::string*)> set;
    const char* text;
    const char* message;
  } const cases[] = {
      {"number 10 bytes", [](const char* t, std::string* e) { return set_field_number("AAAA", t, e); }, "1234567890",
       "Error setting the field number."},
      {"number with a tab", [](const char* t, std::string* e) { return set_field_number("AAAA", t, e); }, "1\t2",
       "Error setting the field number."},
      {"number quoted", [](const char* t, std::string* e) { return set_field_number("AAAA", t, e); }, "\"12\"",
       "Error setting the field number."},
      {"tillage 21 bytes", [](const char* t, std::string* e) { return set_field_tillage("AAAA", t, e); },
       "123456789012345678901", "Error setting the field tillage."},
      {"tillage 0x7F", [](const char* t, std::string* e) { return set_field_tillage("AAAA", t, e); }, "no\x7Ftill",
       "Error setting the field tillage."},
      {"tillage null", [](const char* t, std::string* e) { return set_field_tillage("AAAA", t, e); }, nullptr,
       "Error setting the field tillage."},
      {"name 31 bytes", [](const char* t, std::string* e) { return set_field_name("AAAA", t, e); },
       "1234567890123456789012345678901", "Error setting the field name."},
      {"name with a byte above 0x7E", [](const char* t, std::string* e) { return set_field_name("AAAA", t, e); },
       "Nor\xC3\xB6", "Error setting the field name."},
      {"name quoted", [](const char* t, std::string* e) { return set_field_name("AAAA", t, e); }, "\"North\"",
       "Error setting the field name."},
      {"name null", [](const char* t, std::string* e) { return set_field_name("AAAA", t, e); }, nullptr,
       "A new field name must be specified."},
      {"name of a deleted field", [](const char* t, std::string* e) { return set_field_name("AAAA", t, e); }, "OLD",
       "The new field name must be unique within this client and farm (including previously deleted fields)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(c.set(c.text, &error), 0);
    EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(north().number(), "7");
  EXPECT_EQ(north().name(), "North");
}

TEST_F(CffFieldSettersTest, TextSettersStoreAndSave) {
  store().current = store().selected;
  EXPECT_EQ(set_field_number("AAAA", "123456789", nullptr), 1);
  EXPECT_EQ(set_field_tillage("AAAA", "No-till", nullptr), 1);
  EXPECT_EQ(set_field_name("AAAA", std::string(30, 'z').c_str(), nullptr), 1);
  EXPECT_EQ(north().number(), "123456789");
  EXPECT_EQ(north().tillage(), "No-till");
  EXPECT_EQ(north().name(), std::string(30, 'z'));
  EXPECT_EQ(north().unique_name(), std::string(30, 'z'));
  EXPECT_EQ(saves(), 3);
  EXPECT_EQ(links.currents.size(), 3u);

  links.calls.clear();
  EXPECT_EQ(set_field_name("AAAA", std::string(30, 'z').c_str(), nullptr), 1);  // the present name
  EXPECT_EQ(set_field_name("ZZZZ", "Any", nullptr), 1);                         // no such field
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(set_field_name("AAAA", "ZZ", nullptr), 1);
  EXPECT_EQ(saves(), 1);
}

TEST_F(CffFieldSettersTest, BenchmarkStripStatuses) {
  set_gps_monitor_last_position(GpsMonitorPosition{41.123456789, -93.5});
  store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_prescription_name("S/rx/Corn Pop");
  store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_fendrix_rx_id("RX1");
  struct Case {
    int32_t strip;
    int32_t status;
    int32_t result;
    std::vector<int> statuses;
    std::vector<int32_t> events;
  } const cases[] = {
      {3, 2, 0, {}, {}},         {-1, 2, 0, {}, {}},          {2, 2, 1, {0, 0, 2}, {}},    {0, 5, 0, {0, 0, 2}, {}},
      {0, -1, 0, {0, 0, 2}, {}}, {0, 3, 1, {3, 0, 2}, {110}}, {1, 4, 1, {3, 4, 2}, {109}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.strip) + " " + std::to_string(c.status));
    links.calls.clear();
    links.events.clear();
    EXPECT_EQ(set_field_check_strip_status("AAAA", c.strip, c.status), c.result);
    EXPECT_EQ(std::vector<int>(north().check_strip_status().begin(), north().check_strip_status().end()), c.statuses);
    ASSERT_EQ(links.events.size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_EQ(links.events[i].first, c.events[i]);
      EXPECT_EQ(links.events[i].second, "RX1;Corn Pop;AAAA;41.1234568;-93.5");
    }
    EXPECT_EQ(saves(), c.result);
  }
  EXPECT_EQ(north().last_modified_time(), 5);  // strips are not stamped
  EXPECT_EQ(set_field_check_strip_status("ZZZZ", 0, 3), 0);
}

TEST_F(CffFieldSettersTest, SeedingRateSettingsOfAFieldOrTheSelectedOne) {
  const std::string uuid = "AAAA";
  EXPECT_EQ(set_field_seeding_vr_mode(&uuid, pb::FieldConfig::Planter::VR_MODE_AUTOMATIC, false), 1);
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(north().planter().seeding_vr_mode(), pb::FieldConfig::Planter::VR_MODE_AUTOMATIC);
  EXPECT_GT(north().last_modified_time(), 5);
  EXPECT_EQ(set_field_seeding_vr_mode(nullptr, pb::FieldConfig::Planter::VR_MODE_MANUAL, true), 1);
  EXPECT_TRUE(north().planter().has_seeding_vr_mode());
  EXPECT_EQ(north().planter().seeding_vr_mode(), pb::FieldConfig::Planter::VR_MODE_MANUAL);
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(set_field_seeding_vr_mode(&uuid, 0, true), 0);  // not a mode
  const std::string missing = "ZZZZ";
  EXPECT_EQ(set_field_seeding_vr_mode(&missing, pb::FieldConfig::Planter::VR_MODE_MANUAL, true), 0);

  store().current = store().selected;
  links.currents.clear();
  EXPECT_EQ(set_selected_field_manual_population(32000), 1);
  EXPECT_EQ(north().planter().seeding_vr_manual_population(), 32000);
  EXPECT_TRUE(links.currents.empty());  // no GUI notice
  EXPECT_EQ(saves(), 2);
}

}  // namespace
