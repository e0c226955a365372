// The Tessik Connector command family (COMM_IN_SUB_TK): the sub-command
// numbers, the start-up record that carries the row map, and the command
// classes with their payloads. Sub-commands 10 and 13 are declared with the
// other command classes in comm_in_packets.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

enum CommInTkSub : int32_t {
  COMM_IN_TK_START_LIVE_SEED_DATA = 0,
  COMM_IN_TK_STOP_LIVE_SEED_DATA = 1,
  COMM_IN_TK_SNAPSHOT = 2,
  COMM_IN_TK_SNAPSHOT_1R = 3,
  COMM_IN_TK_STARTUP = 4,
  COMM_IN_TK_RESET = 5,
  COMM_IN_TK_SET_MP_THRESHOLDS = 6,
  COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD = 7,
  COMM_IN_TK_SEND_READY = 8,
  COMM_IN_TK_SET_POPULATION_SET_POINTS = 9,
  COMM_IN_TK_DOWNFORCE_CONFIG = 10,
  COMM_IN_TK_START_REPORT_SEED_TRANSITIONS = 11,
  COMM_IN_TK_STOP_REPORT_SEED_TRANSITIONS = 12,
  COMM_IN_TK_ADVANCED_CONFIG = 13,
  COMM_IN_TK_VIRTUAL_INCAB_STATUS = 14,
  COMM_IN_TK_DEMO_CONTROL = 15,
  COMM_IN_TK_DOWNFORCE_CONTROL = 16,
};

inline constexpr int kTkStartupRows = 54;
inline constexpr int kTkHexShafts = 4;
// The row-map key that gives the map row by row in channel_codes.
inline constexpr int32_t kTkExplicitRowMapKey = 10;
inline constexpr int kTkDataSetNameSize = 10;

// What the planter configuration tells the connectors: averaging window,
// row map, active rows and hex shafts.
struct TkStartupRecord {
  int32_t averaging_window;
  int32_t row_map_key;
  int32_t row_count;
  uint8_t row_active[kTkStartupRows];
  // With the explicit key: connector x 16 + channel per planter row.
  int8_t channel_codes[kTkStartupRows];
  uint8_t hex_shaft[kTkStartupRows];
  uint8_t shaft_drive[kTkHexShafts];
  // The simulation data set of the legacy demo; need not end in a zero.
  char data_set_name[kTkDataSetNameSize];
};
static_assert(offsetof(TkStartupRecord, row_map_key) == 4);
static_assert(offsetof(TkStartupRecord, row_count) == 8);
static_assert(offsetof(TkStartupRecord, row_active) == 12);
static_assert(offsetof(TkStartupRecord, channel_codes) == 66);
static_assert(offsetof(TkStartupRecord, hex_shaft) == 120);
static_assert(offsetof(TkStartupRecord, shaft_drive) == 174);
static_assert(offsetof(TkStartupRecord, data_set_name) == 178);
static_assert(sizeof(TkStartupRecord) == 188);

// Live seed of one planter row, tagged with a sequence number.
class comm_in_tk_start_live_seed_data_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_start_live_seed_data_cmd(int32_t row, int32_t sequence_number)
      : comm_in_tk_cmd(COMM_IN_TK_START_LIVE_SEED_DATA), planter_row(row), sequence(sequence_number) {}
  int32_t planter_row;
  int32_t sequence;
};

class comm_in_tk_stop_live_seed_data_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_stop_live_seed_data_cmd() : comm_in_tk_cmd(COMM_IN_TK_STOP_LIVE_SEED_DATA) {}
};

// A snapshot of a section's sensor traces, length samples per row.
class comm_in_tk_snapshot_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_snapshot_cmd(int32_t snapshot_section, int32_t snapshot_length)
      : comm_in_tk_cmd(COMM_IN_TK_SNAPSHOT), section(snapshot_section), length(snapshot_length) {}
  int32_t section;
  int32_t length;
};

class comm_in_tk_startup_cmd : public comm_in_tk_cmd {
 public:
  explicit comm_in_tk_startup_cmd(const TkStartupRecord& startup) : comm_in_tk_cmd(COMM_IN_TK_STARTUP), record(startup) {}
  TkStartupRecord record;
};

// A new row map; full_reset also resets the Nimbrel module simulation.
class comm_in_tk_reset_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_reset_cmd(int32_t full, const TkStartupRecord& startup)
      : comm_in_tk_cmd(COMM_IN_TK_RESET), full_reset(full), record(startup) {}
  int32_t full_reset;
  TkStartupRecord record;
};

// Three thresholds; the low byte of each is sent.
class comm_in_tk_set_mp_thresholds_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_set_mp_thresholds_cmd(int32_t first, int32_t second, int32_t third)
      : comm_in_tk_cmd(COMM_IN_TK_SET_MP_THRESHOLDS), thresholds{first, second, third} {}
  int32_t thresholds[3];
};

// A row's down-force low threshold; the low 16 bits are sent.
class comm_in_tk_set_down_force_low_threshold_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_set_down_force_low_threshold_cmd(int32_t row, int32_t value)
      : comm_in_tk_cmd(COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD), planter_row(row), threshold(value) {}
  int32_t planter_row;
  int32_t threshold;
};

// The primary and three other population set points, each with the rows
// that belong to it (1 = member).
class comm_in_tk_set_population_set_points_cmd : public comm_in_tk_cmd {
 public:
  comm_in_tk_set_population_set_points_cmd() : comm_in_tk_cmd(COMM_IN_TK_SET_POPULATION_SET_POINTS) {}
  double set_points[4] = {};
  uint8_t rows[4][kTkStartupRows] = {};
};

class comm_in_tk_start_report_seed_transitions : public comm_in_tk_cmd {
 public:
  comm_in_tk_start_report_seed_transitions() : comm_in_tk_cmd(COMM_IN_TK_START_REPORT_SEED_TRANSITIONS) {}
};

class comm_in_tk_stop_report_seed_transitions : public comm_in_tk_cmd {
 public:
  comm_in_tk_stop_report_seed_transitions() : comm_in_tk_cmd(COMM_IN_TK_STOP_REPORT_SEED_TRANSITIONS) {}
};

// The virtual in-cab switch byte.
class comm_in_tk_virtual_incab_status : public comm_in_tk_cmd {
 public:
  explicit comm_in_tk_virtual_incab_status(uint8_t switch_state)
      : comm_in_tk_cmd(COMM_IN_TK_VIRTUAL_INCAB_STATUS), status(switch_state) {}
  uint8_t status;
};

class comm_in_tk_demo_control : public comm_in_tk_cmd {
 public:
  explicit comm_in_tk_demo_control(int32_t on) : comm_in_tk_cmd(COMM_IN_TK_DEMO_CONTROL), flag(on) {}
  int32_t flag;
};

// Per row: bit 0 load sensor disabled by the user, bit 1 load sensor
// ignored, bit 2 net applied force invalid.
class comm_in_tk_downforce_control : public comm_in_tk_cmd {
 public:
  comm_in_tk_downforce_control() : comm_in_tk_cmd(COMM_IN_TK_DOWNFORCE_CONTROL) {}
  uint8_t row_flags[kTkStartupRows] = {};
};

}  // namespace ThreadComm
