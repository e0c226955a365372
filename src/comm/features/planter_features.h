// The planter features the status record keeps: per feature, and per row
// entry of the per-row features, whether the configuration expects it,
// whether a module reported it lately and whether a module's own
// configuration report covers it. Row entry 0 is the planter bar, entries
// 1 to 54 are the row module entries of the row map.
#pragma once

#include <array>
#include <cstdint>

namespace veltrin::config {
class PlanterConfig_Planter;
}  // namespace veltrin::config

namespace Comm {

inline constexpr int kFeatureRowEntries = 55;
inline constexpr int kFeatureConnectors = 4;
inline constexpr int kFeatureDrives = 2;
inline constexpr int kFeatureLiquidProducts = 2;

struct FeatureEntry {
  bool expected = false;
  bool present = false;
  bool confirmed = false;
  int64_t last_seen_us = 0;  // program clock, written with every present report

  // Bit 0 expected, bit 1 present, bit 2 confirmed.
  uint8_t code() const { return static_cast<uint8_t>((expected ? 1 : 0) | (present ? 2 : 0) | (confirmed ? 4 : 0)); }
  void clear() {
    expected = false;
    present = false;
    confirmed = false;
  }
};

// The log symbol: "1" confirmed and present ("!" when not expected), "X"
// confirmed only ("0" when not expected), "+" present only, "~" expected
// only, "-" none of them.
// The configuration expects the kPrism Select mini-hopper unit (kssfr) or
// the 16-hopper central-fill unit (kssbc).
bool expected_kssfr(const veltrin::config::PlanterConfig_Planter& planter);
bool expected_kssbc(const veltrin::config::PlanterConfig_Planter& planter);

char feature_symbol(const FeatureEntry& entry);

using FeatureRows = std::array<FeatureEntry, kFeatureRowEntries>;

struct PlanterFeatures {
  FeatureEntry srm;  // row modules
  FeatureRows srms;
  FeatureEntry kv;  // Kalvorn down force
  FeatureRows kv_down;
  FeatureRows kv_lift;
  FeatureEntry ed;  // electric drives
  std::array<FeatureRows, kFeatureDrives> ed_srms;
  FeatureEntry in;  // insecticide drives
  FeatureRows insct_rows;
  FeatureEntry sb;  // seed sensors
  FeatureRows jc_rows;
  FeatureRows ss_rows;
  FeatureEntry pdm;
  FeatureRows pdm_rows;
  FeatureEntry pc;   // planter control
  FeatureEntry cpm;  // control module
  std::array<FeatureEntry, kFeatureConnectors> tk;
  FeatureEntry sdrm;
  FeatureEntry kssfr;  // mini-hopper unit
  FeatureEntry kssbc;  // 16-hopper central-fill unit
  FeatureEntry kdose;  // liquid application
  std::array<FeatureRows, kFeatureLiquidProducts> kdose_rows;
  FeatureEntry wprism;  // two-tank meters
  FeatureRows wprism_rows;
  FeatureEntry firmer;  // in-furrow sensors
  FeatureRows firmer_rows;
  FeatureEntry retrovel;  // row-unit sensors
  FeatureRows retrovel_rows;
};

}  // namespace Comm
