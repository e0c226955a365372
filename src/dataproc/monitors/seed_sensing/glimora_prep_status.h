// Whether the Glimora seed sensors of the rows in use have seen enough seeds
// to be trusted: per row the sensor kind, use and seeds counted, and the
// planter-wide flag all_prepared.
#pragma once

#include <array>
#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

// One row's sensor report from the system information.
struct GlimoraRowReport {
  uint8_t sensor_state = 0;  // 1 = Glimora sensor reporting
  bool first_presence = false;
  bool second_presence = false;
};

class GlimoraPrepStatus {
 public:
  static constexpr int kRows = 54;
  static constexpr int kPreparedSeeds = 200;

  // Takes num_rows and which rows are in use.
  void configure(const veltrin::config::PlanterConfig& config);
  // From the five-second step: which rows carry a Glimora sensor. Bits 1 and
  // 2 of system_flags withhold taking the second-presence rows as Glimora.
  void update_rows(const std::array<GlimoraRowReport, kRows>& rows, uint8_t system_flags);
  void add_seeds(const std::array<uint8_t, kRows>& new_seeds);
  // 0 only for a valid, in-use Glimora row below kPreparedSeeds seeds.
  int row_prepared(int row) const;

  int num_rows = 0;
  int glimora_rows = 0;
  std::array<int, kRows> row_glimora{};
  std::array<int, kRows> row_in_use{};
  std::array<int, kRows> row_seeds{};
  int all_prepared = 1;

 private:
  bool blocks(int row) const;
};
