// The rows and set points of the live planting data message, from the
// population status record: each row's state and deviation from its
// target, and up to four ranked set points with the population planted
// against each. Reads the record and changes nothing in it.
#pragma once

#include "packets/population_status.h"

namespace veltrin::protobuf {
class LivePlantingData;
}

void live_planting_data_fill_population(const population_status_t& record,
                                        veltrin::protobuf::LivePlantingData& message);
