#include "dataproc/thread/adapters/gps_monitor_inputs.h"

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"

GpsThreadInputs gps_monitor_inputs(const DataProcParts& parts, bool reset_in_progress) {
  const system_info_data& info = system_info();
  GpsThreadInputs inputs;
  inputs.system_mode = parts.record.system_mode;
  inputs.planting = info.planting_now() == 1;
  inputs.reset_in_progress = reset_in_progress;
  inputs.vr_state_bit1 = (parts.objects.vr_drive_state.record.report_flags & kVrAutoloadActive) != 0;
  inputs.swath_control_mode = parts.objects.swath_status.record.swath_mode;
  inputs.swath_autoload_flag = parts.objects.swath_status.record.mode_token;
  inputs.lintrel_present = lintrel_present(info);
  return inputs;
}
