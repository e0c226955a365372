// The read order: client/farm/field data file, planter data file, then the
// text. A section of the text that a data file already supplied is skipped,
// so the binary files stay the authority for what they hold.
#include "config_manager/config_loader.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "config/display/display_config.h"
#include "config/display/display_config_text.h"
#include "config/planter/planter_config_init.h"
#include "config/text/column_tables/crop_table.h"
#include "config/text/planter_keys/planter_text.h"
#include "config/text/column_tables/seed_hybrid_table.h"
#include "config/upgrade/loaded_planter_bounds.h"
#include "config_manager/config_load_upgrades.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_text_lines.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/test_stand_ops.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "io/file_utils.h"
#include "logging/log_macros.h"
#include "logging/logging_properties.h"
#include "options/options.h"
#include "platform/clock.h"
#include "proto/bounded_parse.h"
#include "syslog/event_posting.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;

// What one load has found so far, filled by the binary readers first and then line by line from
// the text. The found flags are only ever raised while reading, so a later section can't undo what
// an earlier one established.
struct LoadState {
  bool planter_from_binary = false;
  bool cff_from_binary = false;
  // Raised only when a section has been opened in a store that exists, so read_line can use the
  // store without testing it again.
  bool cff_text_seen = false;
  bool crops_seen = false;
  bool hybrids_seen = false;
  bool planter_sections_seen = false;
  bool planter_extra_seen = false;
  bool display_seen = false;
  bool display_read = false;
  bool sound_seen = false;
  bool sound_read = false;
  bool srm_seen = false;
  bool test_stand_seen = false;
  bool test_stand_customers_seen = false;
  bool sidedress_map_seen = false;
  bool old_format = false;
  bool advanced_argument = false;
  std::vector<std::string> damaged_data_files;
  veltrin::config::CropTableReader crop_table;
  veltrin::config::SeedHybridTableReader seed_hybrid_table;
  FileVersion version;
  // The section that the following key lines belong to; it stays in force until the next section
  // line.
  ConfigSection section = ConfigSection::kNone;
};

// The whole file, or nothing when it is missing or empty.
bool read_whole_file(const std::string& path, std::string* bytes) {
  if (path.empty()) return false;
  *bytes = veltrin::io::FileUtils::readFile(path);
  return !bytes->empty();
}

// Shared by both binary readers: a damaged file doesn't stop the load, it is logged and its path
// kept for the outcome.
void passed_over_damaged(const std::string& path, LoadState* state) {
  debug_printf(DLOG_TS "CONFIG: Error parsing %s\n", get_current_time_us(), path.c_str());
  state->damaged_data_files.push_back(path);
}

// Without a store, or with a missing or empty file, this returns quietly and leaves
// cff_from_binary false, so the text sections supply the data instead. Only a file with content
// that fails to parse is listed as damaged.
void read_cff_binary(const ConfigLoadSpec& load_request, ClientFarmFieldFiles* store, LoadState* state) {
  std::string bytes;
  if (store == nullptr || !read_whole_file(load_request.client_farm_field_path, &bytes)) return;
  veltrin::protobuf::ClientFarmFieldConfig tree;
  if (!veltrin::protobuf::parse_bounded(bytes.data(), bytes.size(), &tree)) {
    passed_over_damaged(load_request.client_farm_field_path, state);
    return;
  }
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "CONFIG: Loading CFF from %s\n", get_current_time_us(),
                 load_request.client_farm_field_path.c_str());
  }
  // The flag is raised after the store has taken the tree. From then on read_line opens no
  // client/farm/field section of the text.
  store->load_binary(tree);
  state->cff_from_binary = true;
}

// A file that parses but holds a value the upgrades cannot take is passed
// over as a damaged one.
void read_planter_binary(const std::string& path, PlanterConfig* target, LoadState* state) {
  std::string bytes;
  if (!read_whole_file(path, &bytes)) return;
  if (!veltrin::protobuf::parse_bounded(bytes.data(), bytes.size(), target)) {
    passed_over_damaged(path, state);
    return;
  }
  // An empty answer means every value is acceptable; otherwise the text names what lies outside,
  // for the log.
  const std::string outside = veltrin::config::loaded_planter_out_of_limits(*target);
  if (!outside.empty()) {
    debug_printf(DLOG_TS "CONFIG: %s holds %s, outside its limits\n", get_current_time_us(), path.c_str(),
                 outside.c_str());
    // The parse has already filled the target, so it is emptied again. Otherwise the text would be
    // read on top of the refused values.
    target->Clear();
    state->damaged_data_files.push_back(path);
    return;
  }
  // The binary file stands for all planter parts at once. Raising every flag makes the later
  // upgrades run and keeps initialise_planter_config from replacing what was loaded.
  state->planter_from_binary = true;
  state->crops_seen = true;
  state->hybrids_seen = true;
  state->planter_sections_seen = true;
  state->planter_extra_seen = true;
}

constexpr unsigned kErrorLevel = 2;

// Touches the logging configuration first so that it outlives the logger.
veltrin::logging::Logger make_logger() {
  veltrin::logging::logging_properties();
  return veltrin::logging::Logger("com.veltrin.config.ConfigLoader");
}

veltrin::logging::Logger& logger() {
  // Built at the first call and kept for the life of the process, so loads that report nothing
  // never create it.
  static veltrin::logging::Logger named = make_logger();
  return named;
}

// A load that left fields out is an error for the log and an event for the operator.
void report_fields_without_room(const ConfigLoadSpec& load_request, int fields) {
  // One text serves both the log and the operator's event, so the two can't differ.
  std::string details;
  string_printf(&details, "%d fields not loaded: the field list is full", fields);
  VLOG(logger(), kErrorLevel, "Configuration " << load_request.text_path << ": " << details);
  syslog_post_report(details);
}

// Any section not named here maps to clients, so callers check is_cff_section first.
CffTextSection cff_section(ConfigSection section) {
  switch (section) {
    case ConfigSection::kCffFields:
      return CffTextSection::kFields;
    case ConfigSection::kCffSeedHybrids:
      return CffTextSection::kFieldSeedHybrids;
    case ConfigSection::kCffFarms:
      return CffTextSection::kFarms;
    default:
      return CffTextSection::kClients;
  }
}

bool is_cff_section(ConfigSection section) {
  return section == ConfigSection::kCffFields || section == ConfigSection::kCffSeedHybrids ||
         section == ConfigSection::kCffFarms || section == ConfigSection::kCffClients;
}

// The single-crop layout of older files keeps exactly one crop.
void prepare_legacy_crop(PlanterConfig* target, LoadState* state) {
  // Runs for every key line of the legacy section, so it must not wipe what earlier lines stored.
  // The first line usually finds the flags unset, drops the crops and adds one; later lines find
  // both flags set and exactly one crop, and return here.
  if (state->crops_seen && state->hybrids_seen && target->crop_size() == 1) return;
  target->clear_crop();
  target->add_crop();
  state->crops_seen = true;
  state->hybrids_seen = true;
}

// A key line of a data file's "[Configuration]" block: a key of the active
// crop, else of its tank-slot hybrids, else a planter-family key (also in
// the sidedress mode in a sidedress data file).
void read_header_block_key(const ConfigTextLine& parsed, PlanterConfig* target, LoadState* state) {
  // A key without a value changes nothing.
  if (parsed.value.empty()) return;
  // The readers are tried in turn and the first one that accepts the key ends the search, so a
  // crop key never reaches the hybrid or planter readers.
  if (veltrin::config::read_crop_header_key(target, parsed.key, parsed.value, state->old_format)) return;
  // Crop 0 must exist here; prepare_legacy_crop, called just before for the same line, sees to
  // that.
  if (veltrin::config::read_seed_hybrid_header_key(target->mutable_crop(0), parsed.key, parsed.value)) return;
  // In a sidedress file the key is applied twice, first with mode 1 and then with mode 0, so both
  // sets receive the value.
  if (state->sidedress_map_seen) {
    veltrin::config::read_planter_config_line(target, parsed.key, parsed.value, 1, &state->planter_sections_seen,
                                              &state->advanced_argument);
  }
  veltrin::config::read_planter_config_line(target, parsed.key, parsed.value, 0, &state->planter_sections_seen,
                                            &state->advanced_argument);
}

// A line of the crop or seed-hybrid table or a key line of a planter-family
// section; the binary planter file, when read, supplies all of them.
void read_planter_family_line(const ConfigTextLine& parsed, const std::string& line, PlanterConfig* target,
                              LoadState* state) {
  switch (state->section) {
    case ConfigSection::kCropTable:
      // The table reader gets the line up to its first '='. For "a,b=c" that is "a,b"; a line
      // without '=' is passed whole, because find then returns npos.
      state->crop_table.read_crop_config_table_line(target, line.substr(0, line.find('=')), display_units_metric(),
                                                    state->old_format);
      // The table counts as seen once its header has been read. A section line with no header
      // after it leaves the flag down, and the crop upgrade is then not run on its account.
      state->crops_seen = state->crops_seen || state->crop_table.header_read();
      break;
    case ConfigSection::kSeedHybridTable:
      state->seed_hybrid_table.read_seed_hybrid_config_table_line(target, line.substr(0, line.find('=')),
                                                                  state->old_format);
      state->hybrids_seen = state->hybrids_seen || state->seed_hybrid_table.header_read();
      break;
    case ConfigSection::kPlanter:
    case ConfigSection::kSidedress:
      if (parsed.value.empty()) return;
      // The last section line decides the mode: 1 for sidedress, 0 for the planter.
      veltrin::config::read_planter_config_line(target, parsed.key, parsed.value,
                                                state->section == ConfigSection::kSidedress ? 1 : 0,
                                                &state->planter_sections_seen, &state->advanced_argument);
      // The or keeps the flag up once any line has raised it. It later decides whether the
      // down-force upgrade and the calibration log run.
      state->planter_extra_seen = state->planter_extra_seen || state->advanced_argument;
      break;
    default:
      break;
  }
}

// Whether the display's own settings (the update key and servers, the
// package key, the backlight...) keep their values through a load: they are
// read only from the display's own files, and not by a load that leaves the
// client/farm/field data alone.
bool keeps_device_local_settings(const ConfigLoadSpec& load_request) {
  // Example: own files with with_client_farm_field 1 give false, so the local settings are read;
  // the same files with 0 give true, and they are kept.
  return !load_request.own_files || load_request.with_client_farm_field == 0;
}

// A key line of the display or sound settings.
void read_settings_key(const ConfigTextLine& parsed, const ConfigLoadSpec& load_request, LoadState* state, bool display,
                       bool sound) {
  // An empty value leaves the setting as it was and does not count as read, so it can't trigger an
  // upgrade.
  if (parsed.value.empty()) return;
  if (display) {
    // Found by name alone, apart from what read_display_config_key does with the value.
    // display_read therefore tells that the file held a known display key, which the display
    // upgrade depends on.
    if (find_display_config_key(parsed.key) != nullptr) state->display_read = true;
    read_display_config_key(parsed.key, parsed.value, &state->display_seen, keeps_device_local_settings(load_request));
  }
  if (sound && sound_read_setting(parsed.key, parsed.value, &state->sound_seen)) state->sound_read = true;
}

// Sends one line of text to the reader of its section. A section line only switches the state and
// returns; a key line is tested against the current section. The tests depend on flags set by
// earlier lines and by the binary files, so lines must arrive in file order and after the
// binaries.
void read_line(const std::string& line, const ConfigLoadSpec& load_request, PlanterConfig* target,
               ClientFarmFieldFiles* store, LoadState* state) {
  const ConfigTextLine parsed = classify_config_line(line);
  if (parsed.kind == ConfigTextLine::Kind::kIgnored) return;
  if (parsed.kind == ConfigTextLine::Kind::kSection) {
    state->section = section_of(line);
    if (is_sidedress_field_map(line)) state->sidedress_map_seen = true;
    // A section is opened in the store only when the load wants this data and no binary file
    // supplied it. Otherwise cff_text_seen stays false and the lines of the section are passed
    // over below.
    if (is_cff_section(state->section) && load_request.with_client_farm_field != 0 && !state->cff_from_binary &&
        store != nullptr) {
      state->cff_text_seen = true;
      store->begin_text_section(cff_section(state->section));
    }
    return;
  }
  // The version is looked for in these two sections only. A key of the same name elsewhere is not
  // taken as the file's version.
  const bool versioned = state->section == ConfigSection::kHeader || state->section == ConfigSection::kLegacy;
  if (versioned) {
    if (parsed.key == "display_unit_software_version" && !parsed.value.empty()) {
      read_software_version(parsed.value, &state->version);
    }
    // Once raised, the flag holds for the rest of the file. The table readers take it with each
    // line, so the version has to stand before the tables to affect them.
    if (is_old_format(state->version)) state->old_format = true;
  }
  if (state->section == ConfigSection::kLegacy) {
    // Must come first, since the key readers that follow write into crop 0.
    prepare_legacy_crop(target, state);
    read_header_block_key(parsed, target, state);
    // The older layout keeps display and sound keys in the same block, so both readers are offered
    // the line.
    read_settings_key(parsed, load_request, state, true, true);
  }
  // A planter file that was read wins over these sections of the text.
  if (!state->planter_from_binary) read_planter_family_line(parsed, line, target, state);
  // Several sections may follow one another, so each line is passed together with the section it
  // came from.
  if (is_cff_section(state->section) && state->cff_text_seen) store->read_text_line(cff_section(state->section), line);
  if (state->section == ConfigSection::kDisplay) read_settings_key(parsed, load_request, state, true, false);
  if (state->section == ConfigSection::kSound) read_settings_key(parsed, load_request, state, false, true);
  if (state->section == ConfigSection::kTestStand && !parsed.value.empty()) {
    calvex_ultra_read_setting(parsed.key, parsed.value, &state->test_stand_seen);
  }
  if (state->section == ConfigSection::kTestStandCustomers) {
    calvex_ultra_read_customer_line(line, &state->test_stand_customers_seen);
  }
  if (state->section == ConfigSection::kSrmPeripherals) srm_periph_read_line(line, &state->srm_seen);
}

// Reads to the end of the file whatever the length of its lines: getline enlarges one buffer as
// needed and reuses it for the next line. The caller keeps ownership of the file and closes it.
void read_text(std::FILE* file, const ConfigLoadSpec& load_request, PlanterConfig* target, ClientFarmFieldFiles* store,
               LoadState* state) {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t length = 0;
  // getline returns -1 at the end of the file and also on a read error, so either one ends the
  // loop.
  while ((length = getline(&buffer, &capacity, file)) >= 0) {
    // Built from the length rather than up to the first zero byte. Line ends are then stripped, so
    // files with "\r\n" and "\n" read alike.
    std::string line(buffer, static_cast<std::size_t>(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    read_line(line, load_request, target, store, state);
  }
  // getline allocates with malloc, so the buffer goes back through free, also when no line was
  // read.
  std::free(buffer);
}

}  // namespace

bool is_data_file_path(const std::string& path) {
  // Five characters are the least that leave a name before the suffix: "a.dat" and "A.DAT" pass,
  // while ".dat" alone, with four, does not. The size test also keeps the pointer arithmetic
  // inside the string.
  return path.size() >= 5 && g_ascii_strcasecmp(path.c_str() + path.size() - 4, ".dat") == 0;
}

ValidationResult read_config_files(const ConfigLoadSpec& load_request, PlanterConfig* target,
                                   ConfigLoadOutcome* outcome) {
  // Comes before the store is fetched and filled, and runs even when the text then can't be
  // opened.
  prepare_config_stores();
  // The text is opened before any data file is read, so a failure here returns with the target and
  // the outcome untouched and no load begun in the store.
  std::FILE* file = std::fopen(load_request.text_path.c_str(), "r");
  if (file == nullptr) {
    debug_printf(DLOG_TS "CONFIG: Error opening configuration data file (%s)\n", get_current_time_us(),
                 load_request.text_path.c_str());
    return ValidationResult::failure(translate("Error loading the configuration file."));
  }
  // Null means the client/farm/field data is left alone; the later steps test this pointer rather
  // than the request.
  ClientFarmFieldFiles* store = load_request.with_client_farm_field != 0 ? client_farm_field_files() : nullptr;
  if (store != nullptr) store->begin_load();
  LoadState state;
  state.display_seen = state.sound_seen = load_request.with_client_farm_field == 0;
  // The data files come before the text because read_line skips sections according to the flags
  // they raise.
  if (store != nullptr) read_cff_binary(load_request, store, &state);
  read_planter_binary(load_request.planter_path, target, &state);
  read_text(file, load_request, target, store, &state);

  // planter_extra_seen is left out of the test: further planter settings alone don't count as a
  // planter configuration.
  const bool planter_found =
      state.planter_from_binary || state.crops_seen || state.hybrids_seen || state.planter_sections_seen;
  // A full load that found no planter data starts from initial values. The flags are raised as if
  // a binary file had been read, so the same upgrades run on them.
  if (load_request.full == 1 && !planter_found) {
    veltrin::config::initialise_planter_config(target, false);
    state.planter_from_binary = state.crops_seen = state.hybrids_seen = true;
    state.planter_sections_seen = state.planter_extra_seen = true;
  }
  if (store != nullptr && (state.cff_from_binary || state.cff_text_seen)) {
    // The version may come from the text, so the store is finished only after the last line. When
    // neither source supplied data, the store is not finished at all.
    outcome->fields_without_room = store->finish_load(state.version);
    if (outcome->fields_without_room > 0) report_fields_without_room(load_request, outcome->fields_without_room);
  }
  LoadedParts parts;
  parts.planter_from_binary = state.planter_from_binary;
  parts.planter_sections_seen = state.planter_sections_seen;
  parts.planter_extra_seen = state.planter_extra_seen;
  parts.crops_seen = state.crops_seen;
  parts.hybrids_seen = state.hybrids_seen;
  parts.display_seen = state.display_seen;
  parts.display_read = state.display_read;
  parts.sound_seen = state.sound_seen;
  parts.sound_read = state.sound_read;
  parts.test_stand_seen = state.test_stand_seen;
  // Runs after initial values have been filled in and before the outcome is written, so the caller
  // receives a target that is already upgraded.
  complete_loaded_config(load_request, parts, state.version, target);

  outcome->version = state.version;
  outcome->loaded_from_data_file = is_data_file_path(load_request.text_path);
  // Moved out, as the state is not used again.
  outcome->damaged_data_files = std::move(state.damaged_data_files);
  std::fclose(file);
  return ValidationResult::success();
}

}  // namespace ThreadComm
