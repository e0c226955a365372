// The message-id name tables and the packet description.
#include "comm/framing/message_names.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

// Each table is ordered by key (a test walks them).
constexpr MessageName kIncabNames[] = {
    {0x0, "FIXME"},
    {0x1000000, "INCAB_PGN_422_RESET_INCAB"},
    {0x1000001, "INCAB_PGN_422_UPDATE_INCAB"},
    {0x2000001, "INCAB_PGN_SET_INCAB_GPS_VELOCITY"},
    {0x2000002, "INCAB_PGN_SET_INCAB_RADAR_SCALING"},
    {0x2000003, "INCAB_PGN_SEND_INCAB_DATA"},
    {0x2000004, "INCAB_PGN_SEND_POWERUP_STATUS"},
    {0x2000005, "INCAB_PGN_SET_POWERUP_STATE"},
    {0x2000006, "INCAB_PGN_SEND_CAN_STATS"},
    {0x2000007, "INCAB_PGN_SEND_EVENT_CODES"},
    {0x2000008, "INCAB_PGN_SEND_INCAB_COMMAND"},
    {0x2000009, "INCAB_PGN_SET_HEX_SHAFT_MAPPING"},
    {0x200000A, "INCAB_PGN_SEND_NOMINAL_SPACING"},
    {0x20000FE, "INCAB_PGN_SEND_SPECIAL_RSP_CODE"},
    {0x20000FF, "INCAB_PGN_GENERIC_DEBUG_MESSAGE"},
};
constexpr MessageName kTkNames[] = {
    {0x00, "FIXME"},
    {0x01, "TK: INCAB_PGN_485_PERIPH_CMD_RESET"},
    {0x02, "TK: INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE"},
    {0x12, "TK: INCAB_PGN_485_PERIPH_CMD_SEND_STATS"},
    {0x80, "INCAB_PGN_485_TK_SEND_CALC_DATA_PT1"},
    {0x81, "INCAB_PGN_485_TK_SEND_CALC_DATA_PT2"},
    {0x82, "INCAB_PGN_485_TK_SEND_RUM_DATA"},
    {0x83, "INCAB_PGN_485_TK_SEND_SPECIAL_RSP_CODE"},
    {0x84, "INCAB_PGN_485_TK_START_LIVE_SEED_DATA"},
    {0x85, "INCAB_PGN_485_TK_STOP_LIVE_SEED_DATA"},
    {0x86, "INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA"},
    {0x87, "INCAB_PGN_485_TK_GET_SNAPSHOT"},
    {0x88, "INCAB_PGN_485_TK_TAKE_SNAPSHOT"},
    {0x89, "INCAB_PGN_485_TK_TAKE_SNAPSHOT_1R"},
    {0x8A, "INCAB_PGN_485_TK_GET_NEW_SEED"},
    {0x8B, "INCAB_PGN_485_TK_GET_SYSTEM_CONFIG"},
    {0x8C, "INCAB_PGN_485_TK_SEND_RUM_FIRMWARE"},
    {0x8D, "INCAB_PGN_485_TK_LS_START"},
    {0x8E, "INCAB_PGN_485_TK_SET_RUM_VERSION"},
    {0x8F, "INCAB_PGN_485_TK_SET_AVG_WINDOW_SIZE"},
    {0x90, "INCAB_PGN_485_TK_SET_MP_THRESHOLDS"},
    {0x91, "INCAB_PGN_485_TK_SET_ACTIVE_ROWS"},
    {0x92, "INCAB_PGN_485_TK_SET_POPU_SET_POINT"},
    {0x93, "INCAB_PGN_485_TK_SET_OTHER_POPU_SET_POINT"},
    {0x94, "INCAB_PGN_485_TK_SET_KV_LOW_THRESHOLD"},
    {0x95, "INCAB_PGN_485_TK_SEND_ROW_TRANSITIONS"},
    {0x96, "INCAB_PGN_485_TK_SET_ROW_ON_DELAY"},
    {0x97, "INCAB_PGN_485_TK_SET_ROW_OFF_DELAY"},
    {0x98, "INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS"},
    {0x99, "INCAB_PGN_485_TK_STOP_REPORT_SEED_TRANSITIONS"},
    {0x9A, "INCAB_PGN_485_TK_SEND_REPORT_SEED_TRANSITIONS"},
    {0x9B, "INCAB_PGN_485_TK_SEND_SNAPSHOT_A"},
    {0x9C, "INCAB_PGN_485_TK_SEND_SNAPSHOT_B"},
    {0x9D, "INCAB_PGN_485_TK_SEND_GM_FIRMWARE"},
    {0x9E, "INCAB_PGN_485_TK_LS_STOP"},
    {0x9F, "INCAB_PGN_485_TK_LS_SEND_DATA"},
    {0xA0, "INCAB_PGN_485_TK_SEND_GET_CALC_TIME_BEACON"},
    {0xA1, "INCAB_PGN_485_TK_SEND_CALC_DATA_2"},
    {0xA7, "INCAB_PGN_485_TK_GET_NEW_SEED_2"},
    {0xA8, "INCAB_PGN_485_TK_GET_NEW_SEED_3"},
    {0xA9, "INCAB_PGN_485_TK_CALC_AND_RUM_DONE"},
    {0xAA, "INCAB_PGN_485_TK_SEND_CALC_DATA_2B"},
};
constexpr MessageName kNbmNames[] = {
    {0x00, "FIXME"},
    {0x01, "NBM: INCAB_PGN_485_PERIPH_CMD_RESET"},
    {0x02, "NBM: INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE"},
    {0x12, "NBM: INCAB_PGN_485_PERIPH_CMD_SEND_STATS"},
    {0x80, "INCAB_PGN_485_NBM_SET_PLANTER_SETUP"},
    {0x81, "INCAB_PGN_485_NBM_SEND_CTRL_DATA_1"},
    {0x82, "INCAB_PGN_485_NBM_SEND_CTRL_DATA_2"},
    {0x83, "INCAB_PGN_485_NBM_TEST_COMMAND"},
    {0x84, "INCAB_PGN_485_NBM_GET_LOG_DATA"},
    {0x85, "INCAB_PGN_485_NBM_SET_SERIAL_NUMBER"},
    {0x86, "INCAB_PGN_485_NBM_GET_SERIAL_NUMBER"},
    {0x87, "INCAB_PGN_485_NBM_SEND_CLEAR_TIMER"},
    {0x88, "INCAB_PGN_485_NBM_SEND_SPECIAL_RESP"},
};
constexpr MessageName kCanNames[] = {
    {0x00, "INCAB_PGN_CAN_RESET_PERIPHERAL"},
    {0x01, "INCAB_PGN_CAN_UPDATE_PERIPHERAL"},
    {0x02, "INCAB_PGN_CAN_PERIPHERAL_VERSION"},
    {0x03, "INCAB_PGN_CAN_UPDATE_FEEDBACK"},
    {0x04, "INCAB_PGN_CAN_JUMP_TO_FIRMWARE"},
    {0x10, "INCAB_PGN_CAN_LNM_SET_SWATH_DATA"},
    {0x11, "INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA"},
    {0x12, "INCAB_PGN_CAN_LNM_SET_EEPROM"},
    {0x13, "INCAB_PGN_CAN_LNM_GET_EEPROM"},
    {0x14, "INCAB_PGN_CAN_LNM_SEND_EEPROM"},
    {0x15, "INCAB_PGN_CAN_LNM_DU_HEARTBEAT"},
    {0x16, "INCAB_PGN_CAN_LNM_SEND_EEPROM_ECHO"},
    {0x17, "INCAB_PGN_CAN_LNM_DU_TNOMINAL"},
    {0x32, "PGN_SRM_DU_wPrismData"},
    {0x41, "PGN_SRM_DU_TessikFirmerReflectanceNormalized"},
    {0x43, "PGN_SRM_DU_TessikFirmerVolts"},
    {0x44, "PGN_SRM_DU_TessikFirmerReflectanceRaw"},
    {0x45, "PGN_SRM_DU_RetrovelStatus"},
    {0x46, "PGN_SRM_DU_RetrovelDiagnostic"},
    {0x47, "PGN_DU_SRM_RetrovelCalibration"},
    {0x76, "PGN_SRM_DU_kDoseHDDiagnostics"},
    {0x77, "PGN_SRM_DU_kDoseDiagnostics2"},
    {0x81, "PGN_DU_SRM_MotorCommand"},
    {0x83, "PGN_FRM_CPM_ADF_WingStatus"},
    {0x84, "PGN_OCB_CPM_SwitchStates"},
    {0x85, "PGN_CPM_DU_WMWheelWeightsStatus"},
    {0x86, "PGN_CPM_DU_WMAppliedForceStatus"},
    {0x87, "PGN_FRM_DU_ResetOccured"},
    {0x88, "PGN_DU_CPM_WMConfigState"},
    {0x89, "PGN_DU_CPM_WMAppliedForce"},
    {0x8A, "PGN_DU_CPM_WMCylConfig"},
    {0x8B, "PGN_FM_CPM_WMStatus"},
    {0x8C, "PGN_FRM_DU_PortStatus"},
    {0x8D, "PGN_DU_CPM_VacCCS_Config"},
    {0x8E, "PGN_CPM_DU_VacCCS_Status"},
    {0x92, "PGN_SRM_DU_RaveltStatus"},
    {0x93, "PGN_SRM_DU_UnexpectedReset"},
    {0x94, "PGN_DU_CPM_WMLoadPinCalOffsets"},
    {0x95, "PGN_DU_CPM_WMLoadPinCalGains"},
    {0x96, "PGN_DU_CPM_WMMechConfig"},
    {0x97, "PGN_DU_SRM_LiquidPartialOverride"},
    {0x98, "PGN_SRM_DU_kDoseStatus"},
    {0x99, "PGN_DU_SRM_kDoseConfig"},
    {0x9A, "PGN_SRM_DU_kDoseDiagnostics"},
    {0x9B, "PGN_SRM_DU_LiquidDetection"},
    {0x9C, "PGN_SRM_DU_kDoseEvents"},
    {0x9D, "PGN_SRM_DU_LiquidPerformance"},
    {0x9E, "PGN_SRM_DU_InsecticideStatus"},
    {0x9F, "PGN_SRM_DU_kDoseHDStatus"},
    {0xA0, "PGN_SRM_DU_kRotorDetection"},
    {0xA1, "PGN_SRM_DU_SeedSensorDetection"},
    {0xA3, "PGN_SRM_DU_SRI"},
    {0xA4, "PGN_SRM_DU_LiveSeedNormal"},
    {0xA5, "PGN_FRM_DU_Events"},
    {0xA6, "PGN_DU_FRM_SetRows"},
    {0xA7, "PGN_SRM_DU_kRotorStatus"},
    {0xA8, "PGN_DU_CPM_SetConfig"},
    {0xA9, "PGN_DU_SRM_kRotorConfig"},
    {0xAA, "PGN_DU_SRM_GeneralConfig"},
    {0xAB, "PGN_DU_SRM_SeedSensorConfig"},
    {0xAC, "PGN_SRM_DU_kRotorDiagnostics"},
    {0xAD, "PGN_DU_SRM_RaveltConfig"},
    {0xAE, "PGN_CPM_DU_PCS_Status"},
    {0xAF, "PGN_DU_SRM_KvPortConfig"},
    {0xB0, "PGN_SRM_DU_RaveltDiagnostics"},
    {0xB2, "PGN_DU_SRM_LiveSeedControl"},
    {0xB3, "PGN_DU_SRM_LocalBusReset"},
    {0xB4, "PGN_DU_SRM_FirmwareVersions"},
    {0xB5, "PGN_SRM_DU_RequestFirmware"},
    {0xB6, "PGN_DU_SRM_LocalBusErase"},
    {0xB7, "PGN_SRM_DU_LocalBusResponse"},
    {0xB8, "PGN_DU_SRM_LocalBusProgram"},
    {0xB9, "PGN_DU_SRM_LocalBusStop"},
    {0xBE, "PGN_DU_DeviceReset"},
    {0xC0, "PGN_SRM_DU_KalvornDetection"},
    {0xC2, "PGN_SRM_DU_EventStatus"},
    {0xC3, "PGN_DU_CPM_ExecuteCommand"},
    {0xC4, "PGN_SRM_DU_KvVoltageCurrentTestResponse"},
    {0xC5, "PGN_SRM_DU_KvAirPurgeTestResponse"},
    {0xC6, "PGN_DU_CPM_AuxConfig"},
    {0xC7, "PGN_SRM_DU_kRotorEvents"},
    {0xC8, "PGN_SRM_DU_RaveltEvents"},
    {0xC9, "PGN_DU_SRM_RaveltSensorConfig"},
    {0xCA, "PGN_SRM_DU_kRotorPerformance"},
    {0xCB, "PGN_SRM_DU_KvAppliedForceTestResponse"},
    {0xCC, "PGN_SRM_DU_KvAdvAppliedForceTestResponse"},
    {0xCD, "PGN_SRM_DU_HighSpeedData"},
    {0xD2, "PGN_SRM_DU_GyroOffset"},
    {0xD3, "PGN_SRM_DU_SDRM_Status"},
    {0xD5, "PGN_SRM_DU_HighSpeedAuxData"},
    {0xD6, "PGN_SRM_DU_TessikFirmerData"},
    {0xD7, "PGN_DU_SRM_TessikFirmerCalibration"},
    {0xD8, "PGN_SRM_DU_FlowReducerStatus"},
    {0xD9, "SRM_DU_DeviceSerialNumber"},
    {0xDB, "PGN_SRM_DU_BlowerControlStatus"},
    {0xE0, "PGN_BL_DU_Identify"},
    {0xE1, "PGN_DU_BL_Erase"},
    {0xE2, "PGN_DU_BL_Program"},
    {0xE3, "PGN_DU_BL_Stop"},
    {0xE4, "PGN_BL_DU_Response"},
    {0xE5, "PGN_DU_BL_Boot"},
    {0xE8, "PGN_BL_DU_SRMDaisyStatus"},
    {0xE9, "PGN_DU_BL_SRMSetAddress"},
    {0xEA, "PGN_DU_SRM_HighSpeedData"},
    {0xEE, "PGN_J1939_ADDRESS_CLAIMED"},
    {0x1A9, "PGN_DU_SRM_LiquidOverride"},
    {0x1C0, "PGN_DU_DUG_GPS_VELOCITY"},
    {0x1C1, "PGN_DU_DUG_RADAR_SCALING"},
    {0x1C2, "PGN_DUG_DU_DUG_DATA"},
    {0x1C3, "PGN_DUG_DU_CAN_STATS"},
    {0x1C4, "PGN_DUG_DU_EVENT_CODES"},
    {0x1C5, "PGN_DU_DUG_DUG_COMMAND"},
    {0x1C6, "PGN_DU_DUG_HEX_SHAFT_MAPPING"},
    {0x1C8, "PGN_DUG_DU_Enable_Wifi"},
    {0x1C9, "PGN_DU_DUG_Test_Packet"},
    {0x1D0, "PGN_UCM_SRM_CNHStatus"},
    {0x1D1, "PGN_ECHO_TEST"},
    {0x1D2, "PGN_DUG_DU_BINARY_LINES"},
    {0x1D3, "PGN_DU_DUG_BACKLIGHT_CONTROL"},
    {0x1D4, "PGN_DUG_DU_CLM_STATS"},
    {0x1D5, "PGN_DU_DUG_TIME_BEACON"},
    {0x1D7, "PGN_DUG_DU_VERSION"},
    {0x1D8, "PGN_DUG_DU_STATUS"},
    {0xF200, "PGN_CPM_TrueSpeed"},
    {0xF201, "PGN_CPM_Accels"},
    {0xF202, "PGN_CPM_TimeBeacon"},
    {0xF203, "PGN_DU_Heartbeat"},
    {0xF204, "PGN_SRM_PlanterHeight"},
    {0xF205, "PGN_DU_KvSetup"},
    {0xF206, "PGN_DU_PlanterSwitchStatus"},
    {0xF207, "PGN_DU_ResetAllControllers"},
    {0xF20B, "PGN_FRM_ADFPressCmdStatus"},
    {0xF20C, "PGN_FRM_ADFSolDCCmd"},
    {0xF20D, "PGN_DU_FRM_CanTestConfig"},
    {0xF20E, "PGN_FRM_DU_CanTestPacket"},
    {0xF2A0, "PGN_SRM_KvMonitor"},
    {0xF2A1, "PGN_SRM_KvMonitor2"},
    {0xF2A2, "PGN_CPM_KvLiftCommands"},
    {0xF2A3, "PGN_SRM_KvEventStatus"},
    {0xF2A4, "PGN_SRM_Status"},
    {0xF2A5, "PGN_DU_RequestDaisyStatus"},
    {0xF2A6, "PGN_SRM_AuxStatus"},
    {0xF2A7, "PGN_DU_Gps"},
    {0xF2A8, "PGN_SRM_AuxData"},
    {0xF2AA, "PGN_DU_TxStressTest"},
    {0xF2AD, "PGN_DU_KvConfig"},
    {0xF2AE, "PGN_DU_LNMPlanterHeight"},
    {0xF2AF, "PGN_CPM_Status"},
    {0xF2B0, "PGN_DU_PlanterHeightConfig"},
    {0xF2B1, "PGN_DU_LoadSpeed"},
    {0xF2B2, "PGN_DU_SRM_KvVoltageCurrentTest"},
    {0xF2B3, "PGN_DU_SRM_KvAirPurgeTest"},
    {0xF2B4, "PGN_DU_SRM_KvAppliedForceTest"},
    {0xF2B5, "PGN_DU_SRM_KvAdvAppliedForceTest"},
    {0xF2B8, "PGN_DU_SRM_GyroConfig"},
    {0xF2B9, "PGN_SRM_SeedData"},
    {0x1F000, "INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA"},
    {0x1F001, "INCAB_PGN_CAN_LNM_SEND_SWATH_DATA"},
    {0x1F002, "INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA"},
    {0x1F004, "INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA"},
    {0x1F005, "INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA"},
    {0x1F007, "INCAB_PGN_CAN_LNM_SEND_TO_SECONDARY_LNM_DATA"},
    {0x1F008, "INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY"},
    {0x1F009, "INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM"},
    {0x1F00A, "INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA1"},
    {0x1F00B, "INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA2"},
    {0x1FA00, "INCAB_PGN_CAN_LNM_SEND_ACCEL_AND_GYRO"},
};

std::string_view find_name(std::span<const MessageName> table, uint32_t key) {
  const auto found =
      std::lower_bound(table.begin(), table.end(), key, [](const MessageName& entry, uint32_t k) { return entry.key < k; });
  if (found == table.end() || found->key != key) return {};
  return found->name;
}

// The name of the group a J1939 request asks for, from its first three data bytes.
std::string_view requested_name(std::span<const uint8_t> packet) {
  const std::optional<uint32_t> key = requested_number(incab_data(packet));
  if (!key) return {};
  return find_name(kCanNames, *key);
}

}  // namespace

MessageKey message_key(uint32_t id, bool omap) {
  const int group = incab_group(id);
  if (omap || group == kIdGroupCan) return {can_key(id), NameTable::kCan};
  if (group == kIdGroupGateway) return {id & 0x0FFFFFFFu, NameTable::kIncab};
  if (group == kIdGroupRs485 && incab_sub(id) == 0) return {static_cast<uint32_t>(incab_pgn(id)), NameTable::kTessikConnector};
  if (group == kIdGroupRs485 && incab_sub(id) == 1) return {static_cast<uint32_t>(incab_pgn(id)), NameTable::kNimbrel};
  return {id, NameTable::kNone};
}

std::span<const MessageName> name_table(NameTable table) {
  switch (table) {
    case NameTable::kIncab: return kIncabNames;
    case NameTable::kTessikConnector: return kTkNames;
    case NameTable::kNimbrel: return kNbmNames;
    case NameTable::kCan: return kCanNames;
    case NameTable::kNone: break;
  }
  return {};
}

std::string_view message_name(MessageKey key) { return find_name(name_table(key.table), key.value); }

PacketDescription describe_packet_id(std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  const MessageKey key = message_key(id, opt::omap != 0);
  const std::string name(message_name(key));
  std::string second;
  if (key.table == NameTable::kCan && key.value == kJ1939RequestFormat) second = requested_name(packet);
  PacketDescription description{{}, key};
  string_printf(&description.text, "message_type = 0x%08x, %s %s", id, name.c_str(), second.c_str());
  return description;
}

}  // namespace Comm
