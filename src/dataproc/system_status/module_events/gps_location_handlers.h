// GPS and location packets (DC types 28, 30, 37, 42, 43, 44, 51, 75 and
// 86): the last fix and the GPS clock, the planter location, the location
// status bits of the pending field-map record, and the requests to the
// mapping control and data communication threads.
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcGpsStatePacket;
struct DcUpdatePlanterLocationPacket;
struct DcDeletePlantedMapPacket;
struct DcSystemLocStatusPacket;
}  // namespace ThreadComm

// A GPS clock change of at least this much is a jump.
inline constexpr int64_t kGpsTimeJumpS = 43'200;

void handle_gps_data(const ModuleEventContext& context, const Comm::GpsFix& fix);
void handle_gps_state(const ModuleEventContext& context, const ThreadComm::DcGpsStatePacket& packet);
void handle_update_planter_location(const ModuleEventContext& context,
                                    const ThreadComm::DcUpdatePlanterLocationPacket& packet);
void handle_gps_logging(const ModuleEventContext& context, bool on);
void handle_delete_planted_map(const ModuleEventContext& context, const ThreadComm::DcDeletePlantedMapPacket& packet);
void handle_gps_end_of_sim(const ModuleEventContext& context);
void handle_gps_beginning_of_sim(const ModuleEventContext& context);
void handle_system_loc_status(const ModuleEventContext& context, const ThreadComm::DcSystemLocStatusPacket& packet);

// The turn radius as bits 8 to 31 of the record's status word: truncated
// toward zero and held to 24 signed bits; 0 for NaN.
uint32_t turn_radius_status_bits(float radius_ft);
