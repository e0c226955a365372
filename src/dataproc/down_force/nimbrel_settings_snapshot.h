// The Nimbrel log of the program's data processing thread, published for
// the other threads, which read its hour counters through
// nimbrel_settings_snapshot.
#pragma once

#include "dataproc/down_force/nimbrel/nimbrel_log_file.h"

class NimbrelLog;

// Makes log the one read, until it is withdrawn.
void publish_nimbrel_log(NimbrelLog& log);
// Stops reading log when it is the published one; returns once no
// snapshot reads it any more.
void withdraw_nimbrel_log(const NimbrelLog& log);

// The published log's hour counters (fixed ones in demo mode) and 1; zeroed
// counters and 0 when no log is published. Any thread.
int nimbrel_settings_snapshot(NimbrelHourCounters& out);
