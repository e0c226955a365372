#include "dataproc/monitors/autoload_status.h"

#include "packets/dc_body_fields.h"

void AutoloadStatus::autoload_failed_rows_text(const ThreadComm::DcBodyHeader& packet, uint8_t /*incab_switches*/,
                                               const veltrin::config::ConfigRef& /*config*/) {
  vc_test_kind_ = ThreadComm::dc_body_field<int8_t>(packet, kActiveKindOffset);
}
