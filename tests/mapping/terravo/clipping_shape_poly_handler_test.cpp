// Tests of the clipping shape handler of soil-map field creation: soil
// shapes cut to the field boundary, shapes outside it dropped, holes, and a
// shape in error that leaves the later shapes read.
#include "mapping/terravo/usda/clipping_shape_poly_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/shapefile/shape_file.h"
#include "support/temp_dir.h"

namespace {

using shapefile_fixture::Ring;

// A square from (south, west) with side degrees, clockwise (an outer ring).
Ring soil_square(double south, double west, double side, bool clockwise = true) {
  return shapefile_fixture::square_ring(south, west, side, clockwise);
}

class ClippingShapePolyHandlerTest : public ::testing::Test {
 protected:
  ClippingShapePolyHandlerTest() : provider_(&logger), factory(provider_.get_factory()) {
    // The field: 41.0 to 41.01 north, -93.0 to -92.99 east.
    boundary.reset(factory->create_multipart_poly());
    geo::GeoSequence ring;
    for (const auto& point : soil_square(41.0, -93.0, 0.01)) ring.add_point(geo::GeoPoint(point.latitude, point.longitude));
    boundary->add_poly(factory->create_poly(&ring));
  }

  void read(const std::string& path, terravo::usda::ClippingShapePolyHandler& handler) {
    shapefile::ShapeFileConfig config{path + ".shp", path + ".dbf", &handler, factory.get(), &logger, 0, true};
    shapefile::ShapeFile(config).read();
  }

  RecordingLogger logger;

 private:
  geo::GeoFactoryProvider provider_;

 protected:
  std::unique_ptr<geo::GeoFactory> factory;
  std::unique_ptr<geo::GeoMultipartPoly> boundary;
};

double total_area(const shapefile::ShapePoly& poly) {
  double acres = 0;
  for (geo::GeoPoly* piece : poly.get_polys()) acres += piece->get_area();
  return acres;
}

TEST_F(ClippingShapePolyHandlerTest, ShapesAreCutToTheBoundaryAndThoseOutsideDropped) {
  TempDir dir;
  const std::string path = dir.file("soilmu_a_test");
  const Ring flat{{41.0, -93.0}, {42.0, -93.0}, {43.0, -93.0}, {41.0, -93.0}};
  shapefile_fixture::write_shapes(path, {{soil_square(41.002, -92.998, 0.004)},
                                         {soil_square(41.005, -92.995, 0.01)},
                                         {soil_square(42.0, -93.0, 0.01)},
                                         {flat},
                                         {soil_square(41.001, -92.999, 0.008), soil_square(41.003, -92.997, 0.002, false)}});
  shapefile_fixture::write_records(path, {{"MUKEY", 'C'}}, {{"inside"}, {"straddling"}, {"outside"}, {"flat"}, {"holed"}});
  terravo::usda::ClippingShapePolyHandler handler(boundary.get(), factory.get(), &logger);
  read(path, handler);
  EXPECT_TRUE(handler.has_error());
  EXPECT_TRUE(logger.has_line(::logging::kLogError, "Shape is in error."));
  const auto polys = handler.get_polys();
  ASSERT_EQ(polys.size(), 3u);
  std::vector<std::string> keys;
  for (shapefile::ShapePoly* poly : polys) keys.push_back(poly->get_attribute("MUKEY").get_value());
  EXPECT_EQ(keys, (std::vector<std::string>{"inside", "straddling", "holed"}));
  // The straddling square keeps the quarter inside the field.
  EXPECT_NEAR(total_area(*polys[1]) / total_area(*polys[0]), 25.0 / 16.0, 0.01);
  ASSERT_EQ(polys[2]->get_polys().size(), 1u);
  EXPECT_EQ(polys[2]->get_polys()[0]->get_interiors().size(), 1u);
}

}  // namespace
