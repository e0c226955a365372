#include "dataproc/system_status/row_status/row_status.h"

#include <iterator>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using SeedSensors = veltrin::config::PlanterConfig_PlanterSensors_Seed;

// A rule's value that depends on the row's value before the report.
constexpr int8_t kWasSet = -1;

struct RowCodeRule {
  int8_t presence;  // kWasSet: 2 when the row was there, else 0
  int8_t state;     // kWasSet: 3 (lost) when the module had a state, else 0
  bool unknown;
};

// Codes 0 to 11; any other code is unknown: presence 3, no module state.
constexpr RowCodeRule kRowCodeRules[] = {
    {kWasSet, kWasSet, false},  // 0 nothing reported
    {1, kWasSet, false},        // 1 row without a module state
    {1, 2, false},              // 2 needs update
    {1, 1, false},              // 3 ok
    {1, 4, false},              // 4 error
    {1, kWasSet, true},         // 5
    {1, kWasSet, true},         // 6
    {1, 4, false},              // 7 error
    {1, kWasSet, true},         // 8 old Glimora sensors
    {1, 5, false},              // 9 updating
    {1, 6, false},              // 10 update error
    {1, kWasSet, true},         // 11
};
constexpr int kOldGlimoraCode = 8;

uint8_t ruled(int8_t rule, uint8_t before, uint8_t when_set) {
  if (rule != kWasSet) return static_cast<uint8_t>(rule);
  return before != 0 ? when_set : 0;
}

void apply_row_code(RowInfo& row, int code, system_info_data& record) {
  row.unknown_code = 0;
  if (code < 0 || code >= static_cast<int>(std::size(kRowCodeRules))) {
    row.row_presence = 3;
    row.rum_state = 0;
    return;
  }
  const RowCodeRule& rule = kRowCodeRules[code];
  row.row_presence = ruled(rule.presence, row.row_presence, 2);
  row.rum_state = ruled(rule.state, row.rum_state, 3);
  if (!rule.unknown) return;
  row.unknown_code = 1;
  record.unknown_row_code = 1;
  if (code == kOldGlimoraCode) record.old_glimora_sensors = 1;
}

}  // namespace

void process_system_info_row_status(StatusOutputs& outputs, int32_t source, const uint8_t* codes) {
  if (source == kRowStatusSourceSrm) {
    outputs.set_last_seed_mode(SeedSensors::SEED_MODE_SRM);
  } else if (source == kRowStatusSourceConnector) {
    outputs.set_last_seed_mode(SeedSensors::SEED_MODE_TESSIK_CONN);
  }
  system_info_data& record = system_info();
  record.flags = static_cast<uint8_t>((record.flags & ~0x06u) | ((static_cast<uint32_t>(source) & 3u) << 1));
  record.unknown_row_code = 0;
  record.old_glimora_sensors = 0;

  const bool use_codes = codes != nullptr && source != kRowStatusSourceNone;
  for (int r = 0; r < kSystemInfoRows; ++r) {
    const int code = use_codes ? static_cast<int8_t>(codes[r]) : 0;
    apply_row_code(record.rows[r], code, record);
  }

  if (opt::d_detailed_log != 0) {
    std::string text = "process_system_info_row_status source=" + std::to_string(source) + " row_state";
    for (const RowInfo& row : record.rows) {
      text += ' ';
      text += std::to_string(row.row_presence);
    }
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
  }
  record.publish();
}
