#include "config/upgrade/crop_upgrade.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/upgrade/upgrade_rules.h"
#include "config/upgrade/version_order.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "util/config_text_check.h"

namespace veltrin::config {

namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

constexpr std::size_t kCropNameMaxLength = 32;
constexpr int32_t kDefaultCropId = 11;
constexpr int kSeedingSectionsLooked = 6;
constexpr int kSerialDrivesLooked = 4;
constexpr int kTanksLooked = 2;

struct CatalogueCropEntry {
  int32_t id = -1;
  std::string name;
};

// Word set -> first catalogue crop of that word set, rebuilt when the
// catalogue changes.
struct CropIndex {
  std::mutex mutex;
  uint64_t generation = 0;
  bool built = false;
  std::map<std::vector<std::string>, CatalogueCropEntry> entries;
};

CropIndex& crop_index() {
  static CropIndex index;
  return index;
}

bool find_catalogue_crop(const std::vector<std::string>& words, CatalogueCropEntry* entry) {
  CropIndex& index = crop_index();
  std::lock_guard lock(index.mutex);
  const uint64_t generation = hybrid_database_generation();
  if (!index.built || index.generation != generation) {
    index.entries.clear();
    for (uint32_t i = 0; i < hybrid_database_crop_count(); ++i) {
      const std::optional<HydbCrop> crop = hybrid_database_crop(i);
      if (crop)
        index.entries.emplace(crop_name_words(crop->name), CatalogueCropEntry{crop->id, std::string(crop->name)});
    }
    index.generation = generation;
    index.built = true;
  }
  const auto found = index.entries.find(words);
  if (found == index.entries.end()) return false;
  *entry = found->second;
  return true;
}

bool remove_unknown_crop(const PlanterConfig_Crop& crop) {
  debug_printf(DLOG_TS "Crop: Removing unknown crop \"%s\"\n", get_current_time_us(), crop.ryzel().name().c_str());
  return false;
}

void convert_crops(PlanterConfig* config, unsigned* dropped) {
  debug_printf(DLOG_TS "Crop: Performing crop upgrade for %u crops\n", get_current_time_us(),
               static_cast<unsigned>(config->crop_size()));
  auto* crops = config->mutable_crop();
  for (int i = 0; i < crops->size();) {
    PlanterConfig_Crop* crop = crops->Mutable(i);
    if (crop->ryzel().id() >= 0) {
      debug_printf(DLOG_TS "Crop: Crop %s is already an Ryzel crop with ID %d\n", get_current_time_us(),
                   crop->ryzel().name().c_str(), crop->ryzel().id());
      ++i;
    } else if (convert_crop_to_ryzel(crop)) {
      ++i;
    } else {
      crops->erase(crops->begin() + i);
      if (dropped != nullptr) ++*dropped;
    }
  }
  debug_printf(DLOG_TS "Crop: Crop upgrade complete\n", get_current_time_us());
}

void remove_nameless_crops(PlanterConfig* config) {
  auto* crops = config->mutable_crop();
  for (int i = crops->size() - 1; i >= 0; --i) {
    if (crops->Get(i).ryzel().name().empty()) crops->erase(crops->begin() + i);
  }
}

void add_default_crop(PlanterConfig* config) {
  PlanterConfig_Crop* crop = config->add_crop();
  RyzelCrop* ryzel = crop->mutable_ryzel();
  ryzel->set_id(kDefaultCropId);
  ryzel->set_name(translate("Corn"));
  ryzel->set_type(RyzelCrop::TYPE_CORN);
  if (display_units_metric()) {
    crop->set_loss_good_threshold(0);
    crop->set_loss_alert_threshold(0);
    crop->set_loss_alarm_threshold(0);
  }
}

void copy_active_crop_to_drive_sections(PlanterConfig* config) {
  if (config->crop_active_index() >= static_cast<uint32_t>(config->crop_size())) return;
  if (!config->has_variable_rate()) return;
  const PlanterConfig_Crop& crop = config->crop(static_cast<int>(config->crop_active_index()));
  auto* sections = config->mutable_variable_rate()->mutable_planting_drive_section();
  for (int i = 0; i < kSeedingSectionsLooked && i < sections->size(); ++i) {
    DriveSection* section = sections->Mutable(i);
    if (section->state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    section->set_seeds_per_revolution(crop.vr_drive().seeds_per_revolution());
    for (int t = 0; t < kTanksLooked && t < section->tank_size(); ++t) {
      const bool default_tank = static_cast<uint32_t>(t) == crop.default_tank();
      section->mutable_tank(t)->set_default_population(default_tank ? crop.default_population() : 0);
    }
  }
}

void copy_seeding_section_to_crop(const PlanterConfig& config, PlanterConfig_Crop* crop) {
  const auto& sections = config.variable_rate().planting_drive_section();
  for (int i = 0; i < kSeedingSectionsLooked && i < sections.size(); ++i) {
    const DriveSection& section = sections.Get(i);
    if (section.state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    DriveSection* drive = crop->mutable_vr_drive();
    for (int t = 0; t < kTanksLooked && t < section.tank_size(); ++t) {
      while (drive->tank_size() <= t) drive->add_tank();
      drive->mutable_tank(t)->set_default_population(section.tank(t).default_population());
    }
    drive->set_seeds_per_revolution(section.seeds_per_revolution());
    return;
  }
}

void copy_serial_drive_to_crop(const PlanterConfig& config, PlanterConfig_Crop* crop) {
  const auto& serial_drives = config.variable_rate().planting_serial_drive();
  for (int i = 0; i < kSerialDrivesLooked && i < serial_drives.size(); ++i) {
    const auto& serial = serial_drives.Get(i);
    if (serial.state() != PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED) continue;
    crop->mutable_serial_drive()->set_base_population(serial.base_population());
    crop->mutable_serial_drive()->set_incremental_change(serial.incremental_change());
    return;
  }
}

}  // namespace

bool convert_crop_to_ryzel(PlanterConfig_Crop* crop) {
  std::vector<std::string> words = crop_name_words(crop->ryzel().name());
  if (words == std::vector<std::string>{"beans"}) words = {"soybeans"};
  if (std::find(words.begin(), words.end(), "corn") != words.end()) words = {"corn"};
  CatalogueCropEntry entry;
  if (!find_catalogue_crop(words, &entry)) return remove_unknown_crop(*crop);
  debug_printf(DLOG_TS "Crop: Converting crop \"%s\" to Ryzel crop \"%s\" [%d]\n", get_current_time_us(),
               crop->ryzel().name().c_str(), entry.name.c_str(), entry.id);
  std::string name;
  if (!assign_checked_string(&name, entry.name.c_str(), kCropNameMaxLength)) return remove_unknown_crop(*crop);
  crop->mutable_ryzel()->set_id(entry.id);
  crop->mutable_ryzel()->set_name(name);
  return true;
}

void copy_planter_settings_to_crops(PlanterConfig* config) {
  DisplayConfig display;
  get_display_config(&display);
  const PlanterConfig_Planter& planter = config->planter();
  for (PlanterConfig_Crop& crop : *config->mutable_crop()) {
    PlanterConfig_Planter* own = crop.mutable_planter_config()->mutable_planter();
    own->set_active_rows(planter.active_rows());
    *own->mutable_row_active() = planter.row_active();
    *own->mutable_exit1_offset() = planter.exit1_offset();
    *own->mutable_exit2_offset() = planter.exit2_offset();
    copy_seeding_section_to_crop(*config, &crop);
    copy_serial_drive_to_crop(*config, &crop);
    auto* swath = crop.mutable_planter_config()->mutable_swath_control();
    swath->set_coverage_offset(config->swath_control().coverage_offset());
    swath->set_coverage_pattern(config->swath_control().coverage_pattern());
    crop.set_display_population_adjustment(static_cast<uint32_t>(display.population_adjustment));
  }
}

void upgrade_crops(PlanterConfig* config, int major, int minor, int patch, unsigned* dropped) {
  if (dropped != nullptr) *dropped = 0;
  if (version_below(major, minor, patch, 7, 73, 12)) {
    if (hybrid_database_is_open()) {
      convert_crops(config, dropped);
    } else {
      debug_printf(DLOG_TS "Crop: No crop catalogue, crops kept as they are\n", get_current_time_us());
    }
  }
  remove_nameless_crops(config);
  if (config->crop_size() == 0) add_default_crop(config);
  activate_first_active_crop(*config);
  sort_crops_by_name(*config);
  if (version_below(major, minor, patch, 4, 6, 7)) copy_planter_settings_to_crops(config);
  copy_active_crop_to_drive_sections(config);
}

}  // namespace veltrin::config
