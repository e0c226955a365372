// The definition lookup: which codes have rows, and a walk over every event
// code checking each row against the enumerations of its system.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "SystemLog.pb.h"
#include "syslog/event_definition.h"

using namespace veltrin::protobuf;

namespace {

// The validity test of the component enumeration of a system.
bool component_valid(int32_t system, int32_t component) {
  switch (system) {
    case SystemLog_SystemID_SYSTEM_ID_ENTIRE_SYSTEM: return SystemLog_EntireSystemComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_DISPLAY_UNIT: return SystemLog_DisplayUnitComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_GPS: return SystemLog_GPSComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_TESSIK_CONNECTOR: return SystemLog_TessikConnectorComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_ROW_UNIT_MODULE: return SystemLog_RowUnitModuleComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_NIMBREL: return SystemLog_NimbrelComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_CALVEX_ULTRA: return SystemLog_CalvexUltraComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_LINTREL: return SystemLog_LintrelComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_INCAB: return SystemLog_InCabComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_SRM: return SystemLog_SrmComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_KROTOR: return SystemLog_kRotorComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_VELLOX: return SystemLog_VelloxComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_KDOSE: return SystemLog_kDoseComponentID_IsValid(component);
    default: return false;
  }
}

}  // namespace

TEST(EventDefinitionTest, CodesWithoutRows) {
  const int32_t none[] = {0, -1, -1000, 13, 115, 205, 315, 419, 590, 601, 795, 809, 938, 981, 1048, 1100, 1254,
                          1267, 1374, 50, 108, 950, 1082, 1099, 1150, 1364, 1367, 2000};
  for (int32_t code : none) EXPECT_FALSE(syslog_lookup_event(code, nullptr)) << code;
}

TEST(EventDefinitionTest, RowsOfNote) {
  struct Case {
    int32_t code;
    int32_t system;
    int32_t component;
    bool lasting;
  };
  const Case cases[] = {{1, 0, 0, false},    {5, 0, 0, true},      {6, 0, 0, false},   {980, 0, 0, false},
                        {1003, 9, 10, true}, {1074, 9, 10, false}, {1032, 10, 1, true}, {1303, 13, 0, false},
                        {1368, 13, 1, false}, {589, 5, 16, false},  {507, 5, 2, true},   {1081, 10, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SyslogEventDefinition definition;
    ASSERT_TRUE(syslog_lookup_event(c.code, &definition));
    EXPECT_EQ(definition.code, c.code);
    EXPECT_EQ(definition.system_id, c.system);
    EXPECT_EQ(definition.component_id, c.component);
    EXPECT_EQ(definition.lasting, c.lasting);
  }
}

TEST(EventDefinitionTest, EveryRowIsAnEventCodeOfAKnownSystemAndComponent) {
  const google::protobuf::EnumDescriptor* codes = SystemLog_EventCode_descriptor();
  int rows = 0;
  for (int32_t code = -5; code < 1500; ++code) {
    SyslogEventDefinition definition;
    if (!syslog_lookup_event(code, &definition)) continue;
    ++rows;
    SCOPED_TRACE(code);
    EXPECT_NE(codes->FindValueByNumber(code), nullptr);
    EXPECT_TRUE(SystemLog_SystemID_IsValid(definition.system_id));
    EXPECT_NE(definition.system_id, SystemLog_SystemID_SYSTEM_ID_CULTORA);
    EXPECT_TRUE(component_valid(definition.system_id, definition.component_id));
  }
  EXPECT_EQ(rows, 508);
}
