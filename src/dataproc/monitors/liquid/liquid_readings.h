// What the liquid rate controllers read from the modules' packets: the
// liquid drive section of the configuration, the row modules' flow and
// pressure sensors and the variable-rate report's modes and rates.
#pragma once

#include <cstdint>

#include "dataproc/monitors/liquid/liquid_rate_control.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_VariableRate_DriveSection;
}
namespace ThreadComm {
struct DcRowUnitPacket;
struct DcSvDataPacket;
struct DcVrReportPacket;
}  // namespace ThreadComm

// The index of the first of the first six drive sections (side-dressing or
// planting list, as the configuration's mode says) that is fluid or granular
// and has a tank; -1 when there is none.
int liquid_drive_index(const veltrin::config::PlanterConfig& config);
// That section, or null.
const veltrin::config::PlanterConfig_VariableRate_DriveSection* liquid_drive_section(
    const veltrin::config::PlanterConfig& config);

// The flow (sensor type 13) and pressure (type 12) readings of the rows; the
// last row with a reading of a type gives its value.
LiquidFlowReading liquid_row_unit_reading(const ThreadComm::DcRowUnitPacket& packet,
                                          const veltrin::config::PlanterConfig& config);

// The liquid drive's flags from the report of its module, and module 0's
// pump flow and pressure when its pump figures are fresh.
LiquidModuleReading liquid_module_reading(const ThreadComm::DcSvDataPacket& packet,
                                          const veltrin::config::PlanterConfig& config);

// The liquid modes of the report and, when a liquid drive is configured, its
// target rate, second rate and drive value.
LiquidVrReading liquid_vr_reading(const ThreadComm::DcVrReportPacket& packet,
                                  const veltrin::config::PlanterConfig& config);
