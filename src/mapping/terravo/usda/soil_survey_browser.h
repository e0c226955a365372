// Finds the soil-survey data sets of the USB drive: the packed archives of
// the zip root first, then the unpacked folders that no archive names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mapping/terravo/logging/default_logger.h"
#include "mapping/terravo/usda/soil_survey_data_set.h"

namespace terravo::usda {

using SoilSurveyDataSets = std::vector<std::unique_ptr<SoilSurveyDataSet>>;

class SoilSurveyBrowser {
 public:
  SoilSurveyBrowser(std::string unpack_root, std::string zip_root);
  SoilSurveyBrowser(const SoilSurveyBrowser&) = delete;
  SoilSurveyBrowser& operator=(const SoilSurveyBrowser&) = delete;
  virtual ~SoilSurveyBrowser() = default;

  // Appends every data set once, in listing order; one both packed and
  // unpacked is listed as packed.
  void get_datasets(SoilSurveyDataSets& data_sets);

 private:
  void get_packed_datasets(SoilSurveyDataSets& data_sets);
  void get_unpacked_datasets(SoilSurveyDataSets& data_sets);

  std::string unpack_root_;
  std::string zip_root_;
  std::unique_ptr<terravo::logging::DefaultLogger> logger_;
};

}  // namespace terravo::usda
