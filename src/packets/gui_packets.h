// Packets of the GUI data inbox. Those that carry configuration data are in
// gui_config_packets.h; release every packet with release_gui_packet there.
#pragma once

#include <cstddef>
#include <cstdint>

enum GuiDataInType : int32_t {
  GUI_DATA_IN_CONFIG = 1,
  GUI_DATA_IN_DISPLAY_CONFIG = 2,
  GUI_DATA_IN_CLIENT_FARM_FIELD = 3,
  GUI_DATA_IN_SYSTEM_INFO = 4,
  GUI_DATA_IN_SINGULATION = 6,
  GUI_DATA_IN_SPACING = 7,
  GUI_DATA_IN_ACTIVE_ROWS = 9,
  GUI_DATA_IN_RIDE_QUALITY = 10,
  GUI_DATA_IN_VACUUM = 13,
  GUI_DATA_IN_YIELD_LOSS = 14,
  GUI_DATA_IN_LINTREL = 19,
  GUI_DATA_IN_PLANTER_LOCATION = 26,  // gui_location_packet.h
  GUI_DATA_IN_RADAR_CALIBRATION = 27,
  GUI_DATA_IN_FIELD_MAP_REPLAY = 39,
  GUI_DATA_IN_MODULE_DIAGNOSTICS = 49,
  GUI_DATA_IN_RAW_GPS_TEXT = 59,  // gui_status_packets.h
  GUI_DATA_IN_CPM_WHEEL_WEIGHT = 60,
  GUI_DATA_IN_CPM_VACUUM_CONTROL = 61,
  GUI_DATA_IN_LIFT_STATE = 62,
  GUI_DATA_IN_SYSLOG_ACTIVE_EVENTS = 64,
  GUI_DATA_IN_SYSLOG_PAGE = 65,  // syslog/syslog_page_packet.h: release_syslog_page_packet
  GUI_DATA_IN_ACTIVE_PERIPH_CONFIG = 66,
  GUI_DATA_IN_MODULES_RESET = 67,
  GUI_DATA_IN_SRM_PERIPH_TABLE = 68,
  GUI_DATA_IN_VELLOX = 69,
  GUI_DATA_IN_DETAILED_LOG_STATE = 70,
  GUI_DATA_IN_POPUP = 71,  // gui_popup.h
  GUI_DATA_IN_SRM_STATUS = 76,
  GUI_DATA_IN_GYRO_OFFSET = 84,
  GUI_DATA_IN_FIELD_SELECTION_PROMPT = 85,
  GUI_DATA_IN_JUMP_TO_WINDOW = 86,  // gui_jump_packet.h
  GUI_DATA_IN_SCHEDULE_SCREENSHOTS = 87,
  GUI_DATA_IN_TESSIKFIRMER = 93,
  GUI_DATA_IN_FLOW_REDUCER_STATUS = 94,
  GUI_DATA_IN_BLOWER_STATUS = 97,
  GUI_DATA_IN_WPRISM = 98,
};

// GUI_DATA_IN_SYSLOG_ACTIVE_EVENTS: 1 when some system event is active, 0
// when none is any more.
struct GuiSyslogActiveEventsPacket {
  int32_t type;
  int32_t active;
};

// GUI_DATA_IN_SRM_PERIPH_TABLE: a copy of the SRM peripheral table, 55
// entries of 64 bits (config/srm_periph_table.h).
struct GuiSrmPeriphTablePacket {
  int32_t type;
  uint64_t table[55];
};

// GUI_DATA_IN_DETAILED_LOG_STATE: 1 when the detailed system log was
// switched on, 0 when it was closed.
struct GuiDetailedLogStatePacket {
  int32_t type;
  int32_t on;
};

// GUI_DATA_IN_SCHEDULE_SCREENSHOTS: take the diagnostic screenshots this long
// from now, unless they are due earlier already.
struct GuiScheduleScreenshotsPacket {
  int32_t type;
  int64_t delay_us;
};

// GUI_DATA_IN_RADAR_CALIBRATION: the radar calibration's state (RadarCalState),
// the distance of the run, the result and the latest speed.
struct GuiRadarCalibrationPacket {
  int32_t type;
  int32_t state;
  float total_distance_ft;
  float pulses_per_ft;
  float speed_mph;
};
static_assert(offsetof(GuiRadarCalibrationPacket, total_distance_ft) == 8);
static_assert(sizeof(GuiRadarCalibrationPacket) == 20);
