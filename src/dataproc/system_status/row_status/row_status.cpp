#include "dataproc/system_status/row_status/row_status.h"

#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using SeedSensors = veltrin::config::PlanterConfig_PlanterSensors_Seed;

// 3 when the value was set before, else 0.
uint8_t lost_if_known(uint8_t value) { return value != 0 ? 3 : 0; }

// Applies one row's code; the unknown codes also set the record's flags.
void apply_row_code(RowInfo& row, int code, system_info_data& record) {
  row.unknown_code = 0;
  switch (code) {
    case 0:
      row.row_presence = row.row_presence != 0 ? 2 : 0;
      row.rum_state = lost_if_known(row.rum_state);
      break;
    case 1:
      row.row_presence = 1;
      row.rum_state = lost_if_known(row.rum_state);
      break;
    case 2:
      row.row_presence = 1;
      row.rum_state = 2;
      break;
    case 3:
      row.row_presence = 1;
      row.rum_state = 1;
      break;
    case 4:
    case 7:
      row.row_presence = 1;
      row.rum_state = 4;
      break;
    case 5:
    case 6:
    case 8:
    case 11:
      row.row_presence = 1;
      row.rum_state = lost_if_known(row.rum_state);
      row.unknown_code = 1;
      record.unknown_row_code = 1;
      if (code == 8) record.old_glimora_sensors = 1;
      break;
    case 9:
      row.row_presence = 1;
      row.rum_state = 5;
      break;
    case 10:
      row.row_presence = 1;
      row.rum_state = 6;
      break;
    default:  // above 11, or negative
      row.row_presence = 3;
      row.rum_state = 0;
      break;
  }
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
    for (const RowInfo& row : record.rows) text += " " + std::to_string(row.row_presence);
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
  }
  record.publish();
}
