// The Terravo Express screen's 372 x 310 map of the current field: a view at
// zoom 23 fitted to the field's extents (at most 26,400 feet each way, 1/40
// margin on each side), the field's outline (from its boundary shapefile or
// the rectangle of its planted coverage) both as map polygons for drawing
// and as one geometry-layer polygon for the soil-map field creation, and the
// soil-type zones of a field model drawn in their legend colours. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/view/map_transform.h"
#include "mapping/geo/geo_factory.h"
#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/terravo/logging/logger.h"
#include "packets/gui_map_packets.h"

namespace terravo::model {
class TerravoField;
class RxAttribute;
class RxZone;
}  // namespace terravo::model

namespace Gui {

inline constexpr int32_t kExpressMapWidth = 372;
inline constexpr int32_t kExpressMapHeight = 310;
inline constexpr uint32_t kExpressMapZoom = 23;
inline constexpr double kExpressMapMaxFt = 26400.0;

// Sets cr's source to the plantable colour of legend entry index of
// colours; false, leaving the source, when there is no such entry.
bool set_legend_source(cairo_t* cr, const ::MapColorTable& colours, int32_t index);

class TerravoExpressMap {
 public:
  // The logger is not owned.
  explicit TerravoExpressMap(::logging::ILogger* logger) : logger_(logger) {}
  ~TerravoExpressMap();
  TerravoExpressMap(const TerravoExpressMap&) = delete;
  TerravoExpressMap& operator=(const TerravoExpressMap&) = delete;

  // Each returns true on success, false after its own popup (and log line).
  // The view for the extents between two corners.
  bool fit_map_view(const veltrin::mapping::LatLon& first, const veltrin::mapping::LatLon& second);
  // The boundary shapefile at path (".shp"): view, outline, geometry, surface.
  bool load_boundary(const std::string& path);
  // The rectangle between the north-west and south-east corners as outline.
  bool use_coverage_extents(const veltrin::mapping::LatLon& north_west, const veltrin::mapping::LatLon& south_east);
  bool make_map_surface();
  // Paints the surface: the outline, the zones of field with their legend
  // colours of attribute in colours (both may be null), the outline again.
  // The zones are projected once per field and view; the map keeps a share
  // of the field meanwhile. False without a surface or a view.
  bool render(const std::shared_ptr<const terravo::model::TerravoField>& field,
              const terravo::model::RxAttribute* attribute, const ::MapColorTable& colours);
  // Drops the view, surface, outline and geometry.
  void release();
  // Drops the outline and geometry only.
  void clear_outline();

  cairo_surface_t* surface() const { return surface_; }
  bool has_view() const { return has_view_; }
  const veltrin::mapping::MapTransform& transform() const { return transform_; }
  // Null when the outline has no polygon.
  const geo::GeoMultipartPoly* boundary() const { return boundary_.get(); }
  std::size_t outline_count() const { return outline_.size(); }

 private:
  // One zone through the view: its surface rings and the zone for its values.
  struct ProjectedZone {
    const terravo::model::RxZone* zone = nullptr;
    std::vector<std::vector<veltrin::mapping::OutputPoint>> rings;
  };

  void fill_outline(cairo_t* cr, bool filled) const;
  void project_zones(const std::shared_ptr<const terravo::model::TerravoField>& field);

  ::logging::ILogger* logger_;
  veltrin::mapping::MapTransform transform_;
  bool has_view_ = false;
  cairo_surface_t* surface_ = nullptr;
  std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>> outline_;
  std::unique_ptr<geo::GeoFactory> factory_;
  std::unique_ptr<geo::GeoMultipartPoly> boundary_;
  std::shared_ptr<const terravo::model::TerravoField> projected_field_;
  std::vector<ProjectedZone> projected_zones_;
};

}  // namespace Gui
