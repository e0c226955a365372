// The companion import subscriber's handlers.
#include "mapping/recording/cultora_import_subscriber.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "accessorysync.pb.h"
#include "companion/accessory_import_events.h"
#include "companion/companion_message_ids.h"
#include "companion/protobuf_utils.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/config_loading.h"
#include "config_manager/system_info.h"
#include "event/event_bus.h"
#include "fieldmap/companion_archive_reader.h"
#include "fieldmap/delivered_file.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "io/file_utils.h"
#include "io/tar_gz_file.h"
#include "io/temp_dir.h"
#include "io/zip_file.h"
#include "logging/log_levels.h"
#include "logging/log_macros.h"
#include "logging/logger.h"
#include "mapping/import/rx_import_runnable.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::subscriber {
namespace {

namespace fs = std::filesystem;
namespace sync_event = veltrin::accessorysync::event;

constexpr char kExportArchiveName[] = "PlantingSwathCoverageExport.zip";
constexpr char kTerravoPackageName[] = "prescriptions.terravo";
constexpr char kTempFolderFailure[] = ", could not create temp folder on SD card";
constexpr char kUnzipFailure[] = ", failed to unzip: ";

const logging::Logger& import_logger() {
  static const logging::Logger logger("com.veltrin.orv.CultoraImportSubscriber");
  return logger;
}

// The common start of a file handler: false, after one error record, when
// the file is missing or empty, or does not lie in the inbox.
bool take_delivery(const char* handler, const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size == 0) {
    VLOG(import_logger(), logging::level::kError, handler << ", path does not exist: " << path);
    return false;
  }
  if (!fieldmap::is_delivered_file(CultoraImportSubscriber::kInboxFolder, path)) {
    VLOG(import_logger(), logging::level::kError, handler << ", path is not a delivered file: " << path);
    return false;
  }
  VLOG(import_logger(), logging::level::kTrace, handler << ", path: " << path);
  return true;
}

void delete_delivery(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// The frame of a file handler that needs a work folder: the delivery is
// taken, the work folder made (else logged, and the delivery left alone),
// the work done in it, and the delivery deleted.
void with_work_folder(const char* handler, const char* folder_failure, const std::string& path,
                      const std::function<void(const std::string& work)>& work) {
  if (!take_delivery(handler, path)) return;
  const io::TempDir folder(CultoraImportSubscriber::kWorkBase);
  if (!folder.is_directory()) {
    VLOG(import_logger(), logging::level::kError, handler << folder_failure);
    return;
  }
  work(folder.path());
  delete_delivery(path);
}

// Imports the prescriptions, shapefiles and packages of the work folder and
// ties them to their fields, asking the operator where needed; returns once
// every question is answered. Only a failure is reported.
void import_work_folder(const std::string& work) { Mapping::RxImportRunnable(work.c_str(), false).run(); }

void show_popup(TextArg text) {
  Gui::Popup popup;
  popup.set_text(text);
  popup.post();
}

// An archive that did not unpack: logged, and the operator told which file
// was refused and why (the archive's refusal, else damage).
void refuse_archive(const char* handler, const std::string& path, const std::string& refusal) {
  VLOG(import_logger(), logging::level::kError, handler << kUnzipFailure << path);
  const std::string why = refusal.empty() ? std::string(translate("it is damaged or could not be unpacked")) : refusal;
  show_popup((translate("A file from the tablet was refused: ") + fs::path(path).filename().string() + " (" + why +
              ").")
                 .c_str());
}

// Imports the prescriptions of an unpacked archive, or refuses it.
void import_unpacked(const char* handler, const std::string& path, const std::string& work, bool unpacked,
                     const std::string& refusal) {
  if (unpacked) {
    import_work_folder(work);
  } else {
    refuse_archive(handler, path, refusal);
  }
}

}  // namespace

bool CultoraImportSubscriber::Links::load_configuration_text(const std::string& path, std::string* message) {
  return ThreadComm::load_config_files(path.c_str(), nullptr, nullptr, 0, 0, message, 1, 1);
}

CultoraImportSubscriber::Links& CultoraImportSubscriber::default_links() {
  static Links links;
  return links;
}

CultoraImportSubscriber::CultoraImportSubscriber(Links& links) : links_(links) {}

CultoraImportSubscriber::~CultoraImportSubscriber() { event::EventBus::instance().unsubscribeAll(this); }

void CultoraImportSubscriber::preInitialize() {
  event::EventBus& bus = event::EventBus::instance();
  const std::shared_ptr<CultoraImportSubscriber> self = shared_from_this();
  bus.subscribe(self, &CultoraImportSubscriber::processRxUpdate, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processShapeFileInstall, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processPrescriptionBundleInstall, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processSystemConfigImport, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processPlantingConfigImport, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processCropConfigImport, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processSwathCoverageImport, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processSwathCoverageExport, kDispatcherName);
  bus.subscribe(self, &CultoraImportSubscriber::processSyncComplete, kDispatcherName);
}

void CultoraImportSubscriber::initialize() {
  VLOG(import_logger(), logging::level::kDebug, "Initializing CultoraImportSubscriber");
}

void CultoraImportSubscriber::processRxUpdate(sync_event::AccessoryRxUpdateEvent* event) {
  const std::string path = event->path();
  with_work_folder("processAccessoryRxUpdate", kTempFolderFailure, path, [&path](const std::string& work) {
    std::error_code error;
    fs::copy_file(path, work + "/" + kTerravoPackageName, error);
    if (!error) import_work_folder(work);
  });
}

void CultoraImportSubscriber::processShapeFileInstall(sync_event::AccessoryShapeFileInstallEvent* event) {
  static constexpr char kHandler[] = "processAccessoryShapeFileImport";
  const std::string path = event->path();
  with_work_folder(kHandler, kTempFolderFailure, path, [&path](const std::string& work) {
    io::ZipFile archive(path, io::ZipFile::ZIP_JUNK_PATHS);
    const bool unpacked = archive.unzip(work);
    import_unpacked(kHandler, path, work, unpacked, archive.refusal());
  });
}

void CultoraImportSubscriber::processPrescriptionBundleInstall(
    sync_event::AccessoryPrescriptionBundleInstallEvent* event) {
  static constexpr char kHandler[] = "processAccessoryPrescriptionBundleInstall";
  const std::string path = event->path();
  with_work_folder(kHandler, kTempFolderFailure, path, [&path](const std::string& work) {
    io::TarGzFile archive(path);
    const bool unpacked = archive.extract(work);
    import_unpacked(kHandler, path, work, unpacked, archive.refusal());
  });
}

void CultoraImportSubscriber::processSystemConfigImport(sync_event::AccessorySystemConfigFileImportEvent* event) {
  processConfigEvent(event->path());
}

void CultoraImportSubscriber::processPlantingConfigImport(sync_event::AccessoryPlantingConfigFileImportEvent* event) {
  processConfigEvent(event->path());
}

void CultoraImportSubscriber::processCropConfigImport(sync_event::AccessoryCropConfigFileImportEvent* event) {
  processConfigEvent(event->path());
}

void CultoraImportSubscriber::processConfigEvent(const std::string& path) {
  static constexpr char kHandler[] = "processAccessoryConfigFileImport";
  if (!take_delivery(kHandler, path)) return;
  io::ZipFile archive(path, io::ZipFile::ZIP_JUNK_PATHS);
  const io::TempDir work(kWorkBase);
  if (!work.is_directory()) {
    VLOG(import_logger(), logging::level::kError, kHandler << kTempFolderFailure);
    delete_delivery(path);
    return;
  }
  if (!archive.unzip(work.path())) {
    refuse_archive(kHandler, path, archive.refusal());
    delete_delivery(path);
    return;
  }
  std::error_code error;
  const fs::directory_iterator entries(work.path(), error);
  if (!error && entries != fs::directory_iterator()) {
    const fs::directory_entry& first = *entries;
    if (fs::is_regular_file(first.symlink_status(error)) && first.file_size(error) > 0 && !error) {
      std::string message;
      links_.load_configuration_text(first.path().string(), &message);
      show_popup(message.c_str());
    }
  }
  delete_delivery(path);
}

void CultoraImportSubscriber::processSwathCoverageImport(sync_event::AccessorySwathCoverageFileImportEvent* event) {
  const std::string path = event->path();
  with_work_folder("processAccessorySwathCoverageFileImport", ", failed to create temp folder on SD card", path,
                   [this, &path](const std::string& work) { importSwath(path, work); });
}

void CultoraImportSubscriber::importSwath(const std::string& path, const std::string& work_folder) {
  protobuf::FieldConfig field;
  std::string folder;
  if (!fieldExists(field, folder)) return;
  post_mapping_control_type(MAPPING_CONTROL_IN_SWATH_MAPS_BUSY);
  const bool merged = fieldmap::companion_archive_reader().import_swath_coverage(path, work_folder, folder);
  if (merged) {
    VLOG(import_logger(), logging::level::kInfo,
         "processAccessorySyncImportSwathCoverageMap, merge successful: " << path);
    show_popup(TextSpec{0, "Swath Coverage Map Merge Successful", nullptr});
  } else {
    VLOG(import_logger(), logging::level::kError, "processAccessorySyncImportSwathCoverageMap, merge failed: " << path);
    show_popup(TextSpec{0, "Swath Coverage Map Merge Failed", nullptr});
  }
  post_mapping_control_type(MAPPING_CONTROL_IN_SWATH_MAPS_READY);
}

bool CultoraImportSubscriber::fieldExists(protobuf::FieldConfig& field, std::string& folder) {
  FieldConfig::copy_active_field(field);
  std::string error;
  if (FieldConfig::field_map_directory(field, &folder, &error)) return true;
  VLOG(import_logger(), logging::level::kError, "hasFieldMapDirectory, failed to generate field map directory path");
  if (!error.empty()) show_popup(error.c_str());
  return false;
}

void CultoraImportSubscriber::processSwathCoverageExport(
    sync_event::AccessorySyncExportSwathCoverageMapRequestEvent* /*event*/) {
  VLOG(import_logger(), logging::level::kTrace, "processAccessorySyncExportSwathCoverageMap");
  accessorysync::protobuf::ASFieldFile answer;
  answer.set_serial_number(static_cast<uint32_t>(ThreadComm::system_info().serial_number));
  protobuf::FieldConfig field;
  std::string folder;
  if (fieldExists(field, folder)) {
    answer.set_field_uuid(field.uuid());
    const std::string archive = folder + "/" + kExportArchiveName;
    std::error_code ignored;
    fs::remove(archive, ignored);
    post_mapping_control_type(MAPPING_CONTROL_IN_SWATH_MAPS_BUSY);
    if (fieldmap::companion_archive_reader().export_swath_coverage(folder, archive)) {
      VLOG(import_logger(), logging::level::kInfo,
           "processAccessorySyncExportSwathCoverageMap, export successful: " << archive);
      accessorysync::protobuf::ASFile* file = answer.add_file();
      file->set_source_path(archive);
      file->set_source_modified_date_usec(io::FileUtils::modificationTimeMs(archive) / 1000 * 1'000'000);
      show_popup(TextSpec{0, "Swath Coverage Map Export Successful", nullptr});
    } else {
      VLOG(import_logger(), logging::level::kError, "processAccessorySyncExportSwathCoverageMap, export failed");
      show_popup(TextSpec{0, "Swath Coverage Map Export Failed", nullptr});
    }
    post_mapping_control_type(MAPPING_CONTROL_IN_SWATH_MAPS_READY);
  }
  protobuf::utils::ProtobufUtils::sendMessage(companion::kAsSwathExportAnswerId, answer);
}

void CultoraImportSubscriber::processSyncComplete(sync_event::AccessorySyncCompleteEvent* /*event*/) {
  VLOG(import_logger(), logging::level::kTrace, "processAccessorySyncComplete");
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  packet->command.add_reset_counter(protobuf::SystemCommand::UNARCHIVED_DATA_COUNTER);
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace veltrin::subscriber
