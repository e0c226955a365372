// One debug-log line per configuration message or motor command sent to a
// row module, decoding its payload (without the time stamp and line feed).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

std::string srm_general_config_trace(int index, std::span<const uint8_t, 10> payload);
std::string srm_kalvorn_port_config_trace(int index, std::span<const uint8_t, 8> payload);
std::string srm_krotor_config_trace(int index, std::span<const uint8_t, 38> payload);
std::string srm_seed_sensor_config_trace(int index, std::span<const uint8_t, 2> payload);
std::string srm_ravelt_config_trace(int index, std::span<const uint8_t, 8> payload);
std::string srm_ravelt_sensor_config_trace(int index, std::span<const uint8_t, 2> payload);
std::string srm_firmer_calibration_trace(int index, std::span<const uint8_t, 12> payload);
std::string srm_retrovel_calibration_trace(int index, std::span<const uint8_t, 8> payload);
std::string srm_wprism_config_trace(int index, std::span<const uint8_t, 6> payload);
// `address` is the module's J1939 source address.
std::string srm_motor_command_trace(uint32_t address, std::span<const uint8_t, 8> command);

}  // namespace Comm
