// The mapper sets of VTLML field files: version 1 and version 1.2, which
// adds the multi-part field boundary.
#pragma once

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/xmlparser/xml_parser.h"

namespace terravo::vtlml {

class SchemaMapper {
 public:
  virtual ~SchemaMapper() = default;
  // Enters the mappers of the version into parser, which owns them.
  virtual void map_schema(xmlparser::XMLParser& parser) const = 0;
};

class SchemaMapperV1 : public SchemaMapper {
 public:
  explicit SchemaMapperV1(::logging::ILogger* logger) : logger_(logger) {}
  void map_schema(xmlparser::XMLParser& parser) const override;

 private:
  ::logging::ILogger* logger_;
};

class SchemaMapperV1_2 : public SchemaMapper {
 public:
  explicit SchemaMapperV1_2(::logging::ILogger* logger) : logger_(logger) {}
  void map_schema(xmlparser::XMLParser& parser) const override;

 private:
  ::logging::ILogger* logger_;
};

}  // namespace terravo::vtlml
