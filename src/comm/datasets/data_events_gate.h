// The row data sets build their data events only while the companion
// application is talked to or the option force_protobuf_field_map is on.
#pragma once

#include "config_manager/companion_comm.h"
#include "options/options.h"

namespace Comm {

inline bool data_events_enabled() { return ThreadComm::companion_comm_active() || opt::force_protobuf_field_map != 0; }

}  // namespace Comm
