// Filing of a published PlantingData into a field-map record. The published
// message is shared with other subscribers and never written: the record
// takes a copy, and the copy gets the step's GPS time from the event when
// it carries none.
#pragma once

#include <cstdint>

namespace veltrin::protobuf {
class FieldMapDataSet;
class PlantingData;
}  // namespace veltrin::protobuf

void file_planting_data(const veltrin::protobuf::PlantingData& published, int64_t event_gps_time_usec,
                        veltrin::protobuf::FieldMapDataSet& record);
