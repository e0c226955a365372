// The meter auto-load status of the data processing thread. It keeps the
// calibration or test kind the planter control thread reports as active;
// the auto-load notice itself is not built yet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

class AutoloadStatus {
 public:
  // Byte of the auto-load mode packet holding the active kind (signed).
  static constexpr std::size_t kActiveKindOffset = 20;

  // Takes the packet's active calibration or test kind.
  void autoload_failed_rows_text(const ThreadComm::DcBodyHeader& packet, uint8_t incab_switches,
                                 const veltrin::config::ConfigRef& config);
  void update() {}

  // The active kind, 0 when none.
  int32_t vc_test_kind() const { return vc_test_kind_; }

 private:
  int32_t vc_test_kind_ = 0;
};
