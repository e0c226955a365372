// The GPS monitor's status block: the one record of GPS reception and the
// speed sources. The data processing thread keeps it; GUI data packet
// GUI_DATA_IN_GPS_STATE carries a copy after its type word, and the GUI
// keeps its own copy of the latest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// GPS states (offset 1).
enum GpsState : int8_t {
  kGpsStateWaitingComm = 0,
  kGpsStateWaitReading = 1,
  kGpsStateWaitingFix = 2,
  kGpsStateGood = 3,
  kGpsStateUnstable = 4,
  kGpsStateUnusable = 5,
  kGpsStateLostFix = 6,
  kGpsStateLostReadings = 7,
  kGpsStateLostComm = 8,
  kGpsStateTimeJump = 9,
};

// GPS indicators (offset 0); a fresh block holds 0, no indicator yet.
inline constexpr int8_t kGpsIndicatorAcceptable = 1;
inline constexpr int8_t kGpsIndicatorFault = 4;

// Speed sources (offset 46).
inline constexpr int8_t kSpeedSourceGps = 0;
inline constexpr int8_t kSpeedSourceRadar = 1;
inline constexpr int8_t kSpeedSourceAutomatic = 2;

inline constexpr std::size_t kGpsBaudTextSize = 16;
inline constexpr std::size_t kGpsSentenceKinds = 10;
inline constexpr std::size_t kGpsRateGga = 0;
inline constexpr std::size_t kGpsRateRmc = 4;
inline constexpr std::size_t kGpsRateVtg = 5;

// Speeds in mph; a negative GPS or tractor speed: none.
struct gps_status {
  int8_t indicator = 0;
  int8_t state = kGpsStateWaitingComm;
  int8_t fix_mode = 0;         // the GPS record's mode bits
  int8_t simulated_speed = 0;  // 1: the speed is simulated
  int32_t gps_time_s = 0;      // seconds since 1970 UTC
  double latitude = 0.0;       // degrees
  double longitude = 0.0;
  float current_speed = 0.0f;  // the ground speed the system uses
  float ground_speed = 0.0f;   // the speed packet's primary average
  float gps_speed = 0.0f;
  float tractor_speed = 0.0f;
  float radar_speed = 0.0f;
  int8_t radar_present = 0;
  int8_t radar_stable = 0;
  int8_t speed_source = kSpeedSourceGps;
  int8_t gps_usable = 0;  // 1: the speed packet's GPS-not-usable bit is clear
  float heading = 0.0f;   // calculated from the planter's location
  float gps_heading = 0.0f;
  float altitude = 0.0f;
  float hdop = 0.0f;
  int32_t fix_quality = 0;
  int32_t satellites = 0;
  float average_satellites = 0.0f;
  int32_t quality_score = 0;
  float position_rate_hz = 0.0f;
  std::array<char, kGpsBaudTextSize> baud_text{};  // zero-terminated
  float comm_quality = 0.0f;                       // percent
  int32_t port_utilisation = 0;                    // percent
  float forward_acceleration = 0.0f;               // G
  std::array<uint8_t, kGpsSentenceKinds> sentence_rates{};  // Hz
  int8_t raw_log_active = 0;
  int8_t spare = 0;
  int8_t comm_quality_low = 0;  // the events' active flags
  int8_t utilisation_high = 0;
  int8_t radar_missing = 0;
  int8_t spare_2 = 0;
};
static_assert(sizeof(gps_status) == 128);
static_assert(offsetof(gps_status, indicator) == 0);
static_assert(offsetof(gps_status, state) == 1);
static_assert(offsetof(gps_status, fix_mode) == 2);
static_assert(offsetof(gps_status, simulated_speed) == 3);
static_assert(offsetof(gps_status, gps_time_s) == 4);
static_assert(offsetof(gps_status, latitude) == 8);
static_assert(offsetof(gps_status, longitude) == 16);
static_assert(offsetof(gps_status, current_speed) == 24);
static_assert(offsetof(gps_status, ground_speed) == 28);
static_assert(offsetof(gps_status, gps_speed) == 32);
static_assert(offsetof(gps_status, tractor_speed) == 36);
static_assert(offsetof(gps_status, radar_speed) == 40);
static_assert(offsetof(gps_status, radar_present) == 44);
static_assert(offsetof(gps_status, radar_stable) == 45);
static_assert(offsetof(gps_status, speed_source) == 46);
static_assert(offsetof(gps_status, gps_usable) == 47);
static_assert(offsetof(gps_status, heading) == 48);
static_assert(offsetof(gps_status, gps_heading) == 52);
static_assert(offsetof(gps_status, altitude) == 56);
static_assert(offsetof(gps_status, hdop) == 60);
static_assert(offsetof(gps_status, fix_quality) == 64);
static_assert(offsetof(gps_status, satellites) == 68);
static_assert(offsetof(gps_status, average_satellites) == 72);
static_assert(offsetof(gps_status, quality_score) == 76);
static_assert(offsetof(gps_status, position_rate_hz) == 80);
static_assert(offsetof(gps_status, baud_text) == 84);
static_assert(offsetof(gps_status, comm_quality) == 100);
static_assert(offsetof(gps_status, port_utilisation) == 104);
static_assert(offsetof(gps_status, forward_acceleration) == 108);
static_assert(offsetof(gps_status, sentence_rates) == 112);
static_assert(offsetof(gps_status, raw_log_active) == 122);
static_assert(offsetof(gps_status, comm_quality_low) == 124);
static_assert(offsetof(gps_status, utilisation_high) == 125);
static_assert(offsetof(gps_status, radar_missing) == 126);
