// The mappers of VTLML field files: each builds one model or geometry
// object from what its element collected. A required child that is
// missing (or of the wrong kind) yields no object.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/vtlml/map_unit.h"
#include "mapping/terravo/xmlparser/mapper.h"

namespace terravo::vtlml {

// An envelope and a polygon, either may be missing.
struct BoundaryRecord {
  std::unique_ptr<geo::GeoExtents> envelope;
  std::unique_ptr<geo::GeoPoly> polygon;
};

// A map unit built during the parse; the table below owns it.
struct MapUnitRef {
  model::vtlml::MapUnit* unit;
};

// The shared "mapUnits" entry: every map unit of the parse by id, owned
// until the field takes them.
struct MapUnitTable {
  std::map<int32_t, model::vtlml::MapUnit*> by_id;
  std::vector<std::unique_ptr<model::vtlml::MapUnit>> units;
};

// A keyed mapper that keeps the reader's logger.
class LoggingKeyedMapper : public xmlparser::KeyedMapper {
 public:
  LoggingKeyedMapper(std::string path, ::logging::ILogger* logger) : KeyedMapper(std::move(path)), logger_(logger) {}

 protected:
  ::logging::ILogger* logger() const { return logger_; }

 private:
  ::logging::ILogger* logger_;
};

#define ORV_VTLML_KEYED_MAPPER(Name)                                                              \
  class Name : public xmlparser::KeyedMapper {                                                    \
   public:                                                                                        \
    using KeyedMapper::KeyedMapper;                                                               \
    std::unique_ptr<xmlparser::Value> create_object(xmlparser::TagValueContainer& container) override; \
  }
#define ORV_VTLML_LOGGING_MAPPER(Name)                                                            \
  class Name : public LoggingKeyedMapper {                                                        \
   public:                                                                                        \
    using LoggingKeyedMapper::LoggingKeyedMapper;                                                 \
    std::unique_ptr<xmlparser::Value> create_object(xmlparser::TagValueContainer& container) override; \
  }

ORV_VTLML_LOGGING_MAPPER(FieldMapper);
ORV_VTLML_KEYED_MAPPER(ClientMapper);
ORV_VTLML_KEYED_MAPPER(FarmMapper);
ORV_VTLML_KEYED_MAPPER(BoundaryMapper);
ORV_VTLML_KEYED_MAPPER(MultiBoundaryMapper);
ORV_VTLML_LOGGING_MAPPER(EnvelopeMapper);
ORV_VTLML_LOGGING_MAPPER(MapUnitsMapper);
ORV_VTLML_KEYED_MAPPER(ComponentMapper);
ORV_VTLML_KEYED_MAPPER(YieldMapper);
ORV_VTLML_LOGGING_MAPPER(RxMapper);
ORV_VTLML_KEYED_MAPPER(RxAttributeMapper);
ORV_VTLML_KEYED_MAPPER(ZoneMapper);
ORV_VTLML_KEYED_MAPPER(AttributeMapper);

#undef ORV_VTLML_KEYED_MAPPER
#undef ORV_VTLML_LOGGING_MAPPER

class PolygonMapper : public xmlparser::CollectionMapper {
 public:
  PolygonMapper(std::string path, ::logging::ILogger* logger) : CollectionMapper(std::move(path)), logger_(logger) {}
  std::unique_ptr<xmlparser::Value> create_object(xmlparser::TagValueContainer& container) override;

 private:
  ::logging::ILogger* logger_;
};

class MultiPolygonMapper : public xmlparser::CollectionMapper {
 public:
  MultiPolygonMapper(std::string path, ::logging::ILogger* logger)
      : CollectionMapper(std::move(path)), logger_(logger) {}
  std::unique_ptr<xmlparser::Value> create_object(xmlparser::TagValueContainer& container) override;

 private:
  ::logging::ILogger* logger_;
};

}  // namespace terravo::vtlml
