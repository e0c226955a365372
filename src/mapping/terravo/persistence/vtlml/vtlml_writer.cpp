/*
 * Builds a whole VTLML document in memory and writes it to the file in one call. FieldDocument
 * walks the field in document order: identity, boundary, map units, prescription, then zones, all
 * appending to the same VtlmlLines. Map units are written with ids, which the prescription values
 * and zones repeat as mapUnitId to refer to them. Attributes and zones are cast without a check,
 * so the field must hold SoilTypeRxAttribute and VTLMLZone objects. Writing also changes the
 * field: values_to_write stores pivot rates in its values.
 */
#include "mapping/terravo/persistence/vtlml/vtlml_writer.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/persistence/vtlml/vtlml_text.h"

namespace terravo::persistence::vtlml {
namespace {

using model::vtlml::SoilTypeRxAttribute;
using model::vtlml::SoilTypeRxAttributeValue;

constexpr int kDecimalDigits = 6;
// Doubles of magnitude 64 and up lie at least 2^-46, about 1.4e-14, apart, so 14 decimals give
// them back exactly; for smaller ones the rounding error is at most 0.5e-14 degrees.
constexpr int kCoordinateDigits = 14;

constexpr const char* kVtlmlNamespace = "https://vtlml.example.com/vtlml/1.2.0";
constexpr const char* kVtlmlSchema = "https://schemas.vtlml.example.com/schema/vtlml_1_2_0.xsd";
constexpr const char* kGmlNamespace = "http://www.opengis.net/gml";
constexpr const char* kGmlSchema = "http://schemas.opengis.net/gml/3.1.1/base/gml.xsd";
constexpr const char* kXalanNamespace = "http://xml.apache.org/xslt";
constexpr const char* kXalanJavaNamespace = "http://xml.apache.org/xslt/java";
constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// Passed to open() as it stands, so it must be a complete attribute with its quotes.
constexpr const char* kWgs84SrsName = "srsName=\"http://www.opengis.net/gml/srs/epsg.xml#4326\"";

// schemaLocation is a list of pairs, each namespace followed by its schema, so their order
// matters. The vtlml and gml prefixes bound here are the ones the element names use; without them
// a namespace-aware parser would reject the document.
std::string root_attributes() {
  return std::string("xsi:schemaLocation=\"") + kVtlmlNamespace + " " + kVtlmlSchema + " " + kGmlNamespace + " " +
         kGmlSchema + "\" xmlns:vtlml=\"" + kVtlmlNamespace + "\" xmlns:xalan=\"" + kXalanNamespace +
         "\" xmlns:java=\"" + kXalanJavaNamespace + "\" xmlns:gml=\"" + kGmlNamespace + "\" xmlns:xsi=\"" +
         kXsiNamespace + "\"";
}

std::string vt(const char* name) { return std::string("vtlml:") + name; }

std::string decimal(double value) { return fixed_text(value, kDecimalDigits); }

// Corners separate longitude and latitude by a space, while ring() puts a comma there and a space
// between points.
std::string corner_text(const geo::GeoPoint& point) {
  return fixed_text(point.get_longitude(), kCoordinateDigits) + " " + fixed_text(point.get_latitude(), kCoordinateDigits);
}

// A type other than seed or liquid gives an empty type element.
std::string type_text(int32_t type) {
  if (type == model::RxAttribute::kSeed) return "Seed";
  if (type == model::RxAttribute::kLiquid) return "Liquid";
  return "";
}

// Builds the document of one field, element by element.
class FieldDocument {
 public:
  explicit FieldDocument(const std::string& version) : version_(version) {}

  // Appends to lines_, which is never cleared, so an object serves for one call. get_rx() must not
  // return null.
  std::string build(const model::vtlml::VTLMLField& field) {
    // Strings are copied in without conversion, so the model's names must already be UTF-8 for
    // this declaration to hold.
    lines_.line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    lines_.open(0, vt("field"), root_attributes());
    system_origin(1);
    lines_.element(1, vt("name"), field.get_name());
    lines_.element(1, vt("id"), std::to_string(field.get_id()));
    lines_.element(1, vt("tillableAcres"), decimal(field.get_tillable_acres()));
    party(vt("client"), field.get_client());
    party(vt("farm"), field.get_farm());
    lines_.open(1, vt("exteriorMultiBoundary"), kWgs84SrsName);
    // Without a boundary the element is still written, but empty.
    if (field.get_boundary() != nullptr) multipolygon(*field.get_boundary(), 2);
    lines_.close(1, vt("exteriorMultiBoundary"));
    for (const char* date : {"createdDate", "modifiedDate", "exportedDate"}) lines_.element(1, vt(date), "");
    map_units(field);
    prescription(*field.get_rx());
    zones(*field.get_rx());
    lines_.close(0, vt("field"));
    return lines_.text();
  }

 private:
  void system_origin(int level) {
    lines_.open(level, vt("systemOrigin"));
    lines_.element(level + 1, vt("vendor"), "Veltrin");
    lines_.element(level + 1, vt("product"), "Terravo Express");
    lines_.element(level + 1, vt("version"), version_);
    lines_.close(level, vt("systemOrigin"));
  }

  // A null party still leaves its empty pair of tags, so client and farm both appear in the file
  // regardless.
  void party(const std::string& name, const model::vtlml::NamedParty* party) {
    lines_.open(1, name);
    if (party != nullptr) {
      lines_.element(2, vt("id"), std::to_string(party->get_id()));
      lines_.element(2, vt("name"), party->get_name());
    }
    lines_.close(1, name);
  }

  // Dereferences both corners, so the extents and their min and max must exist.
  void envelope(geo::GeoExtents* extents, int level) {
    lines_.open(level, "gml:Envelope");
    lines_.element(level + 1, "gml:lowerCorner", corner_text(*extents->get_min()));
    lines_.element(level + 1, "gml:upperCorner", corner_text(*extents->get_max()));
    lines_.close(level, "gml:Envelope");
  }

  void ring(const geo::GeoPoly& poly, int level) {
    geo::GeoSequence sequence;
    poly.get_sequence(&sequence);
    std::string points;
    // Longitude -93.5 and latitude 42.25 give "-93.50000000000000,42.25000000000000"; the test on
    // points puts a space before each point but the first.
    for (const geo::GeoPoint& point : sequence.get_points()) {
      if (!points.empty()) points += ' ';
      points += fixed_text(point.get_longitude(), kCoordinateDigits);
      points += ',';
      points += fixed_text(point.get_latitude(), kCoordinateDigits);
    }
    lines_.open(level, "gml:LinearRing");
    lines_.line(level + 1, "<gml:coordinates>" + points + "</gml:coordinates>");
    lines_.close(level, "gml:LinearRing");
  }

  // One envelope covers the whole boundary, then each poly becomes a member with its outer ring
  // alone; polygon() is the one that writes interiors.
  void multipolygon(geo::GeoMultipartPoly& boundary, int base) {
    envelope(boundary.get_extents(), base);
    lines_.open(base, "gml:MultiPolygon");
    for (const geo::GeoPoly* poly : boundary.get_polys()) {
      lines_.open(base + 1, "gml:polygonMember");
      lines_.open(base + 2, "gml:Polygon");
      lines_.open(base + 3, "gml:exterior");
      ring(*poly, base + 4);
      lines_.close(base + 3, "gml:exterior");
      lines_.close(base + 2, "gml:Polygon");
      lines_.close(base + 1, "gml:polygonMember");
    }
    lines_.close(base, "gml:MultiPolygon");
  }

  void polygon(geo::GeoPoly& poly, int base) {
    envelope(poly.get_extents(), base);
    lines_.open(base, "gml:Polygon");
    lines_.open(base + 1, "gml:exterior");
    ring(poly, base + 2);
    lines_.close(base + 1, "gml:exterior");
    // GML wants the exterior before the interiors, so holes follow the outer ring.
    for (const geo::GeoPoly* hole : poly.get_interiors()) {
      lines_.open(base + 1, "gml:interior");
      ring(*hole, base + 2);
      lines_.close(base + 1, "gml:interior");
    }
    lines_.close(base, "gml:Polygon");
  }

  void map_units(const model::vtlml::VTLMLField& field) {
    lines_.open(1, vt("mapUnits"));
    for (const model::vtlml::MapUnit* unit : field.get_map_units()) {
      lines_.open(2, vt("mapUnit"));
      lines_.element(3, vt("id"), std::to_string(unit->get_id()));
      lines_.element(3, vt("muName"), unit->get_name());
      lines_.element(3, vt("muSym"), unit->get_symbol());
      lines_.element(3, vt("muKey"), unit->get_key());
      lines_.element(3, vt("legendColor"), color_text(unit->get_legend_color()));
      lines_.open(3, vt("components"));
      // this-> is needed because the loop variable hides the method of the same name.
      for (const model::vtlml::Component* component : unit->get_components()) this->component(*component);
      lines_.close(3, vt("components"));
      lines_.close(2, vt("mapUnit"));
    }
    lines_.close(1, vt("mapUnits"));
  }

  void component(const model::vtlml::Component& component) {
    lines_.open(4, vt("component"));
    lines_.element(5, vt("id"), std::to_string(component.get_id()));
    lines_.element(5, vt("coKey"), component.get_key());
    lines_.element(5, vt("name"), component.get_name());
    lines_.element(5, vt("pct_r"), std::to_string(component.get_pct_r()));
    lines_.element(5, vt("cpi"), std::to_string(component.get_cpi()));
    const auto yields = component.get_yields();
    // A component without yields gets no cropYields element, unlike the components element, which
    // is written even when empty.
    if (!yields.empty()) {
      lines_.open(5, vt("cropYields"));
      for (const model::vtlml::CropYield* yield : yields) {
        lines_.open(6, vt("yield"));
        lines_.element(7, vt("id"), std::to_string(yield->get_id()));
        lines_.element(7, vt("yieldKey"), yield->get_yield_key());
        lines_.element(7, vt("cropName"), yield->get_crop_name());
        lines_.element(7, vt("nonIrrYield_r"), decimal(static_cast<double>(yield->get_non_irr_yield())));
        lines_.element(7, vt("prodIndex"), std::to_string(yield->get_prod_index()));
        lines_.close(6, vt("yield"));
      }
      lines_.close(5, vt("cropYields"));
    }
    lines_.close(4, vt("component"));
  }

  // The outside values, each carrying the rate of its inside-pivot twin.
  static std::vector<SoilTypeRxAttributeValue*> values_to_write(const SoilTypeRxAttribute& attribute) {
    // Keyed by map unit key, so each value needs a map unit, and of two inside values with one key
    // the last counts.
    std::map<std::string, const SoilTypeRxAttributeValue*> inside_by_key;
    std::vector<SoilTypeRxAttributeValue*> values;
    const auto all = attribute.get_values();
    for (model::RxAttributeValue* value : all) {
      auto* soil_value = static_cast<SoilTypeRxAttributeValue*>(value);
      if (soil_value->is_inside_pivot()) {
        inside_by_key[soil_value->get_map_unit()->get_key()] = soil_value;
      } else {
        values.push_back(soil_value);
      }
    }
    // A second pass, because an inside value may come after its outside twin in the list.
    for (model::RxAttributeValue* value : all) {
      auto* soil_value = static_cast<SoilTypeRxAttributeValue*>(value);
      const auto twin = inside_by_key.find(soil_value->get_map_unit()->get_key());
      // With a stored 32000 outside and a pivot rate of 34000 on the inside value of the same key,
      // the file gets one attributeValue, with value 32000.000000 and pivotValue 34000.000000. The
      // rate stays in the field after the save.
      if (twin != inside_by_key.end()) soil_value->set_pivot_value(twin->second->get_pivot_value());
    }
    return values;
  }

  void prescription(const model::Rx& rx) {
    lines_.open(1, vt("mapUnitVRPrescription"));
    lines_.open(2, vt("attributes"));
    for (model::RxAttribute* attribute : rx.get_attributes()) {
      const auto& soil_attribute = static_cast<const SoilTypeRxAttribute&>(*attribute);
      lines_.open(3, vt("attribute"));
      lines_.element(4, vt("id"), std::to_string(soil_attribute.get_id()));
      lines_.element(4, vt("type"), type_text(soil_attribute.get_type()));
      lines_.element(4, vt("name"), soil_attribute.get_name());
      lines_.element(4, vt("overPlantPct"), decimal(static_cast<double>(soil_attribute.get_over_plant_pct())));
      lines_.element(4, vt("uom"), soil_attribute.get_units());
      lines_.open(5, vt("values"));
      for (const SoilTypeRxAttributeValue* value : values_to_write(soil_attribute)) {
        lines_.open(6, vt("attributeValue"));
        lines_.element(7, vt("id"), std::to_string(value->get_id()));
        lines_.element(7, vt("mapUnitId"), std::to_string(value->get_map_unit()->get_id()));
        lines_.element(7, vt("value"), decimal(value->stored_value()));
        // Written only where a pivot rate exists, so that a soil without one is not given a rate
        // of 0.
        if (value->has_pivot_value()) lines_.element(7, vt("pivotValue"), decimal(value->get_pivot_value()));
        lines_.close(6, vt("attributeValue"));
      }
      lines_.close(5, vt("values"));
      lines_.close(3, vt("attribute"));
    }
    lines_.close(2, vt("attributes"));
    lines_.close(1, vt("mapUnitVRPrescription"));
  }

  void zones(const model::Rx& rx) {
    lines_.open(1, vt("vrConfig"));
    system_origin(2);
    lines_.open(2, vt("zones"));
    for (model::RxZone* zone : rx.get_zones()) {
      const auto& vtlml_zone = static_cast<const model::vtlml::VTLMLZone&>(*zone);
      lines_.open(3, vt("zone"));
      lines_.element(4, vt("id"), std::to_string(vtlml_zone.get_id()));
      const model::vtlml::MapUnit* unit = vtlml_zone.get_map_unit();
      // -1 stands for a zone without a map unit.
      lines_.element(4, vt("mapUnitId"), std::to_string(unit == nullptr ? -1 : unit->get_id()));
      lines_.open(4, vt("attributes"));
      // These are the zone's own rates, which can differ from the soil rates in prescription()
      // once set_value has changed them.
      for (const model::RxZoneValue* value : zone->get_values()) {
        lines_.open(5, vt("attribute"));
        lines_.element(6, vt("name"), value->get_name());
        lines_.element(6, vt("value"), decimal(value->get_value()));
        lines_.element(6, vt("uom"), "");
        lines_.close(5, vt("attribute"));
      }
      lines_.close(4, vt("attributes"));
      lines_.open(4, vt("geometry"), kWgs84SrsName);
      const auto polys = zone->get_geometry()->get_polys();
      // A geometry without polys leaves an empty element; get_geometry() itself must not return
      // null.
      if (!polys.empty()) polygon(*polys.front(), 5);
      lines_.close(4, vt("geometry"));
      lines_.element(4, vt("insidePivot"), vtlml_zone.is_inside_pivot() ? "true" : "false");
      lines_.close(3, vt("zone"));
    }
    lines_.close(2, vt("zones"));
    lines_.close(1, vt("vrConfig"));
  }

  // A reference, so the string given to the constructor must outlive build().
  const std::string& version_;
  VtlmlLines lines_;
};

}  // namespace

FieldWriteResult* VTLMLWriter::write(const model::vtlml::VTLMLField* field) {
  // Binary mode keeps the LF line ends from becoming CR LF on Windows.
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  if (file == nullptr) return new FieldWriteResult(FieldWriteResult::kNotWritten);
  const std::string document = FieldDocument(version_).build(*field);
  const bool written = std::fwrite(document.data(), 1, document.size(), file) == document.size();
  // fclose flushes what is still buffered, so a full disk may show only here. It is a statement of
  // its own so that the file is closed after a short write too.
  const bool closed = std::fclose(file) == 0;
  return new FieldWriteResult(written && closed ? FieldWriteResult::kWritten : FieldWriteResult::kNotWritten);
}

}  // namespace terravo::persistence::vtlml
