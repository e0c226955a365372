// The rates, commands and events rate control works out at one fix, before
// they are written into the command being built and reported.
#pragma once

#include <array>
#include <cstdint>

#include "packets/comm_in_srm_packets.h"

inline constexpr int kRateRecords = ThreadComm::kSrmCommandRows;  // 54
inline constexpr int kRateSerialDrives = 4;
inline constexpr int kRateKdoseProducts = ThreadComm::kSrmKdoseProducts;  // 2

struct SerialRateRecord {
  uint32_t distance_ft_x100 = ThreadComm::kSrmNoEventDistance;
  uint16_t step = 0;
  uint16_t next_step = 0;
  double rate = 0;
  double next_rate = 0;
  float rate_ratio = 0;
};

struct RateRecords {
  int record_count = 0;  // 54 with electric drives, 6 without
  int serial_count = 0;  // 0 with electric drives, 4 without
  bool has_kdose = false;
  std::array<ThreadComm::MotorDriveRecord, kRateRecords> drives{};
  std::array<SerialRateRecord, kRateSerialDrives> serials{};
  std::array<ThreadComm::KDoseProductRecord, kRateKdoseProducts> kdose{};
};
