/*
 * Appends a copy of a published planting message to a record set, giving the copy the event's GPS
 * time if it has none.
 */
#include "fieldmap/planting_data_filing.h"

#include "FieldMapData.pb.h"

void file_planting_data(const veltrin::protobuf::PlantingData& published, int64_t event_gps_time_usec,
                        veltrin::protobuf::FieldMapDataSet& record) {
  veltrin::protobuf::PlantingData* copy = record.add_planting_data();
  *copy = published;
  if (!copy->has_gps_time_usec()) copy->set_gps_time_usec(event_gps_time_usec);
}
