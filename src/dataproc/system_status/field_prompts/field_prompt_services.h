// What the lift detection, the nearby-field prompt and the operator notices
// of the data processing thread read and ask outside their own state: the
// down-force control, the field summary and counters, the snapshot service,
// the GPS monitor and the client/farm/field store.
#pragma once

#include <cstdint>
#include <string>

struct gps_status;

namespace veltrin::protobuf {
class ClientFarmFieldConfig;
}

// The down-force control's figures of the last sample.
struct DownForceFigures {
  int32_t sensor_status = 0;  // 0: no down-force sensor reports
  float average_force = 0.0f;
  int32_t low_force_count = 0;       // consecutive samples below 5
  int32_t min_high_force_count = 0;  // smallest per-row count of consecutive samples above 5
};

class FieldPromptServices {
 public:
  virtual ~FieldPromptServices() = default;

  virtual DownForceFigures down_force_figures() = 0;
  // Saves the field summary as the end of a pass.
  virtual void field_summary_end_of_pass() = 0;
  virtual void down_force_auto_zero() = 0;
  // Also called on the GUI thread, from the nearby-field popup's answer.
  virtual bool snapshot_acquiring() = 0;
  virtual gps_status speed_record() = 0;
  virtual double unarchived_acres() = 0;

  // The client/farm/field store (any thread): the fields not declined, the
  // declined set, and the selection by uuid (1 on success).
  virtual veltrin::protobuf::ClientFarmFieldConfig nearby_fields() = 0;
  virtual void clear_declined_fields() = 0;
  virtual void decline_field(const std::string& uuid) = 0;
  virtual int select_field_by_uuid(const std::string& uuid) = 0;
};
