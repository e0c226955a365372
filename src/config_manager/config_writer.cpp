// The configuration writer. Step order: take the file lock, open every
// temporary file, write the text (header, then the sections of the mode's
// groups) and the data files under the write mutex, starting each file's
// writes to the disk once it is complete; for a set with a manifest write
// the manifest and the journal the same way; finish (sync) every file, and
// only then rename them, text first and manifest last, sync the folder and
// remove the journal.
#include "config_manager/config_writer.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config_text.h"
#include "config/storage/staged_file.h"
#include "config/text/column_tables/crop_table.h"
#include "config/text/planter_keys/planter_text.h"
#include "config/text/column_tables/seed_hybrid_table.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_journal.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/system_info.h"
#include "config_manager/test_stand_ops.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/version.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

constexpr unsigned mode_bit(int mode) { return 1u << mode; }
constexpr unsigned kGroupA =
    mode_bit(CONFIG_WRITE_FULL) | mode_bit(CONFIG_WRITE_PLANTING) | mode_bit(CONFIG_WRITE_FIELD);
constexpr unsigned kGroupB = mode_bit(CONFIG_WRITE_FULL) | mode_bit(CONFIG_WRITE_PLANTING);
constexpr unsigned kGroupC = mode_bit(CONFIG_WRITE_FULL) | mode_bit(CONFIG_WRITE_SYSTEM);

void write_client_farm_field_sections(std::FILE* file, const veltrin::config::PlanterConfig&) {
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->write_text_sections(file);
}

void write_text(std::FILE* file, const std::string& text) { std::fwrite(text.data(), 1, text.size(), file); }

void write_crop_table(std::FILE* file, const veltrin::config::PlanterConfig& config) {
  std::string text;
  veltrin::config::write_crop_config_table(&text, config);
  write_text(file, text);
}

void write_seed_hybrid_table(std::FILE* file, const veltrin::config::PlanterConfig& config) {
  std::string text;
  veltrin::config::write_seed_hybrid_config_table(&text, config);
  write_text(file, text);
}

// The planter and sidedress sections, then the PCS section.
void write_planter_sections(std::FILE* file, const veltrin::config::PlanterConfig& config) {
  std::string text;
  veltrin::config::write_planter_config_section(&text, config, 0);
  veltrin::config::write_planter_config_section(&text, config, 1);
  veltrin::config::write_key_table_section(&text, veltrin::config::KeyTable::kPcs, config,
                                           veltrin::config::TextBlock::kConfigText);
  write_text(file, text);
}

void write_system_key_sections(std::FILE* file, const veltrin::config::PlanterConfig& config) {
  using veltrin::config::KeyTable;
  std::string text;
  for (const KeyTable table : {KeyTable::kAdvanced, KeyTable::kDownForce, KeyTable::kWm, KeyTable::kFertility}) {
    veltrin::config::write_key_table_section(&text, table, config, veltrin::config::TextBlock::kConfigText);
  }
  write_text(file, text);
}

void write_srm_peripherals(std::FILE* file, const veltrin::config::PlanterConfig&) { srm_periph_write_section(file); }

void write_display_settings(std::FILE* file, const veltrin::config::PlanterConfig&) {
  write_display_config_section(file);
}

void write_sound_settings(std::FILE* file, const veltrin::config::PlanterConfig&) { sound_write_section(file); }

void write_test_stand_settings(std::FILE* file, const veltrin::config::PlanterConfig&) {
  calvex_ultra_write_sections(file);
}

// The text sections in file order, each with the modes that write it.
struct SectionWriter {
  unsigned modes;
  void (*write)(std::FILE* file, const veltrin::config::PlanterConfig& config);
};

constexpr SectionWriter kSectionWriters[] = {
    {kGroupA, &write_client_farm_field_sections},  // field
    {kGroupA, &write_crop_table},
    {kGroupA, &write_seed_hybrid_table},
    {kGroupB, &write_planter_sections},  // planting
    {kGroupB, &write_srm_peripherals},
    {kGroupC, &write_system_key_sections},  // system
    {kGroupC, &write_display_settings},
    {kGroupC, &write_sound_settings},
    {kGroupC, &write_test_stand_settings},
};

void write_header(std::FILE* file) {
  const SystemInfo info = system_info();
  std::fprintf(file, "[Trelix Orvane Configuration]\n");
  std::fprintf(file, "file_format=%d\n", 1);
  std::fprintf(file, "display_unit_software_version=%s\n", kOrvVersion);
  std::fprintf(file, "display_unit_hardware_version=%d\n", static_cast<int>(info.hardware_version));
  std::fprintf(file, "display_unit_serial_number=%d\n", static_cast<int>(info.serial_number));
}

void set_message(std::string* message, const char* text) {
  if (message != nullptr) *message = translate(text);
}

// The files of one write, opened in order; null entries are not written.
struct StagedSet {
  std::unique_ptr<StagedFile> text;
  std::unique_ptr<StagedFile> planter;
  std::unique_ptr<StagedFile> cff;
  std::unique_ptr<StagedFile> manifest;
  std::unique_ptr<StagedFile> journal;  // never committed: removed when the write ends
};

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool open_files(const ConfigWriteRequest& request, StagedSet* files, std::string* message) {
  const std::string folder = folder_of(request.text_path) + "/";
  files->text = std::make_unique<StagedFile>(folder + kTemporaryTextName, request.text_path);
  if (!files->text->open(false)) {
    set_message(message, "Error opening configuration data file.");
    debug_printf(DLOG_TS "Error opening configuration data file (%s) for export\n", get_current_time_us(),
                 files->text->temporary_path().c_str());
    return false;
  }
  if (request.mode != CONFIG_WRITE_FULL) return true;
  if (!request.planter_path.empty()) {
    files->planter = std::make_unique<StagedFile>(folder + kTemporaryPlanterName, request.planter_path);
    if (!files->planter->open(true)) {
      set_message(message, "Error opening planter configuration data file.");
      debug_printf(DLOG_TS "Error opening planter configuration data file (%s) for export\n", get_current_time_us(),
                   files->planter->temporary_path().c_str());
      return false;
    }
  }
  // Without the store in place the data file on disk stays as it is.
  if (!request.cff_path.empty() && client_farm_field_files() != nullptr) {
    files->cff = std::make_unique<StagedFile>(folder + kTemporaryCffName, request.cff_path);
    if (!files->cff->open(true)) {
      set_message(message, "Error opening client/farm/field configuration data file.");
      debug_printf(DLOG_TS "Error opening CFF configuration data file (%s) for export\n", get_current_time_us(),
                   files->cff->temporary_path().c_str());
      return false;
    }
  }
  return true;
}

// Writes everything under the write mutex; false when a file could not be
// written. The disk writes of one file overlap the making of the next.
bool write_contents(const ConfigWriteRequest& request, const StagedSet& files) {
  std::lock_guard<std::mutex> write_lock(config_write_mutex());
  const veltrin::config::ConfigRef current = config_in_force();
  write_header(files.text->file());
  for (const SectionWriter& section : kSectionWriters) {
    if ((section.modes & mode_bit(request.mode)) != 0) section.write(files.text->file(), current.config());
  }
  bool ok = files.text->start_sync();
  if (files.planter) ok = files.planter->write_message(current.config()) && files.planter->start_sync() && ok;
  if (files.cff) {
    const int fd = files.cff->descriptor();
    ok = fd >= 0 && client_farm_field_files()->save_binary(fd) && files.cff->start_sync() && ok;
  }
  return ok;
}

// Every file's writes are under way by now, so the first sync carries them
// all and the later ones find little left to wait for.
bool finish_files(const StagedSet& files) {
  bool ok = true;
  for (StagedFile* file :
       {files.text.get(), files.planter.get(), files.cff.get(), files.manifest.get(), files.journal.get()}) {
    if (file == nullptr) continue;
    if (!file->finish()) {
      debug_printf(DLOG_TS "Error writing configuration data file (%s)\n", get_current_time_us(),
                   file->temporary_path().c_str());
      ok = false;
    }
  }
  return ok;
}

bool commit_files(const StagedSet& files, std::string* message) {
  struct Rename {
    StagedFile* file;
    const char* failure;
  };
  const Rename renames[] = {{files.text.get(), "Error renaming config file."},
                            {files.planter.get(), "Error renaming planter config file."},
                            {files.cff.get(), "Error renaming CFF config file."},
                            {files.manifest.get(), "Error renaming config file."}};
  for (const Rename& rename : renames) {
    if (rename.file == nullptr || rename.file->commit()) continue;
    set_message(message, rename.failure);
    debug_printf(DLOG_TS "Error renaming config file (%s) to (%s)\n", get_current_time_us(),
                 rename.file->temporary_path().c_str(), rename.file->final_path().c_str());
    return false;
  }
  sync_folder(folder_of(files.text->final_path()));
  return true;
}

// Opens a file of the set's own (manifest or journal) and starts writing bytes to the disk.
std::unique_ptr<StagedFile> stage_bytes(const std::string& temporary_path, const std::string& final_path,
                                        const std::string& bytes) {
  auto file = std::make_unique<StagedFile>(temporary_path, final_path);
  if (!file->open(true)) return nullptr;
  const int fd = file->descriptor();
  if (fd < 0 || !write_bytes(fd, bytes)) return nullptr;
  return file->start_sync() ? std::move(file) : nullptr;
}

// Once the set's files are written: the manifest of their sizes and CRC-32s
// and the journal naming every temporary, the manifest's last. Both are
// synced with the files; the journal is never renamed, so it is removed as
// the write ends, after the renames.
bool stage_as_one(const ConfigWriteRequest& request, StagedSet* files) {
  std::vector<SetFileEntry> entries;
  for (const StagedFile* file : {files->text.get(), files->planter.get(), files->cff.get()}) {
    if (file == nullptr) continue;
    SetFileEntry& entry = entries.emplace_back();
    entry.temporary = base_name(file->temporary_path());
    entry.name = base_name(file->final_path());
    if (!digest_file(file->temporary_path(), &entry.digest)) return false;
  }
  const std::string folder = folder_of(request.text_path);
  const std::string manifest = format_set_record(SetRecordKind::kManifest, entries);
  files->manifest = stage_bytes(folder + "/" + kTemporaryManifestName, request.manifest_path, manifest);
  if (files->manifest == nullptr) return false;
  entries.push_back({kTemporaryManifestName, base_name(request.manifest_path), digest_of(manifest)});
  const std::string journal = journal_path(folder);
  files->journal = stage_bytes(journal, journal, format_set_record(SetRecordKind::kJournal, entries));
  return files->journal != nullptr;
}

int write_locked(const ConfigWriteRequest& request, std::string* message) {
  StagedSet files;
  if (!open_files(request, &files, message)) return 0;
  const bool as_one = !request.manifest_path.empty();
  const bool written = write_contents(request, files) && (!as_one || stage_as_one(request, &files));
  if (!finish_files(files) || !written) {
    set_message(message, "Error saving the updated configuration data.");
    return 0;
  }
  if (!commit_files(files, message)) return 0;
  set_message(message, "Successfully exported the configuration.");
  return 1;
}

}  // namespace

int write_config_set(const ConfigWriteRequest& request, std::string* message) {
  ConfigFileLock& lock = config_file_lock();
  if (!(request.wait_for_lock ? lock.lock() : lock.try_lock())) {
    debug_printf(DLOG_TS "Error acquiring lock for the config file.\n", get_current_time_us());
    return 0;
  }
  const int result = write_locked(request, message);
  lock.unlock();
  return result;
}

int write_config_files(int mode, const char* text_path, const char* planter_path, const char* cff_path,
                       std::string* message) {
  ConfigWriteRequest request;
  request.mode = mode;
  request.text_path = text_path != nullptr ? text_path : "";
  request.planter_path = planter_path != nullptr ? planter_path : "";
  request.cff_path = cff_path != nullptr ? cff_path : "";
  return write_config_set(request, message);
}

}  // namespace ThreadComm
