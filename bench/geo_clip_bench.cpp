// 200 soil polygons of 50 vertices each (wobbly rings on a 20 x 10 grid)
// clipped to a field boundary of four parts: through the geometry layer's
// clipper, and beside it the engine's bare intersection of the same
// polygons with the same parts. Trace lines are off (a null logger).
// Goal: the clipper at most 1.5 times the bare intersection.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/geo/impl/geo_poly_impl.h"

namespace {

// Clips the same generated shapes in two ways and counts the results. ClipInputs builds the soil
// rings and the boundary through the geometry factory before any timing. One benchmark passes each
// soil with the whole boundary to the clipper; the other intersects the engine polygons behind
// those objects with each part in turn, 200 * 4 = 800 intersections a round.
constexpr int kSoilColumns = 20;
constexpr int kSoilRows = 10;
constexpr int kSoilVertices = 50;
constexpr double kSoilStep = 0.002;
constexpr double kSoilRadius = 0.0014;

// Closes the ring by repeating the first corner, so 50 corners become 51 points; the list must not
// be empty. The sequence is freed on return, while the polygon is a raw pointer that the caller
// has to place with an owner.
geo::GeoPoly* ring_polygon(const geo::GeoFactory& factory, const std::vector<geo::GeoPoint>& corners) {
  std::unique_ptr<geo::GeoSequence> ring(factory.create_sequence());
  for (const auto& corner : corners) ring->add_point(corner);
  ring->add_point(corners.front());
  return factory.create_poly(ring.get());
}

struct ClipInputs {
  explicit ClipInputs(::logging::ILogger* logger) : provider(logger), factory(provider.get_factory()) {
    for (int row = 0; row < kSoilRows; ++row) {
      for (int column = 0; column < kSoilColumns; ++column) {
        const double latitude = 41.0 + row * kSoilStep;
        const double longitude = -93.0 + column * kSoilStep;
        std::vector<geo::GeoPoint> corners;
        for (int i = 0; i < kSoilVertices; ++i) {
          const double angle = 2.0 * std::numbers::pi * i / kSoilVertices;
          // Five waves around the ring, shifted by row + column so that shapes vary over the grid.
          const double radius = kSoilRadius * (1.0 + 0.15 * std::sin(5.0 * angle + row + column));
          corners.emplace_back(latitude + radius * std::sin(angle), longitude + radius * std::cos(angle));
        }
        soils.emplace_back(ring_polygon(*factory, corners));
      }
    }
    boundary.reset(factory->create_multipart_poly());
    const double half_width = kSoilColumns * kSoilStep / 2.0;
    const double half_height = kSoilRows * kSoilStep / 2.0;
    for (int part = 0; part < 4; ++part) {
      // part / 2 picks the southern or northern pair and part % 2 the western or eastern one. Part
      // 3 starts at 41.009, -92.981. The 0.0003 taken off below leaves gaps between parts, so one
      // soil can be cut into several pieces.
      const double south = 40.999 + (part / 2) * half_height;
      const double west = -93.001 + (part % 2) * half_width;
      const double north = south + half_height - 0.0003;
      const double east = west + half_width - 0.0003;
      boundary->add_poly(ring_polygon(*factory, {{south, west}, {south, east}, {north, east}, {north, west}}));
    }
  }

  // Declared before factory, which is obtained from it during construction.
  geo::GeoFactoryProvider provider;
  std::unique_ptr<geo::GeoFactory> factory;
  std::vector<std::unique_ptr<geo::GeoPoly>> soils;
  std::unique_ptr<geo::GeoMultipartPoly> boundary;
};

void BM_GeoClipperSoilPolygons(benchmark::State& state) {
  ::logging::NullLogger logger;
  ClipInputs inputs(&logger);
  const std::unique_ptr<geo::GeoPolyClipper> clipper(inputs.factory->create_clipper());
  std::size_t pieces = 0;
  for (auto _ : state) {
    // Reset each round, so the counter shows one round's pieces and not the sum.
    pieces = 0;
    for (const auto& soil : inputs.soils) {
      for (geo::GeoPoly* piece : clipper->get_polygons(soil.get(), inputs.boundary.get())) {
        ++pieces;
        // The returned pieces belong to the caller, and freeing them is part of the measured time.
        delete piece;
      }
    }
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_GeoClipperSoilPolygons)->Unit(benchmark::kMillisecond);

void BM_GeosBareIntersectionSoilPolygons(benchmark::State& state) {
  ::logging::NullLogger logger;
  ClipInputs inputs(&logger);
  const auto parts = inputs.boundary->get_polys();
  std::size_t results = 0;
  for (auto _ : state) {
    results = 0;
    for (const auto& soil : inputs.soils) {
      const geos::geom::Polygon& polygon = geo::impl::engine_polygon(soil.get());
      for (const geo::GeoPoly* part : parts) {
        const std::unique_ptr<geos::geom::Geometry> overlap = polygon.intersection(&geo::impl::engine_polygon(part));
        // Counts one per overlapping pair, even if the overlap has several parts, so this number
        // need not equal the clipper's.
        if (!overlap->isEmpty()) ++results;
      }
    }
  }
  state.counters["pieces"] = static_cast<double>(results);
}
BENCHMARK(BM_GeosBareIntersectionSoilPolygons)->Unit(benchmark::kMillisecond);

}  // namespace
