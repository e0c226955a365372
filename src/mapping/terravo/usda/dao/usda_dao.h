// Queries of a soil-survey data set's text tables: the map units, their
// soil components and the components' corn and wheat yields.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/vtlml/map_unit.h"

namespace terravo::usda::dao {

using MapUnits = std::map<std::string, std::unique_ptr<terravo::model::vtlml::MapUnit>>;
using Components = std::vector<std::unique_ptr<terravo::model::vtlml::Component>>;
using CropYields = std::vector<std::unique_ptr<terravo::model::vtlml::CropYield>>;
// Crop yields by component key (unordered: looked up per component).
using ComponentYields = std::unordered_map<std::string, CropYields>;

// Opens the table at path only when it is a regular file (a link is
// skipped with a log line); whether it opened.
bool open_survey_table(const std::string& path, std::ifstream& stream, ::logging::ILogger* logger);

class USDADao {
 public:
  // The logger is not owned.
  explicit USDADao(::logging::ILogger* logger) : logger_(logger) {}
  virtual ~USDADao() = default;

  // Each reads its table from stream once and closes it. Map units of the
  // mapunit table by key (a later line of a key replaces the earlier one).
  void get_map_units(std::ifstream* stream, const std::vector<std::string>& keys, MapUnits& units) const;
  // The components of the comp table whose map-unit key is wanted, in file order.
  void get_components(std::ifstream* stream, const std::vector<std::string>& keys, Components& components) const;
  // The "Corn" and "Wheat" yields of the ccrpyd table for every wanted
  // component key, in file order.
  void get_crop_yields(std::ifstream* stream, const std::vector<std::string>& component_keys,
                       ComponentYields& yields) const;

 private:
  ::logging::ILogger* logger_;
};

}  // namespace terravo::usda::dao
