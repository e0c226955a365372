/*
 * Copies the boundary hold from a received packet's body into the status.
 */
#include "dataproc/down_force/down_force_control.h"

#include "packets/dc_body_fields.h"

void DownForceControl::set_boundary_hold(const ThreadComm::DcBodyHeader& packet) {
  status.boundary_hold = ThreadComm::dc_body_field<int32_t>(packet, kBoundaryHoldOffset);
}
