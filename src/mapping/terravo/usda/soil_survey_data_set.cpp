/*
 * Tracks a soil survey from archive to unpacked folder and finds the working folder inside it. An
 * unpacked set scans its folder on construction; a packed one does so after unpack has extracted
 * it, and unpacked_path_ stays empty until a scan succeeds.
 */
#include "mapping/terravo/usda/soil_survey_data_set.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <utility>

#include "io/zip_file.h"

namespace terravo::usda {
namespace {

// Whether a name that begins "soil" is that of a working folder: it holds
// a "_" after its first character.
bool names_soil_folder(const std::string& name) { return name.find('_', 1) != std::string::npos; }

}  // namespace

SoilSurveyDataSet::SoilSurveyDataSet(bool packed, std::string name, std::string unpack_root, std::string zip_root)
    : name_(std::move(name)), zip_root_(std::move(zip_root)), unpack_root_(std::move(unpack_root)), packed_(packed),
      logger_(terravo::logging::TVLoggerFactory::instance().create_logger()) {
  // The scan logs, so it runs in the body, after logger_ has been set.
  if (!packed_) set_unpacked_dir();
}

void SoilSurveyDataSet::set_unpacked_dir() {
  logger_->log_trace("SoilSurveyDataSet set_unpacked_dir");
  const std::string folder = express_folder() + "/" + name_;
  logger_->log_trace("Setting unpacked dir: %s", folder.c_str());
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (dir == nullptr) {
    logger_->log_error("Unable to open unpacked dir: %s", folder.c_str());
    return;
  }
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string name(entry);
    if (name.rfind("soil", 0) != 0) continue;
    // With the prefix "soil" already tested, "soil_ia001" is accepted and "soils" is not.
    if (names_soil_folder(name)) {
      // The loop goes on after a match, so a later match overwrites this one; GLib lists entries
      // in no fixed order.
      unpacked_path_ = folder + "/" + entry;
      logger_->log_trace("Setting unpacked path: %s", unpacked_path_.c_str());
    } else {
      logger_->log_trace("Not a soil dir: %s", entry);
    }
  }
  g_dir_close(dir);
  logger_->log_trace("SoilSurveyDataSet exiting set_unpacked_dir");
}

SoilSurveyDataSetResult* SoilSurveyDataSet::unpack(bool delete_archive) {
  logger_->log_trace("SoilSurveyDataSet unpack");
  auto* result = new SoilSurveyDataSetResult(this);
  // This also succeeds when the folder already exists, so unpacking again is possible.
  if (g_mkdir_with_parents(express_folder().c_str(), 0777) != 0) {
    logger_->log_error("Unable to create express dir: %s", express_folder().c_str());
    result->set_status(SoilSurveyDataSetResult::kNoExpressFolder);
  } else {
    const std::string destination = express_folder() + "/" + name_;
    const std::string archive = zip_root_ + "/" + name_ + ".terravo-express";
    // The command is only log text; the ZipFile call below does the extraction.
    logger_->log_trace("Unzip command: unzip -o %s -d %s", archive.c_str(), destination.c_str());
    if (!veltrin::io::ZipFile(archive, 0).unzip(destination)) {
      logger_->log_error("Error unzipping, error: %s", archive.c_str());
      result->set_status(SoilSurveyDataSetResult::kUnzipFailed);
    } else {
      logger_->log_trace("Successful unpack");
      set_unpacked_dir();
      // The scan above has to come first: its path shows that a working folder was found, and
      // without one the archive is kept.
      if (delete_archive && !unpacked_path_.empty()) g_remove(archive.c_str());
      packed_ = false;
    }
  }
  logger_->log_trace("SoilSurveyDataSet exiting unpack");
  return result;
}

}  // namespace terravo::usda
