/*
 * Loads the shapefile through a poly handler, then builds one zone per poly and sorts the cells of
 * its row into attributes by column name. A column becomes an attribute at its first non-empty
 * cell of a rate type, so a column empty in every row yields none. The field leaves only inside a
 * successful result; an early return frees the factory and any partly filled rx.
 */
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"

#include <glib.h>

#include <memory>

#include "debuglog/debug_log.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/model/shape/rx_shape_attribute.h"
#include "mapping/terravo/model/shape/rx_shape_zone.h"
#include "mapping/terravo/model/shape/shape_field.h"
#include "mapping/terravo/persistence/shape/shape_rate_text.h"
#include "mapping/terravo/shapefile/shape_exceptions.h"
#include "mapping/terravo/shapefile/shape_file.h"
#include "mapping/terravo/shapefile/shape_poly_handler.h"
#include "platform/clock.h"

namespace terravo::persistence::shape {
namespace {

using terravo::model::Rx;
using terravo::model::shape::RxShapeAttribute;
using terravo::model::shape::RxShapeAttributeValue;

// Rates below this are given in thousands of seeds.
constexpr double kThousandsBelow = 250.0;

// The values of shape zone's row, added to the attributes of rx by column name.
void add_shape_values(Rx& rx, const shapefile::ShapeAttributes& row, int32_t zone) {
  const auto text_of = [&row](const char* name) {
    const auto found = row.find(name);
    return found != row.end() ? found->second.get_value() : std::string();
  };
  const std::string symbol = text_of(kSoilTypeColumn);
  const std::string description = text_of(kSoilDescriptionColumn);
  for (const auto& [name, cell] : row) {
    const int32_t type = cell.get_type();
    const bool rate_type = type == shapefile::kFieldText || type == shapefile::kFieldInteger ||
                           type == shapefile::kFieldDouble;
    // An empty cell gives this zone no value for the column, rather than a rate of 0.
    if (!rate_type || name.empty() || cell.get_value().empty()) continue;
    // The cast holds because read() starts with an empty rx and only this function adds attributes
    // to it.
    RxShapeAttribute* attribute = static_cast<RxShapeAttribute*>(rx.get_attribute(name));
    if (attribute == nullptr) {
      attribute = new RxShapeAttribute(name);
      rx.add_attribute(attribute);
    }
    double rate = g_strtod(cell.get_value().c_str(), nullptr);
    // A cell of "32" becomes 32000, while "250" stays 250.
    if (rate < kThousandsBelow) rate *= 1000;
    auto* value = new RxShapeAttributeValue(rate, cell.get_record(), cell.get_field(), type, zone);
    value->set_soil_symbol(symbol);
    value->set_soil_description(description);
    // Tested with the scaled rate, since that is the number a save would have to format.
    value->set_writable(is_rewritable_cell(name, cell.get_value(), type, rate));
    attribute->add_value(value);
  }
}

}  // namespace

ShapeReadResult* TerravoShapeFileReader::read() const {
  geo::GeoFactoryProvider provider(logger_);
  // Declared before handler and rx, so on a failed read it is destroyed after both.
  std::unique_ptr<geo::GeoFactory> factory(provider.get_factory());
  shapefile::ShapePolyHandler handler(factory.get(), logger_);
  shapefile::ShapeFileConfig config{path_, path_, &handler, factory.get(), logger_, kShapeLimit, true};
  try {
    shapefile::ShapeFile(config).read();
  } catch (const shapefile::ShapeFileException&) {
    return new ShapeReadResult(ShapeReadResult::kOpenFailed, nullptr);
  } catch (const shapefile::ShapeErrorException&) {
    return new ShapeReadResult(ShapeReadResult::kShapeError, nullptr);
  } catch (const geo::GeoTopologyException&) {
    return new ShapeReadResult(ShapeReadResult::kShapeError, nullptr);
  } catch (const shapefile::ShapeLimitException&) {
    return new ShapeReadResult(ShapeReadResult::kTooManyShapes, nullptr);
  }

  auto rx = std::make_unique<Rx>();
  const std::vector<shapefile::ShapePoly*> polys = handler.get_polys();
  debug_printf(DLOG_TS "DEBUG: Shapefile has %d polys\n", get_current_time_us(), static_cast<int>(polys.size()));
  if (polys.empty()) return new ShapeReadResult(ShapeReadResult::kNoShapes, nullptr);
  for (size_t i = 0; i < polys.size(); ++i) {
    // The index numbers both the zone and the values from its row, which is what ties them
    // together.
    const auto zone = static_cast<int32_t>(i);
    rx->add_zone(new terravo::model::shape::RxShapeZone(polys[i]->take_inner(), zone));
    add_shape_values(*rx, polys[i]->get_attributes(), zone);
  }
  if (rx->get_attributes().empty()) return new ShapeReadResult(ShapeReadResult::kNoAttribute, nullptr);
  // handler ends with this call, so rx gets its own copy.
  if (handler.get_extents() != nullptr) rx->set_extents(handler.get_extents()->clone());
  // kHolesIgnored has the same number as kNotRead yet carries a field, so callers need
  // is_success(), not a comparison with the base constants.
  const int32_t status = handler.holes_ignored() ? ShapeReadResult::kHolesIgnored : ShapeReadResult::kRead;
  return new ShapeReadResult(status, new terravo::model::ShapeField(rx.release(), factory.release()));
}

}  // namespace terravo::persistence::shape
