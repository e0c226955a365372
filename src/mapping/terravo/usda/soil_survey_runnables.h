// The slow jobs of soil-map field creation, each on a worker thread of its
// own: unpacking a data set, and creating a field from one. Each answers
// the GUI with a result packet that the screen then owns.
#pragma once

#include <memory>
#include <string>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/default_logger.h"
#include "mapping/terravo/model/vtlml/vtlml_field.h"
#include "mapping/terravo/usda/soil_survey_data_set.h"
#include "util/threading/runner.h"

namespace terravo::usda {

class SoilSurveyDataSetRunnable : public threading::Runnable {
 public:
  // The job and then its result share the data set, so that it lives until
  // whoever takes the result lets go of it.
  explicit SoilSurveyDataSetRunnable(std::shared_ptr<SoilSurveyDataSet> data_set);
  // Unpacks, deleting the archive, and posts GUI_DATA_IN_SOIL_SURVEY_RESULT.
  void run() override;

 private:
  std::shared_ptr<SoilSurveyDataSet> data_set_;
  bool delete_archive_ = true;
  std::unique_ptr<terravo::logging::DefaultLogger> logger_;
};

class NewFieldRunnable : public threading::Runnable {
 public:
  // Copies boundary into the job's own geometry factory, dropping points
  // that repeat an earlier one (the closing point stays); a polygon left
  // with too few points is skipped with a log line. Takes client and farm;
  // the logger is not owned and must outlive the job.
  NewFieldRunnable(const geo::GeoMultipartPoly& boundary, std::string data_set_folder, std::string field_name,
                   terravo::model::vtlml::Client* client, terravo::model::vtlml::Farm* farm, bool create_liquid,
                   double liquid_rate, ::logging::ILogger* logger);
  // Creates the field and posts GUI_DATA_IN_NEW_FIELD_RESULT.
  void run() override;

  const geo::GeoMultipartPoly& get_boundary() const { return *boundary_; }

 private:
  std::string data_set_folder_;
  std::string field_name_;
  std::unique_ptr<terravo::model::vtlml::Client> client_;
  std::unique_ptr<terravo::model::vtlml::Farm> farm_;
  bool create_liquid_;
  double liquid_rate_;
  ::logging::ILogger* logger_;
  // Declared before the boundary it made, so that it is destroyed after it.
  std::unique_ptr<geo::GeoFactory> factory_;
  std::unique_ptr<geo::GeoMultipartPoly> boundary_;
};

}  // namespace terravo::usda
