// The crops of the configuration text: the tab-separated "[Crop
// Configurations]" table (a header of keys, one row per crop) and the
// key=value lines of the active crop in the "[Configuration]" block of data
// files. The keys are crop_config_keys() (key_tables.h).
#pragma once

#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/text/column_tables/column_map.h"

namespace veltrin::config {

// At most this many crops are read from one table.
inline constexpr int kMaxTextCrops = 500;

// Appends the section line, the header (each key followed by a tab) and one
// row per crop; nothing at all for a configuration without crops.
void write_crop_config_table(std::string* out, const PlanterConfig& config);

// The "[Configuration]" lines of one crop: "key=value\n" for every key
// marked for the data log.
void write_crop_header_keys(std::string* out, const PlanterConfig_Crop& crop);

// One reader per "[Crop Configurations]" section of a file: the first line
// is the header, each later line a crop row.
class CropTableReader {
 public:
  CropTableReader();

  // The header names the columns and, when it names any key, clears the
  // crops. A row adds a crop when it has the header's cell count, a crop
  // name and type, and is not the same crop as an earlier one (the same
  // type other than "Other", or the same name); at most kMaxTextCrops.
  // metric: the loss thresholds start at 0 instead of their defaults.
  // legacy: a kept crop's id of an older catalogue becomes the catalogue
  // crop it now is (find_catalogue_crop_by_alias).
  void read_crop_config_table_line(PlanterConfig* config, std::string_view line, bool metric, bool legacy);

  bool header_read() const { return header_read_; }

 private:
  ColumnMap columns_;
  bool header_read_ = false;
};

// A key=value line of the "[Configuration]" block: first makes the crop list
// exactly one active crop (unless it already is), then reads the key into it
// when it is a crop key marked for the data log. False for any other key.
// legacy: after "crop_name" or "crop_ryzel_id" the crop's id of an older
// catalogue becomes the catalogue crop it now is.
bool read_crop_header_key(PlanterConfig* config, std::string_view key, std::string_view value, bool legacy);

// The crop list as exactly one active crop, a new one unless the list holds
// exactly one already.
void keep_single_crop(PlanterConfig* config);

}  // namespace veltrin::config
