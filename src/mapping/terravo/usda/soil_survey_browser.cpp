/*
 * Lists the available soil surveys by scanning two folders, the zip root for archives and the
 * express folder for unpacked sets. The archive scan must run first, because the second scan skips
 * a folder whose name is already in the list. A folder that cannot be opened is logged and adds
 * nothing, and the other scan still takes place.
 */
#include "mapping/terravo/usda/soil_survey_browser.h"

#include <glib.h>

#include <algorithm>
#include <utility>

namespace terravo::usda {
namespace {

// SoilSurveyDataSet::unpack spells out the same extension to rebuild the archive's path, so change
// both together.
constexpr char kPackedDataSetExtension[] = "terravo-express";

}  // namespace

SoilSurveyBrowser::SoilSurveyBrowser(std::string unpack_root, std::string zip_root)
    : unpack_root_(std::move(unpack_root)), zip_root_(std::move(zip_root)),
      logger_(terravo::logging::TVLoggerFactory::instance().create_logger()) {}

void SoilSurveyBrowser::get_datasets(SoilSurveyDataSets& data_sets) {
  logger_->log_trace("SoilSurveyBrowser get_datasets");
  get_packed_datasets(data_sets);
  get_unpacked_datasets(data_sets);
  logger_->log_trace("SoilSurveyBrowser exiting get_datasets");
}

// The extension is everything after the name's first ".".
void SoilSurveyBrowser::get_packed_datasets(SoilSurveyDataSets& data_sets) {
  logger_->log_trace("SoilSurveyBrowser get_packed_datasets");
  GDir* dir = g_dir_open(zip_root_.c_str(), 0, nullptr);
  if (dir == nullptr) {
    logger_->log_error("Unable to open zip root: %s", zip_root_.c_str());
    return;
  }
  while (const char* entry = g_dir_read_name(dir)) {
    logger_->log_trace("Processing file: %s", entry);
    // GLib owns the entry text and may overwrite it on the next read, so the name is copied.
    const std::string name(entry);
    const std::string::size_type dot = name.find('.');
    if (dot == std::string::npos) continue;
    const std::string base = name.substr(0, dot);
    // The whole rest of the name has to match: "iowa.terravo-express" gives the data set "iowa",
    // but "iowa.v2.terravo-express" is passed over because its extension counts as
    // "v2.terravo-express".
    if (name.compare(dot + 1, std::string::npos, kPackedDataSetExtension) == 0) {
      logger_->log_trace("Creating survey dataset %s", base.c_str());
      data_sets.push_back(std::make_unique<SoilSurveyDataSet>(true, base, unpack_root_, zip_root_));
    } else {
      logger_->log_trace("Non-express extension: %s", entry);
    }
  }
  g_dir_close(dir);
  logger_->log_trace("SoilSurveyBrowser exiting get_packed_datasets");
}

void SoilSurveyBrowser::get_unpacked_datasets(SoilSurveyDataSets& data_sets) {
  logger_->log_trace("SoilSurveyBrowser get_unpacked_datasets");
  const std::string express = unpack_root_ + "/terravo-express";
  GDir* dir = g_dir_open(express.c_str(), 0, nullptr);
  if (dir == nullptr) {
    logger_->log_error("Unable to open express dir root: %s", express.c_str());
    return;
  }
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string name(entry);
    // The search covers the whole list, including data sets the caller had put in before the call.
    const bool listed = std::any_of(data_sets.begin(), data_sets.end(),
                                    [&](const auto& data_set) { return data_set->get_name() == name; });
    if (listed) {
      logger_->log_trace("Packed survey present: %s", entry);
      continue;
    }
    logger_->log_trace("Creating survey data set: %s", entry);
    // Being unpacked, the data set looks for its working folder in its constructor.
    data_sets.push_back(std::make_unique<SoilSurveyDataSet>(false, name, unpack_root_, zip_root_));
  }
  g_dir_close(dir);
  logger_->log_trace("SoilSurveyBrowser exiting get_unpacked_datasets");
}

}  // namespace terravo::usda
