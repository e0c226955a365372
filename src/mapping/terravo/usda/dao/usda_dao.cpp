/*
 * Turns the text tables of a soil survey into map units, components and crop yields. Each query
 * registers the columns it wants by number and name, gives the key values it accepts, and lets a
 * QueryRunner hand rows to a row mapper, which builds a new object per row. The mapper asks the
 * row for values by those same column names, so the two lists must be changed together. Map units
 * and yields pass through a local vector before they are filed by key in the caller's container.
 */
#include "mapping/terravo/usda/dao/usda_dao.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "mapping/terravo/file_parser/query_runner.h"

namespace terravo::usda::dao {
namespace {

using file_parser::Column;
using file_parser::Query;
using file_parser::QueryRunner;
using file_parser::Row;
using file_parser::RowMapper;
using terravo::model::vtlml::Component;
using terravo::model::vtlml::CropYield;
using terravo::model::vtlml::MapUnit;

class MapUnitRowMapper : public RowMapper<MapUnit> {
 public:
  explicit MapUnitRowMapper(::logging::ILogger* logger) : logger_(logger) {}
  MapUnit* map(const Row& row) override {
    return new MapUnit(row.text("muKey"), row.text("muSym"), row.text("muDesc"), logger_, 0, 0);
  }

 private:
  ::logging::ILogger* logger_;
};

class ComponentRowMapper : public RowMapper<Component> {
 public:
  Component* map(const Row& row) override {
    return new Component(row.text("coKey"), row.integer("pct_r"), row.text("muKey"), row.text("compName"),
                         row.integer("prodIndex"), 0);
  }
};

// A crop yield with the key of its component; without a yield when the
// crop is one that is not kept.
struct KeyedCropYield {
  std::string component_key;
  std::unique_ptr<CropYield> yield;
};

// The match is exact and depends on case: "Corn" is kept, "corn" or "Corn silage" is not.
bool is_kept_yield_crop(const std::string& crop) { return crop == "Corn" || crop == "Wheat"; }

class YieldRowMapper : public RowMapper<KeyedCropYield> {
 public:
  KeyedCropYield* map(const Row& row) override {
    std::string crop = row.text("name");
    // A crop that is not kept still gives an object, so the mapper returns non-null for each row;
    // get_crop_yields drops those with a null yield.
    if (!is_kept_yield_crop(crop)) return new KeyedCropYield{row.text("coKey"), nullptr};
    return new KeyedCropYield{row.text("coKey"), std::make_unique<CropYield>(std::move(crop), row.text("yieldKey"),
                                                                             row.integer("prodIndex"), row.real("yield"))};
  }
};

// Keys are added as they come, repeats included; FieldFactory passes one key per soil shape, so a
// key shared by several shapes is added several times.
Query survey_query(const std::vector<std::string>& keys, const std::string& key_name, ::logging::ILogger* logger) {
  Query query(key_name);
  for (const std::string& key : keys) {
    logger->log_trace("Query mu key: %s", key.c_str());
    query.add_value(key);
  }
  return query;
}

}  // namespace

bool open_survey_table(const std::string& path, std::ifstream& stream, ::logging::ILogger* logger) {
  struct stat status {};
  // lstat looks at the link itself where stat would follow it, so a symbolic link fails the
  // S_ISREG test below even when it points to a regular file.
  if (lstat(path.c_str(), &status) != 0) {
    logger->log_error("Unable to open soil survey table %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    logger->log_error("Skipping soil survey table %s: not a regular file", path.c_str());
    return false;
  }
  stream.open(path);
  return stream.is_open();
}

void USDADao::get_map_units(std::ifstream* stream, const std::vector<std::string>& keys, MapUnits& units) const {
  logger_->log_trace("USDADao get_map_units");
  MapUnitRowMapper mapper(logger_);
  std::vector<std::unique_ptr<MapUnit>> found;
  {
    QueryRunner<MapUnit> runner(stream, &mapper, logger_);
    runner.add_column(new Column(0, Column::kText, "muSym"));
    runner.add_column(new Column(1, Column::kText, "muDesc"));
    runner.add_column(new Column(23, Column::kText, "muKey"));
    runner.execute(survey_query(keys, "muKey", logger_), found);
  }
  for (auto& unit : found) {
    // The key is copied while unit still holds the object, which the next line moves into the map.
    const std::string key = unit->get_key();
    // Assigning destroys the unit that an earlier row left under this key, so pointers to map
    // units may be taken only after this loop has ended.
    units[key] = std::move(unit);
  }
  logger_->log_trace("USDADao exiting get_map_units");
}

void USDADao::get_components(std::ifstream* stream, const std::vector<std::string>& keys,
                             Components& components) const {
  logger_->log_trace("USDADao get_components");
  ComponentRowMapper mapper;
  QueryRunner<Component> runner(stream, &mapper, logger_);
  runner.add_column(new Column(1, Column::kInteger, "pct_r"));
  runner.add_column(new Column(3, Column::kText, "compName"));
  runner.add_column(new Column(52, Column::kInteger, "prodIndex"));
  runner.add_column(new Column(108, Column::kText, "coKey"));
  runner.add_column(new Column(107, Column::kText, "muKey"));
  // Rows go directly to the caller's vector: each component carries its own map unit key and needs
  // no regrouping here.
  runner.execute(survey_query(keys, "muKey", logger_), components);
  logger_->log_trace("USDADao exiting get_components");
}

void USDADao::get_crop_yields(std::ifstream* stream, const std::vector<std::string>& component_keys,
                              ComponentYields& yields) const {
  logger_->log_trace("USDADao get_crop_yield");
  YieldRowMapper mapper;
  std::vector<std::unique_ptr<KeyedCropYield>> found;
  {
    QueryRunner<KeyedCropYield> runner(stream, &mapper, logger_);
    runner.add_column(new Column(0, Column::kText, "name"));
    runner.add_column(new Column(3, Column::kFloat, "yield"));
    runner.add_column(new Column(8, Column::kInteger, "prodIndex"));
    runner.add_column(new Column(10, Column::kText, "coKey"));
    runner.add_column(new Column(11, Column::kText, "yieldKey"));
    // This table is filtered by component, not by map unit, so get_components has to run first to
    // supply the keys.
    Query query("coKey");
    for (const std::string& key : component_keys) query.add_value(key);
    runner.execute(query, found);
  }
  for (auto& keyed : found) {
    if (keyed->yield == nullptr) continue;
    // Name and key are read before the move below empties keyed->yield.
    logger_->log_trace("Crop yield name: %s key: %s", keyed->yield->get_crop_name().c_str(),
                       keyed->yield->get_yield_key().c_str());
    // The list of a component is made on its first kept yield. Rows of Corn, Soybeans and Wheat
    // for one component give a list of two; a component with only other crops gets no entry, so a
    // lookup must allow for a miss.
    yields[keyed->component_key].push_back(std::move(keyed->yield));
  }
  logger_->log_trace("USDADao exiting get_crop_yield");
}

}  // namespace terravo::usda::dao
