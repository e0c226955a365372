// The simulated headlands picture of a boundary five miles across (a
// 2,000-vertex ring) painted into its 376 x 372 image: the boundary with
// its offset headland (goal: at most 3x the plain fill) beside the plain
// boundary fill with no headland. The shapefile is read once per case, as
// once per visit of the screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "geo/map_point.h"
#include "gui/gps_swath/swath/headland_picture.h"
#include "packets/gui_config_packets.h"
#include "shapefile_fixture.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kHeadlandBenchVertices = 2000;
constexpr double kHeadlandBenchSouth = 41.5;
constexpr double kHeadlandBenchWest = -93.6;
// Five miles of latitude and of longitude at 41.5 N, in degrees.
constexpr double kHeadlandBenchHeight = 26400.0 / 131481144.0 * 360.0;
constexpr double kHeadlandBenchWidth = kHeadlandBenchHeight / 0.7489557;

// A clockwise ring of many points inside the five-mile square, a little wavy.
shapefile_fixture::Ring wavy_boundary() {
  shapefile_fixture::Ring ring;
  for (int i = 0; i < kHeadlandBenchVertices; ++i) {
    const double angle = -2.0 * M_PI * i / kHeadlandBenchVertices;
    const double r = 0.45 + 0.03 * std::sin(9 * angle);
    ring.push_back({kHeadlandBenchSouth + kHeadlandBenchHeight * (0.5 + r * std::sin(angle)),
                    kHeadlandBenchWest + kHeadlandBenchWidth * (0.5 + r * std::cos(angle))});
  }
  ring.push_back(ring.front());
  return ring;
}

void drop_gui_packets() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
}

void run_headland_picture(benchmark::State& state, double exterior_ft) {
  BenchFolder folder("headland_bench");
  const std::string stem = folder.file("boundary");
  shapefile_fixture::write_shapes(stem, {{wavy_boundary()}});
  Gui::HeadlandPicture picture;
  if (!folder.ready() || !picture.build(stem + ".shp")) {
    state.SkipWithError("the boundary could not be read");
    return;
  }
  drop_gui_packets();
  const double distance = Gui::headland_pixel_distance(exterior_ft, 30.0, picture.feet_per_pixel());
  for (auto _ : state) {
    picture.draw_headlands(distance, 0.0);
    benchmark::DoNotOptimize(picture.image());
  }
}

void BM_HeadlandPictureWithHeadland(benchmark::State& state) { run_headland_picture(state, -40.0); }
void BM_HeadlandPicturePlainFill(benchmark::State& state) { run_headland_picture(state, 0.0); }

BENCHMARK(BM_HeadlandPictureWithHeadland)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlandPicturePlainFill)->Unit(benchmark::kMillisecond);

}  // namespace
