// What the planter control thread does with its configuration, field, map,
// log and calibration packets: the handlers that reach several modules.
#pragma once

#include <cstdint>

#include "config/change_set/config_ref.h"

class PlanterControlThread;
struct PlanterControlResetMapPacket;
struct PlanterControlStartCalPacket;
struct PlanterControlCalRowsPacket;
struct PlanterControlRowBytesPacket;
namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}

// The configuration in force from now on: the thread's snapshot, the SRM
// system flag, then model, rate control, swath module, auto-load and lift in
// that order, then the check strip.
void apply_configuration(PlanterControlThread& thread, const veltrin::config::ConfigRef& config);
// field null: the default field.
void change_field(PlanterControlThread& thread, const veltrin::protobuf::ClientFarmFieldSingleConfig* field);
void enable_gps_logging(PlanterControlThread& thread);
void disable_gps_logging(PlanterControlThread& thread);
void reset_swath_log(PlanterControlThread& thread);
// Drops the map of the packet's kind, then answers on its reply queue.
void reset_map(PlanterControlThread& thread, const PlanterControlResetMapPacket& packet);
void start_calibration(PlanterControlThread& thread, const PlanterControlStartCalPacket& packet);
void set_calibration_rows(PlanterControlThread& thread, const PlanterControlCalRowsPacket& packet);
void set_row_mask(PlanterControlThread& thread, const PlanterControlRowBytesPacket& packet);
// Whether bit 0 or 1 of the Lintrel control flags is set.
void set_control_flag(PlanterControlThread& thread, int32_t flag);
