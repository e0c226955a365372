// The peripheral statistics record that the buses fill once a second: up to
// 556 five-byte basic records and up to seven 25-byte RS-485 records (a
// basic record followed by five 32-bit counters), with the bit layouts of
// the records and the names the log prints.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

enum PeriphType : int {
  PERIPH_TYPE_TK = 0,
  PERIPH_TYPE_NBM,
  PERIPH_TYPE_LS,
  PERIPH_TYPE_LNM1,
  PERIPH_TYPE_LNM2,
  PERIPH_TYPE_LNM3,
  PERIPH_TYPE_LNM4,
  PERIPH_TYPE_SWATHVR,
  PERIPH_TYPE_CXULTRA,
  PERIPH_TYPE_INCAB,
  PERIPH_TYPE_CPM,
  PERIPH_TYPE_SRM,
  PERIPH_TYPE_KROTOR,
  PERIPH_TYPE_INSECTICIDE,
  PERIPH_TYPE_VELLOX,
  PERIPH_TYPE_IC2,
  PERIPH_TYPE_SDRM,
  PERIPH_TYPE_KDOSE,
  PERIPH_TYPE_WPRISM,
  PERIPH_TYPE_TESSIK_FIRMER,
  PERIPH_TYPE_RETROVEL,
  PERIPH_TYPE_COUNT
};

enum PeriphStatsState : int {
  PERIPH_STATS_STATE_OFF = 0,
  PERIPH_STATS_STATE_ERROR,
  PERIPH_STATS_STATE_RAM_TEST_FAILED,
  PERIPH_STATS_STATE_RESET,
  PERIPH_STATS_STATE_DETECTED,
  PERIPH_STATS_STATE_UPDATE,
  PERIPH_STATS_STATE_CHILD_UPDATE,
  PERIPH_STATS_STATE_RUNNING,
  PERIPH_STATS_STATE_COUNT
};

// "PERIPH_TYPE_TK" ...; "<Bad>" outside 0 to 20.
const char* periph_type_name(int type);
// "PERIPH_STATS_STATE_OFF" ...; "<Bad>" outside 0 to 7.
const char* periph_stats_state_name(int state);

// The fields of a five-byte basic record.
struct BasicPeriphRecord {
  bool active = false;
  int update_percent = 0;  // 7 bits
  int bus = 0;             // 3 bits
  int type = 0;            // 5 bits
  int index = 0;
  int state = 0;           // 3 bits
  int reset_count = 0;
};

// The five counters that follow the basic part of an RS-485 record.
struct Rs485PeriphCounters {
  uint32_t tx = 0;
  uint32_t rx = 0;
  uint32_t error = 0;
  uint32_t multislot = 0;
  uint32_t noresponse = 0;
};

inline constexpr std::size_t kBasicPeriphRecordSize = 5;
inline constexpr std::size_t kRs485PeriphRecordSize = 25;

// Writes the fields into record (at least 5 bytes), each cut to its width.
void write_basic_record(std::span<uint8_t> record, const BasicPeriphRecord& fields);
BasicPeriphRecord read_basic_record(std::span<const uint8_t> record);
// Writes the counters at bytes 5 to 24 of an RS-485 record.
void write_rs485_counters(std::span<uint8_t> record, const Rs485PeriphCounters& counters);
Rs485PeriphCounters read_rs485_counters(std::span<const uint8_t> record);

class PeriphStats {
 public:
  static constexpr int kMaxBasicRecords = 556;
  static constexpr int kMaxRs485Records = 7;

  // Zeroes both counts and every record.
  void clear();

  // The next free record, zeroed and counted; empty when all are taken.
  std::span<uint8_t> append_basic();
  std::span<uint8_t> append_rs485();

  int basic_count() const { return basic_count_; }
  int rs485_count() const { return rs485_count_; }
  // The records in use, in the order they were appended.
  std::span<const uint8_t> basic_records() const {
    return std::span(basic_).first(static_cast<std::size_t>(basic_count_) * kBasicPeriphRecordSize);
  }
  std::span<const uint8_t> rs485_records() const {
    return std::span(rs485_).first(static_cast<std::size_t>(rs485_count_) * kRs485PeriphRecordSize);
  }

 private:
  int basic_count_ = 0;
  int rs485_count_ = 0;
  std::array<uint8_t, kMaxBasicRecords * kBasicPeriphRecordSize> basic_{};
  std::array<uint8_t, kMaxRs485Records * kRs485PeriphRecordSize> rs485_{};
};

}  // namespace Comm
