/*
 * Checks the file's size, maps the schema onto an XML parser and parses the file into a field; a
 * refused size or a topology error is logged and gives a result without one.
 */
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"

#include "mapping/geo/geo_topology_exception.h"
#include "mapping/maps/vtlml_text_pass.h"
#include "mapping/terravo/vtlml/schema_mapper.h"

namespace terravo::persistence::vtlml {

VTLMLReadResult* VTLMLReader::read() const {
  if (const std::string refusal = Mapping::vtlml_size_refusal(file_name_); !refusal.empty()) {
    logger_->log_error("VTLMLReader read: %s", refusal.c_str());
    return new VTLMLReadResult(nullptr);
  }
  xmlparser::XMLParser parser(file_name_, logger_);
  terravo::vtlml::SchemaMapperV1_2(logger_).map_schema(parser);
  try {
    const std::unique_ptr<xmlparser::Value> result = parser.parse();
    // release() passes the field to the result; a null one makes its status kNotRead.
    return new VTLMLReadResult(xmlparser::take<terravo::model::vtlml::VTLMLField>(result.get()).release());
  } catch (const geo::GeoTopologyException& error) {
    logger_->log_error("%s", error.what());
    return new VTLMLReadResult(nullptr);
  }
}

}  // namespace terravo::persistence::vtlml
