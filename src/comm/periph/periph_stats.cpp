// The peripheral statistics record, its record layouts and name tables.
#include "comm/periph/periph_stats.h"

#include <algorithm>

#include "comm/module_record.h"
#include "comm/record_writer.h"

namespace Comm {
namespace {

constexpr const char* kPeriphTypeNames[PERIPH_TYPE_COUNT] = {
    "PERIPH_TYPE_TK",      "PERIPH_TYPE_NBM",     "PERIPH_TYPE_LS",          "PERIPH_TYPE_LNM1",
    "PERIPH_TYPE_LNM2",    "PERIPH_TYPE_LNM3",    "PERIPH_TYPE_LNM4",        "PERIPH_TYPE_SWATHVR",
    "PERIPH_TYPE_CXULTRA", "PERIPH_TYPE_INCAB",   "PERIPH_TYPE_CPM",         "PERIPH_TYPE_SRM",
    "PERIPH_TYPE_KROTOR",  "PERIPH_TYPE_INSECTICIDE", "PERIPH_TYPE_VELLOX",  "PERIPH_TYPE_IC2",
    "PERIPH_TYPE_SDRM",    "PERIPH_TYPE_KDOSE",   "PERIPH_TYPE_WPRISM",      "PERIPH_TYPE_TESSIK_FIRMER",
    "PERIPH_TYPE_RETROVEL",
};

constexpr const char* kStateNames[PERIPH_STATS_STATE_COUNT] = {
    "PERIPH_STATS_STATE_OFF",    "PERIPH_STATS_STATE_ERROR",  "PERIPH_STATS_STATE_RAM_TEST_FAILED",
    "PERIPH_STATS_STATE_RESET",  "PERIPH_STATS_STATE_DETECTED", "PERIPH_STATS_STATE_UPDATE",
    "PERIPH_STATS_STATE_CHILD_UPDATE", "PERIPH_STATS_STATE_RUNNING",
};

constexpr const char kBadPeriphName[] = "<Bad>";

std::span<uint8_t> take_stats_record(std::span<uint8_t> records, int& count, int max_count, std::size_t size) {
  if (count >= max_count) return {};
  std::span<uint8_t> record = records.subspan(static_cast<std::size_t>(count) * size, size);
  std::fill(record.begin(), record.end(), uint8_t{0});
  ++count;
  return record;
}

}  // namespace

const char* periph_type_name(int type) {
  return type >= 0 && type < PERIPH_TYPE_COUNT ? kPeriphTypeNames[type] : kBadPeriphName;
}

const char* periph_stats_state_name(int state) {
  return state >= 0 && state < PERIPH_STATS_STATE_COUNT ? kStateNames[state] : kBadPeriphName;
}

void write_basic_record(std::span<uint8_t> record, const BasicPeriphRecord& fields) {
  RecordWriter(record)
      .u8(0, static_cast<uint8_t>((fields.active ? 1 : 0) | ((fields.update_percent & 0x7F) << 1)))
      .u8(1, static_cast<uint8_t>((fields.bus & 0x07) | ((fields.type & 0x1F) << 3)))
      .u8(2, static_cast<uint8_t>(fields.index))
      .u8(3, static_cast<uint8_t>(fields.state & 0x07))
      .u8(4, static_cast<uint8_t>(fields.reset_count));
}

BasicPeriphRecord read_basic_record(std::span<const uint8_t> record) {
  const ModuleRecord bytes(record);
  BasicPeriphRecord fields;
  fields.active = (bytes.byte(0) & 0x01) != 0;
  fields.update_percent = bytes.byte(0) >> 1;
  fields.bus = bytes.byte(1) & 0x07;
  fields.type = bytes.byte(1) >> 3;
  fields.index = bytes.byte(2);
  fields.state = bytes.byte(3) & 0x07;
  fields.reset_count = bytes.byte(4);
  return fields;
}

void write_rs485_counters(std::span<uint8_t> record, const Rs485PeriphCounters& counters) {
  RecordWriter(record)
      .u32(5, counters.tx)
      .u32(9, counters.rx)
      .u32(13, counters.error)
      .u32(17, counters.multislot)
      .u32(21, counters.noresponse);
}

Rs485PeriphCounters read_rs485_counters(std::span<const uint8_t> record) {
  const ModuleRecord bytes(record);
  return {bytes.word32(5), bytes.word32(9), bytes.word32(13), bytes.word32(17), bytes.word32(21)};
}

void PeriphStats::clear() {
  basic_count_ = 0;
  rs485_count_ = 0;
  basic_.fill(0);
  rs485_.fill(0);
}

std::span<uint8_t> PeriphStats::append_basic() {
  return take_stats_record(basic_, basic_count_, kMaxBasicRecords, kBasicPeriphRecordSize);
}

std::span<uint8_t> PeriphStats::append_rs485() {
  return take_stats_record(rs485_, rs485_count_, kMaxRs485Records, kRs485PeriphRecordSize);
}

}  // namespace Comm
