// Activating and deactivating Fendrix prescriptions.
#include "mapping/recording/fendrix_subscribers.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "accessorysync.pb.h"
#include "companion/accessory_import_events.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/field_data/field_map_folder.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/gps_position.h"
#include "event/event_bus.h"
#include "fieldmap/delivered_file.h"
#include "io/file_listing.h"
#include "io/file_utils.h"
#include "io/temp_dir.h"
#include "io/zip_file.h"
#include "logging/log_levels.h"
#include "logging/log_macros.h"
#include "syslog/event_posting.h"
#include "util/string_printf.h"

namespace veltrin::subscriber {
namespace {

namespace fs = std::filesystem;
namespace sync_event = veltrin::accessorysync::event;

constexpr unsigned kFendrixFolderMode = 0750;

constexpr char kZipPattern[] = "\\.[zZ][iI][pP]$";
constexpr char kShapePattern[] = "\\.[sS][hH][pP]$";
constexpr const char* kCompanionPatterns[] = {"\\.[sS][hH][xX]$", "\\.[dD][bB][fF]$", "\\.[xX][mM][lL]$"};

// One plain file name: no folder step, no NUL, not hidden and no "..".
bool is_plain_rx_name(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

FendrixActivateSubscriber::FendrixActivateSubscriber() = default;

FendrixActivateSubscriber::~FendrixActivateSubscriber() { event::EventBus::instance().unsubscribeAll(this); }

void FendrixActivateSubscriber::preInitialize() {
  event::EventBus::instance().subscribe<sync_event::AccessoryFendrixsActivateEvent>(
      shared_from_this(), &FendrixActivateSubscriber::processActivate, kDispatcherName);
}

void FendrixActivateSubscriber::initialize() {
  VLOG(logger_, logging::level::kDebug, "Initializing Fendrix subscriber");
}

void FendrixActivateSubscriber::processActivate(sync_event::AccessoryFendrixsActivateEvent* event) {
  const accessorysync::protobuf::ASFendrix& message = event->message();
  VLOG(logger_, logging::level::kTrace, "Initiating Fendrix assignment");
  const io::TempDir work(kWorkBase);
  bool ok = work.is_directory();
  if (!ok) VLOG(logger_, logging::level::kFatal, "Failed to create temp folder on SD card");
  if (ok) ok = unpack(message.file_path(), work.path());

  protobuf::FieldConfig field;
  FieldConfig::copy_active_field(field);
  std::string folder;
  if (!FieldConfig::field_map_directory(field, &folder, nullptr)) {
    VLOG(logger_, logging::level::kFatal, "Failed to create fieldmap data directory");
    report_failure(message, field);
    return;
  }
  if (!ok) {
    report_failure(message, field);
    return;
  }
  const std::string fendrix_folder = folder + "/" + FieldConfig::kFendrixMapFolder;
  if (!io::FileUtils::makeDirectories(fendrix_folder, kFendrixFolderMode)) {
    VLOG(logger_, logging::level::kFatal, "Failed to create fendrix subdirectory " << fendrix_folder);
    report_failure(message, field);
    return;
  }
  if (!file_prescription(message, work.path(), fendrix_folder)) {
    report_failure(message, field);
    return;
  }
  const std::string reference = "S/" + message.rx_name();
  VLOG(logger_, logging::level::kDebug, "Assigning prescription " << reference << " to active field");
  if (FieldConfig::set_field_prescription(field.uuid(), reference, std::string(), FieldConfig::MotorAttributes(),
                                          &message.rx_id(), nullptr, nullptr, nullptr) != 1) {
    VLOG(logger_, logging::level::kFatal,
         "Failed to assign prescription " << reference << " to field " << field.name());
  }
}

// Unzips the delivered archive, then every zip it brought, each once, into
// the work folder, deleting each archive once it is unpacked.
bool FendrixActivateSubscriber::unpack(const std::string& archive, const std::string& work_folder) {
  if (!fieldmap::is_delivered_file(kInboxFolder, archive)) {
    VLOG(logger_, logging::level::kFatal, "Refused zip file outside the download folder: " << archive);
    return false;
  }
  std::vector<std::string> pending{archive};
  std::set<std::string> listed{archive};
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    VLOG(logger_, logging::level::kDebug, "Extracting zip file: " << next);
    if (!io::ZipFile(next, io::ZipFile::ZIP_JUNK_PATHS).unzip(work_folder)) {
      VLOG(logger_, logging::level::kFatal, "Failed to extract zip file: " << next);
      return false;
    }
    VLOG(logger_, logging::level::kDebug, "Removing zip file: " << next);
    std::error_code error;
    if (!fs::remove(next, error)) {
      VLOG(logger_, logging::level::kFatal, "Failed to remove zip file: " << next);
      return false;
    }
    std::vector<std::string> found;
    list_files_matching(work_folder, kZipPattern, true, true, found);
    for (const std::string& inner : found) {
      if (listed.insert(inner).second) pending.push_back(inner);
    }
  }
  return true;
}

// Moves the prescription's files into the Fendrix folder under rx_name and
// writes the message beside them.
bool FendrixActivateSubscriber::file_prescription(const accessorysync::protobuf::ASFendrix& message,
                                                  const std::string& work_folder, const std::string& fendrix_folder) {
  const std::string& rx_name = message.rx_name();
  if (rx_name.empty()) {
    VLOG(logger_, logging::level::kFatal, "No prescription name was specified");
    return false;
  }
  if (!is_plain_rx_name(rx_name)) {
    VLOG(logger_, logging::level::kFatal, "Refused prescription name " << rx_name);
    return false;
  }
  std::vector<std::string> files;
  list_files_matching(work_folder, kShapePattern, true, true, files);
  if (files.empty()) {
    VLOG(logger_, logging::level::kFatal, "No prescription files found in " << work_folder);
    return false;
  }
  for (const char* pattern : kCompanionPatterns) list_files_matching(work_folder, pattern, true, true, files);
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    const std::string& source = *it;
    const std::string target = fendrix_folder + "/" + rx_name + fs::path(source).extension().string();
    VLOG(logger_, logging::level::kDebug, "Moving " << source << " to " << target);
    std::error_code error;
    fs::rename(source, target, error);
    if (error) {
      VLOG(logger_, logging::level::kFatal, "Failed to move " << source << " to " << target);
      return false;
    }
  }
  const std::string metadata = fendrix_folder + "/" + rx_name + ".mpb";
  VLOG(logger_, logging::level::kDebug, "Writing metadata to " << metadata);
  std::ofstream out(metadata, std::ios::binary | std::ios::trunc);
  return message.SerializeToOstream(&out) && out.flush();
}

void FendrixActivateSubscriber::report_failure(const accessorysync::protobuf::ASFendrix& message,
                                               const protobuf::FieldConfig& field) {
  const GpsMonitorPosition position = gps_monitor_last_position();
  std::string text;
  string_printf(&text, "%s;%s;%s;%.9g;%.9g", message.rx_id().c_str(), message.rx_name().c_str(), field.uuid().c_str(),
                position.first, position.second);
  syslog_post_event_printf(kImportFailedEvent, -1, "%s", text.c_str());
}

FendrixDeactivateSubscriber::FendrixDeactivateSubscriber() = default;

FendrixDeactivateSubscriber::~FendrixDeactivateSubscriber() { event::EventBus::instance().unsubscribeAll(this); }

void FendrixDeactivateSubscriber::preInitialize() {
  event::EventBus::instance().subscribe<sync_event::AccessoryFendrixsDeactivateEvent>(
      shared_from_this(), &FendrixDeactivateSubscriber::processDeactivate, kDispatcherName);
}

void FendrixDeactivateSubscriber::processDeactivate(sync_event::AccessoryFendrixsDeactivateEvent* /*event*/) {
  VLOG(logger_, logging::level::kTrace, "Deactivating Fendrix");
  FieldConfig::clear_selected_field_s_prescription();
}

}  // namespace veltrin::subscriber
