#include "dataproc/control_model/location_model_fields.h"

#include "dataproc/planter_location/location_message.h"

void LocationModelFields::apply(GpsFixRecord& fix, PlanterControlState& state, LocationControlInput& control) const {
  fix.latitude = latitude;
  fix.longitude = longitude;
  state.radius_known = radius_known;
  state.heading_known = heading_known;
  state.heading_corrected = heading_corrected;
  state.forward = forward;
  state.own_planting = own_planting;
  state.heading_deg = heading_deg;
  state.radius_ft = radius_ft;
  state.planter_pixel_x = planter_pixel_x;
  state.planter_pixel_y = planter_pixel_y;
  state.swath_commanded = swath_commanded;
  state.swath_planting = swath_planting;
  control.kind = kind;
  control.num_rows = num_rows;
  control.sections = sections;
  control.serial_drives = serial_drives;
  control.rows = rows;
}
