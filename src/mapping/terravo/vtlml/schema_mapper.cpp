/*
 * Tells the parser which mapper builds the value of which element, by the element's full path from
 * the root. The plain KeyedMapper and CollectionMapper entries stand for levels that just group
 * their children; the other mappers build model or geometry objects. The last name in a path
 * matters too, because parent mappers ask for keyed children by it: FieldMapper takes "vrConfig"
 * and then "zones" from that.
 */
#include "mapping/terravo/vtlml/schema_mapper.h"

#include "mapping/terravo/vtlml/vtlml_mappers.h"

namespace terravo::vtlml {
namespace {

using xmlparser::CollectionMapper;
using xmlparser::KeyedMapper;

constexpr const char* kZoneGeometry = "field/vrConfig/zones/zone/geometry";
constexpr const char* kMultiPolygon = "field/exteriorMultiBoundary/MultiPolygon";

std::string below(const char* parent, const char* child) { return std::string(parent) + "/" + child; }

}  // namespace

void SchemaMapperV1::map_schema(xmlparser::XMLParser& parser) const {
  parser.add_mapper(new FieldMapper("field", logger_));
  parser.add_mapper(new ClientMapper("field/client"));
  parser.add_mapper(new FarmMapper("field/farm"));
  parser.add_mapper(new BoundaryMapper("field/exteriorBoundary"));
  parser.add_mapper(new EnvelopeMapper("field/exteriorBoundary/Envelope", logger_));
  // PolygonMapper collects rings, and a ring has to arrive as keyed values that hold "LinearRing",
  // hence the two plain keyed entries that follow.
  parser.add_mapper(new PolygonMapper("field/exteriorBoundary/Polygon", logger_));
  parser.add_mapper(new KeyedMapper("field/exteriorBoundary/Polygon/exterior"));
  parser.add_mapper(new KeyedMapper("field/exteriorBoundary/Polygon/exterior/LinearRing"));
  parser.add_mapper(new CollectionMapper("field/mapUnits"));
  parser.add_mapper(new MapUnitsMapper("field/mapUnits/mapUnit", logger_));
  parser.add_mapper(new CollectionMapper("field/mapUnits/mapUnit/components"));
  parser.add_mapper(new ComponentMapper("field/mapUnits/mapUnit/components/component"));
  parser.add_mapper(new CollectionMapper("field/mapUnits/mapUnit/components/component/cropYields"));
  parser.add_mapper(new YieldMapper("field/mapUnits/mapUnit/components/component/cropYields/yield"));
  parser.add_mapper(new KeyedMapper("field/mapUnitVRPrescription"));
  parser.add_mapper(new CollectionMapper("field/mapUnitVRPrescription/attributes"));
  parser.add_mapper(new RxMapper("field/mapUnitVRPrescription/attributes/attribute", logger_));
  parser.add_mapper(new CollectionMapper("field/mapUnitVRPrescription/attributes/attribute/values"));
  parser.add_mapper(new RxAttributeMapper("field/mapUnitVRPrescription/attributes/attribute/values/attributeValue"));
  parser.add_mapper(new KeyedMapper("field/vrConfig"));
  parser.add_mapper(new CollectionMapper("field/vrConfig/zones"));
  parser.add_mapper(new ZoneMapper("field/vrConfig/zones/zone"));
  parser.add_mapper(new CollectionMapper("field/vrConfig/zones/zone/attributes"));
  parser.add_mapper(new AttributeMapper("field/vrConfig/zones/zone/attributes/attribute"));
  parser.add_mapper(new BoundaryMapper(kZoneGeometry));
  parser.add_mapper(new EnvelopeMapper(below(kZoneGeometry, "Envelope"), logger_));
  parser.add_mapper(new PolygonMapper(below(kZoneGeometry, "Polygon"), logger_));
  // Zone polygons may have holes, so interior rings are entered as well; the paths of the field's
  // own boundary name exterior rings only.
  for (const char* ring : {"Polygon/exterior", "Polygon/exterior/LinearRing", "Polygon/interior",
                           "Polygon/interior/LinearRing"}) {
    parser.add_mapper(new KeyedMapper(below(kZoneGeometry, ring)));
  }
}

void SchemaMapperV1_2::map_schema(xmlparser::XMLParser& parser) const {
  // A temporary version 1 mapper is enough for the common part, because the mappers it enters
  // belong to the parser and do not need it afterwards.
  SchemaMapperV1(logger_).map_schema(parser);
  parser.add_mapper(new MultiBoundaryMapper("field/exteriorMultiBoundary"));
  parser.add_mapper(new EnvelopeMapper("field/exteriorMultiBoundary/Envelope", logger_));
  parser.add_mapper(new MultiPolygonMapper(kMultiPolygon, logger_));
  // MultiPolygonMapper takes a polygonMember as keyed values and looks for "Polygon" in it, so
  // this level needs an entry of its own.
  parser.add_mapper(new KeyedMapper(below(kMultiPolygon, "polygonMember")));
  parser.add_mapper(new PolygonMapper(below(kMultiPolygon, "polygonMember/Polygon"), logger_));
  parser.add_mapper(new KeyedMapper(below(kMultiPolygon, "polygonMember/Polygon/exterior")));
  parser.add_mapper(new KeyedMapper(below(kMultiPolygon, "polygonMember/Polygon/exterior/LinearRing")));
}

}  // namespace terravo::vtlml
