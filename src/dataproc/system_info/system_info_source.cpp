// The configuration manager's view of the system information record.
#include "dataproc/system_info/system_info_source.h"

#include <cstddef>

#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"

namespace {

constexpr uint8_t kPresenceKalvornDownForce = 0x02;
constexpr uint16_t kCompanionLinkActive = 0x01;

}  // namespace

ThreadComm::SystemInfo system_info_source() {
  // One copy is taken first and the values below are all read from it, so they belong to the same
  // publication even while the data processing thread goes on changing its own record.
  const system_info_data info = system_info_shared_copy();
  ThreadComm::SystemInfo out;
  out.application_mode = info.system_mode;
  out.hardware_version = static_cast<int32_t>(info.hardware_version);
  out.serial_number = static_cast<int32_t>(info.serial_number);
  out.demo = info.demo_mode();
  out.data_drive_used_percent = info.storage_used_percent;
  static_assert(veltrin::config::kRowListSize == kSystemInfoRows);
  for (size_t row = 0; row < out.row_unit_modules.size(); ++row) {
    out.row_unit_modules[row] = info.rows[row].rum_state != 0 ? 1 : 0;
  }
  for (size_t slot = 0; slot < out.connector_hardware_versions.size(); ++slot) {
    out.connector_hardware_versions[slot] = static_cast<int32_t>(info.tk_slots[slot].hardware_version);
  }
  // Only the active state gives 1 here; a module that is updating gives 0, unlike the row unit
  // modules above, where any non-zero state counts.
  out.down_force_module = info.nbm.entry.periph_state == PERIPH_ACTIVE ? 1 : 0;
  // The detected bit alone decides: a status byte of 0x01, configured but not detected, leaves
  // module_presence as constructed, while 0x02 or 0x03 sets it.
  if ((info.feature_status[kFeatureKalvornDownForce] & kFeatureDetected) != 0) {
    out.module_presence = kPresenceKalvornDownForce;
  }
  out.accessory_serial_number = static_cast<uint32_t>(info.companion.value);
  out.accessory_present = (info.companion.link_flags & kCompanionLinkActive) != 0;
  return out;
}
