/*
 * Takes the prescription id, name and uuid from the field and passes them on, with latitude as the
 * first coordinate.
 */
#include "config/cff/prescriptions/field_event_text.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/prescriptions/prescription_event_text.h"

std::string field_event_text(const veltrin::protobuf::FieldConfig& field, double latitude, double longitude) {
  return prescription_event_text(field.fendrix_rx_id(), field.prescription_name(), field.uuid(),
                                 GpsMonitorPosition{latitude, longitude});
}
