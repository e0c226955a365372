// Where the check strips report a strip's progress: the active field's
// check-strip status list, or a recorder in tests.
#pragma once

#include <cstdint>
#include <string>

class CheckStripStatusSink {
 public:
  virtual ~CheckStripStatusSink() = default;
  // status is a FieldConfig check-strip status (0 incomplete .. 4 cancelled).
  virtual void report(const std::string& field_uuid, int32_t strip, int32_t status) = 0;
};

// Stores each status with the field through the configuration manager,
// which also posts the completed and cancelled events.
CheckStripStatusSink& field_check_strip_status_sink();
