// The seed hybrids of the configuration text: the tab-separated "[Seed
// Hybrid Configurations]" table of every crop's hybrids, each row naming its
// crop, and the tank-slot lines ("seed_hybrid_name_1=...") of the active
// crop in the "[Configuration]" block of data files. The keys are
// seed_hybrid_config_keys() (key_tables.h).
#pragma once

#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/text/column_tables/column_map.h"

namespace veltrin::config {

// At most this many hybrids are read into one crop.
inline constexpr int kMaxTextHybridsPerCrop = 500;

// Appends the section line, the header and one row per hybrid, crop by
// crop; the section line and header also without crops.
void write_seed_hybrid_config_table(std::string* out, const PlanterConfig& config);

// For tank slots 1 to 4, "key_slot=value\n" of the hybrid the slot names
// (a default hybrid when it names none) for every key marked for the data
// log; name_tank adds "seed_hybrid_name_tank_slot" for slots 1 and 2.
void write_seed_hybrid_header_keys(std::string* out, const PlanterConfig_Crop& crop, bool name_tank);

// One reader per "[Seed Hybrid Configurations]" section of a file: the
// first line is the header, each later line a hybrid row. A hybrid joins the
// first crop whose name its row names ("Corn" when empty) unless it has no
// name, is named "None", repeats a hybrid of that crop (same name, lot
// number and active slot) or the crop holds kMaxTextHybridsPerCrop.
class SeedHybridTableReader {
 public:
  SeedHybridTableReader();
  // legacy: a hybrid that the catalogue knows by its id joins the crop the
  // catalogue files it under.
  void read_seed_hybrid_config_table_line(PlanterConfig* config, std::string_view line, bool legacy);
  bool header_read() const { return header_read_; }

 private:
  ColumnMap columns_;
  bool header_read_ = false;
};

// A tank-slot line: a seed-hybrid key with a parse, then "_1" to "_4". The
// crop is first given at least that many hybrids (seed_active_index naming
// each one), then the value is read into the hybrid at that position. False,
// and the crop untouched, for any other key.
bool read_seed_hybrid_header_key(PlanterConfig_Crop* crop, std::string_view key, std::string_view value);

}  // namespace veltrin::config
