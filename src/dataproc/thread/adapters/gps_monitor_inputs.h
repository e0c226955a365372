// What the GPS monitor reads of the data processing thread's state.
#pragma once

#include "dataproc/gps_monitor/gps_monitor.h"

struct DataProcParts;

GpsThreadInputs gps_monitor_inputs(const DataProcParts& parts, bool reset_in_progress);
