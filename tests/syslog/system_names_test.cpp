// The display names of systems and components: the bounds of the ids, the
// names the CSV export writes, and the tables against the enumerations.
#include "syslog/system_names.h"

#include <gtest/gtest.h>

#include <string>

#include "SystemLog.pb.h"

namespace {

using veltrin::protobuf::SystemLog;

// An id without a name gives an empty string, not a null pointer. Id 9999 stands apart from the
// run that ends at 13, so 14, 9998 and 10000 check that the gap between them and the far side are
// not taken for systems.
TEST(SyslogSystemNameTest, NamesOnlyTheKnownSystems) {
  struct Case {
    int32_t system_id;
    const char* name;
  };
  const Case cases[] = {
      {0, ""},   {1, "Display Unit"}, {3, "Tessik Connector"}, {8, "CCM"}, {11, "Cultora"}, {13, "kDose"},
      {9999, "Event"}, {14, ""}, {-1, ""}, {9998, ""}, {10000, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(syslog_system_name(c.system_id), c.name) << c.system_id;
}

TEST(SyslogComponentNameTest, NamesTheComponentsOfEachSystemWithinItsBounds) {
  struct Case {
    int32_t system_id;
    int32_t component_id;
    const char* name;
  };
  // Several rows sit on both sides of a system's last component, such as 5/16 with a name and 5/17
  // without. Systems 11 and 9999 have names of their own but none for the components tried here.
  const Case cases[] = {
      {5, 16, "Lift Switch"},    {5, 17, ""},           {5, 15, "Water Separator"}, {9, 7, "Seed Sendor"},
      {9, 4, "Load Pin"},        {9, 11, ""},           {12, 3, "Ravelt Encoder"},  {12, 4, ""},
      {1, 1, "Fendrix"},         {4, 2, "Load Pin"},    {7, 2, "12V Aux Power Supply"}, {7, 11, "Liquid Motor"},
      {7, 12, ""},               {8, 2, "Radar/GPS Power"}, {10, 4, "Gyro"},      {13, 1, "kDose Module"},
      {13, 2, ""},               {2, 1, ""},            {11, 0, ""},                {11, 1, ""},
      {9999, 0, ""},             {9999, 1, ""},         {14, 0, ""},                {-1, 0, ""},
      {10000, 1, ""},            {5, -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(syslog_component_name(c.system_id, c.component_id), c.name) << c.system_id << "/" << c.component_id;
  }
}

// Compares the name tables with the protobuf enumerations through reflection, so a component added
// to an enumeration without a name fails here.
TEST(SyslogComponentNameTest, EverySystemNamesEachValueOfItsEnumerationAndNoMore) {
  struct Case {
    int32_t system_id;
    const char* enumeration;
  };
  const Case cases[] = {
      {0, "EntireSystemComponentID"}, {1, "DisplayUnitComponentID"}, {2, "GPSComponentID"},
      {3, "TessikConnectorComponentID"}, {4, "RowUnitModuleComponentID"}, {5, "NimbrelComponentID"},
      {6, "CalvexUltraComponentID"}, {7, "LintrelComponentID"}, {8, "InCabComponentID"}, {9, "SrmComponentID"},
      {10, "kRotorComponentID"}, {12, "VelloxComponentID"}, {13, "kDoseComponentID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enumeration);
    const google::protobuf::EnumDescriptor* type = SystemLog::descriptor()->FindEnumTypeByName(c.enumeration);
    // The lookup gives null when SystemLog has no nested enumeration of that name; stopping here
    // keeps the loop below from using a null descriptor.
    ASSERT_NE(type, nullptr);
    // Starting at 0 lets an enumeration with no higher value skip the id loop; id 1 must then be
    // empty. For system 5 the highest is 16, so 1 to 16 need names and 17 must have none.
    int32_t highest = 0;
    for (int v = 0; v < type->value_count(); ++v) highest = std::max(highest, type->value(v)->number());
    EXPECT_STREQ(syslog_component_name(c.system_id, 0), "");
    for (int32_t id = 1; id <= highest; ++id) {
      // Ids have to run from 1 to the highest without a gap, since each one in between is expected
      // to have a name.
      EXPECT_NE(type->FindValueByNumber(id), nullptr) << id;
      const std::string name = syslog_component_name(c.system_id, id);
      EXPECT_FALSE(name.empty()) << id;
      // "Unknown" is what syslog_name_in returns for an id without a row, so a missing row would
      // pass the check for an empty name.
      EXPECT_NE(name, "Unknown") << id;
    }
    EXPECT_STREQ(syslog_component_name(c.system_id, highest + 1), "");
  }
}

TEST(SyslogNameInTest, AnIdTheTableLacksIsUnknownAndAnAbsentTextIsEmpty) {
  // Row 1 has a null text, which must read as empty. Id 2 is a gap between rows and id 4 lies past
  // the end; both must give "Unknown".
  const SyslogName table[] = {{0, {0, "", nullptr}}, {1, {0, nullptr, nullptr}}, {3, {0, "Three", nullptr}}};
  EXPECT_STREQ(syslog_name_in(table, 0), "");
  EXPECT_STREQ(syslog_name_in(table, 1), "");
  EXPECT_STREQ(syslog_name_in(table, 2), "Unknown");
  EXPECT_STREQ(syslog_name_in(table, 3), "Three");
  EXPECT_STREQ(syslog_name_in(table, 4), "Unknown");
}

}  // namespace
