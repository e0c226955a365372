// Messages that the row-module (SRM) driver and the row-module message
// handlers build from single module messages: live-seed timing, the flow
// reducer and blower of the central module, the row-module gyro's yaw and
// the high-speed aux readings. Payloads are the module's 8 bytes.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class AccelAndGyroData;
class BlowerControlData;
class FlowReducerData;
class HighSpeedAuxData;
class LiveSeedData;
}  // namespace veltrin::protobuf

inline constexpr std::size_t kRowModulePayloadBytes = 8;
inline constexpr std::size_t kBlowerStatusBytes = 5;
inline constexpr std::size_t kGyroAuxBytes = 3;
inline constexpr int kCentralModuleIndex = 0;

// Each returns false (nothing built) for a payload that is too short.
bool build_live_seed(uint64_t time_usec, uint32_t planter_row, std::span<const uint8_t> payload,
                     veltrin::protobuf::LiveSeedData& out);

// Only the central module (index 0), while the addressing has one, builds.
bool build_flow_reducer(int module_index, bool central_present, uint64_t time_usec, std::span<const uint8_t> payload,
                        veltrin::protobuf::FlowReducerData& out);
bool build_blower_control(int module_index, bool central_present, uint64_t time_usec,
                          std::span<const uint8_t> payload, veltrin::protobuf::BlowerControlData& out);

// The yaw of an aux-data message whose byte 2 has 0 or 4 in its low four
// bits; false for any other message.
bool gyro_yaw_of_aux_data(std::span<const uint8_t> payload, int16_t* yaw);

void build_srm_gyro_sample(uint64_t time_usec, int16_t yaw, veltrin::protobuf::AccelAndGyroData& out);

bool build_high_speed_aux(uint64_t time_usec, uint32_t module_index, std::span<const uint8_t> payload,
                          veltrin::protobuf::HighSpeedAuxData& out);
