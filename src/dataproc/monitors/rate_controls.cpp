/*
 * Copies the control mode and autoload state out of a packet body, both read as int32_t.
 */
#include "dataproc/monitors/rate_controls.h"

#include "packets/dc_body_fields.h"

void SwathMonitor::set_control_mode(const ThreadComm::DcBodyHeader& packet) {
  control_mode_ = ThreadComm::dc_body_field<int32_t>(packet, kModeOffset);
  autoload_active_ = ThreadComm::dc_body_field<int32_t>(packet, kAutoloadActiveOffset);
}
