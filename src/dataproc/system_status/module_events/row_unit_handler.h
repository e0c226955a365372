// Row-unit data (DC type 6): the auxiliary trace, the code normalisation,
// the feeds of the row blocks, liquid and down-force control, the processed
// row-unit event and the row-unit fields of the pending field-map record.
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcRowUnitPacket;
}

// Auxiliary and sensor code 14 become 13; the flag bits and averages stay.
void normalise_row_unit_codes(ThreadComm::DcRowUnitPacket& packet);

void handle_row_unit_data(const ModuleEventContext& context, ThreadComm::DcRowUnitPacket& packet, int64_t now_us);
