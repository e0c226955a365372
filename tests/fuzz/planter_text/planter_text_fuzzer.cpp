// The planter-family line reader and the crop and seed-hybrid table readers
// on any bytes, as the loader hands them lines: a section line picks the
// reader of the lines after it. The first byte picks the configuration the
// lines are read into (empty or factory) and whether they are read as an
// older text, whose catalogue ids are translated. Whatever was read is then written
// by every writer of these texts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/hybrid_catalogue_writer.h"
#include "config/planter/planter_config_init.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/text/column_tables/crop_table.h"
#include "config/text/key_tables/key_tables.h"
#include "config/text/planter_keys/planter_text.h"
#include "config/text/column_tables/seed_hybrid_table.h"

namespace {

using veltrin::config::KeyTable;
using veltrin::config::PlanterConfig;

enum class Reader { kNone, kCrops, kHybrids, kPlanter, kSidedress, kHeader };

Reader reader_of(std::string_view line) {
  if (line.find(veltrin::config::kDataLogSection) != std::string_view::npos) return Reader::kHeader;
  const veltrin::config::KeySection* section = veltrin::config::find_key_section(line);
  if (section == nullptr) return Reader::kNone;
  switch (section->table) {
    case KeyTable::kCrop:
      return Reader::kCrops;
    case KeyTable::kSeedHybrid:
      return Reader::kHybrids;
    case KeyTable::kPlanter:
      return section->mode == 1 ? Reader::kSidedress : Reader::kPlanter;
    case KeyTable::kPcs:
    case KeyTable::kAdvanced:
    case KeyTable::kDownForce:
    case KeyTable::kWm:
    case KeyTable::kFertility:
      return Reader::kPlanter;
    default:
      return Reader::kNone;
  }
}

void read_text(PlanterConfig* config, std::string_view text, bool metric, bool legacy) {
  veltrin::config::CropTableReader crops;
  veltrin::config::SeedHybridTableReader hybrids;
  Reader reader = Reader::kNone;
  bool planter_seen = false;
  bool advanced_seen = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      reader = reader_of(line);
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    switch (reader) {
      case Reader::kCrops:
        crops.read_crop_config_table_line(config, key, metric, legacy);
        break;
      case Reader::kHybrids:
        hybrids.read_seed_hybrid_config_table_line(config, key, legacy);
        break;
      case Reader::kPlanter:
      case Reader::kSidedress:
        veltrin::config::read_planter_config_line(config, key, value, reader == Reader::kSidedress ? 1 : 0,
                                                  &planter_seen, &advanced_seen);
        break;
      case Reader::kHeader:
        veltrin::config::read_data_header_line(config, key, value);
        break;
      case Reader::kNone:
        break;
    }
  }
}

// A catalogue whose crop 40 was crop 7 of an older catalogue and that knows
// hybrid 6, opened from a file removed once mapped.
bool open_catalogue() {
  const std::vector<uint8_t> bytes = veltrin::config::catalogue_files::write_hybrid_catalogue(
      {{{40, "Field Corn"}}, {}, {{6, "Known", 0, {}}}, {{7, 40}}});
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("planter_text_fuzzer_" + std::to_string(getpid()) + ".hydb");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const bool open = veltrin::config::open_hybrid_database(path.string());
  std::filesystem::remove(path);
  return open;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool catalogue_open = open_catalogue();
  if (size == 0 || !catalogue_open) return 0;
  PlanterConfig config;
  if ((data[0] & 1) != 0) veltrin::config::initialise_planter_config(&config, (data[0] & 2) != 0);
  read_text(&config, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), (data[0] & 2) != 0,
            (data[0] & 4) != 0);
  std::string written;
  veltrin::config::write_crop_config_table(&written, config);
  veltrin::config::write_seed_hybrid_config_table(&written, config);
  veltrin::config::write_planter_config_section(&written, config, 0);
  veltrin::config::write_planter_config_section(&written, config, 1);
  for (const KeyTable table :
       {KeyTable::kPcs, KeyTable::kAdvanced, KeyTable::kDownForce, KeyTable::kWm, KeyTable::kFertility}) {
    veltrin::config::write_key_table_section(&written, table, config, veltrin::config::TextBlock::kConfigText);
  }
  veltrin::config::write_config_header(&written, config, "", {"1.0.0", 1, 2});
  PlanterConfig again;
  read_text(&again, written, false, false);
  return 0;
}
