// One soil-survey data set on the USB drive: packed as the archive
// "<zip root>/<name>.terravo-express" or unpacked in the folder
// "<unpack root>/terravo-express/<name>", whose working folder (a folder
// named "soil..." holding "_" after its first character) holds the soil
// shapefile and tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mapping/terravo/logging/default_logger.h"
#include "packets/gui_result_packets.h"

namespace terravo::usda {

class SoilSurveyDataSet;

// What unpack gives; posted to the GUI when a job unpacks.
class SoilSurveyDataSetResult : public GuiResult {
 public:
  static constexpr int32_t kUnpacked = 0;
  static constexpr int32_t kUnzipFailed = 1;
  static constexpr int32_t kNoExpressFolder = 2;

  // The data set is not owned.
  explicit SoilSurveyDataSetResult(SoilSurveyDataSet* data_set) : data_set_(data_set) {}
  int32_t get_status() const { return status_; }
  void set_status(int32_t status) { status_ = status; }
  SoilSurveyDataSet* get_data_set() const { return data_set_; }
  // Keeps the data set alive for as long as the result lives.
  void keep_data_set(std::shared_ptr<SoilSurveyDataSet> owner) { owner_ = std::move(owner); }

 private:
  int32_t status_ = kUnpacked;
  SoilSurveyDataSet* data_set_;
  std::shared_ptr<SoilSurveyDataSet> owner_;
};

class SoilSurveyDataSet {
 public:
  // An unpacked data set finds its working folder at once.
  SoilSurveyDataSet(bool packed, std::string name, std::string unpack_root, std::string zip_root);
  SoilSurveyDataSet(const SoilSurveyDataSet&) = delete;
  SoilSurveyDataSet& operator=(const SoilSurveyDataSet&) = delete;
  virtual ~SoilSurveyDataSet() = default;

  const std::string& get_name() const { return name_; }
  // Empty until the working folder is known.
  const std::string& get_unpacked_path() const { return unpacked_path_; }
  bool is_packed() const { return packed_; }

  // Extracts the archive into the data set folder and finds the working
  // folder; with delete_archive the archive is removed once one is found.
  // The result is new and owned by the caller.
  SoilSurveyDataSetResult* unpack(bool delete_archive);
  // The last entry of the data set folder that names a working folder.
  void set_unpacked_dir();

 private:
  std::string express_folder() const { return unpack_root_ + "/terravo-express"; }

  std::string name_;
  std::string unpacked_path_;
  std::string zip_root_;
  std::string unpack_root_;
  bool packed_;
  std::unique_ptr<terravo::logging::DefaultLogger> logger_;
};

}  // namespace terravo::usda
