// The map tile's side of a whole new map image: the GUI tick's refresh
// drains the GUI map queue, merges the RGB 5-6-5 pixels the mapping thread
// rendered into the tile's image and frees them, then the tile is painted
// with its icon into a 640x480 surface. The image is the full-screen map
// cell's (546 x 370) and the mapping bench's 640 x 480 area; the screen is
// 24-bit (a conversion from 5-6-5) or 16-bit (the display's own format).
// The map refreshes every 166 ms; the goal is a tenth of that, 16.6 ms.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <new>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/gui_data/gui_data.h"
#include "packets/gui_map_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Planted passes 96 pixels wide with 32-pixel gaps on plantable ground.
cairo_surface_t* rendered_pixels(int width, int height) {
  cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, width, height);
  cairo_surface_flush(pixels);
  unsigned char* data = cairo_image_surface_get_data(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) row[x] = x % 128 < 96 ? 0x07E1 : 0xAFF5;
  }
  cairo_surface_mark_dirty(pixels);
  return pixels;
}

// What the mapping thread posts after a view change: the whole area.
void post_whole_image(int32_t request_id, int width, int height, cairo_surface_t* pixels) {
  auto* message = new (ThreadComm::gui_map_in_alloc(sizeof(GuiMapUpdateMessage))) GuiMapUpdateMessage;
  message->request_id = request_id;
  message->width = width;
  message->height = height;
  message->implement_size = 12;  // a 15 ft planter at 1.25 ft per pixel
  message->update_width = width;
  message->update_height = height;
  message->pixels = pixels;
  message->view.valid = 1;
  message->view.tractor = {width / 2, height / 2};
  message->view.joint = {width / 2 - 15, height / 2};
  message->view.second_joint = message->view.joint;
  message->view.toolbar1 = {
      {{width / 2 - 30, height / 2 - 6}, {width / 2 - 30, height / 2}, {width / 2 - 30, height / 2 + 6}}};
  message->view.toolbar2 = message->view.toolbar1;
  message->base_scale = 1.0f;
  message->mapping_possible = 1;
  ThreadComm::gui_map_in_post(message);
}

void BM_MapTileMergeAndPaint(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto screen_format = static_cast<cairo_format_t>(state.range(2));
  Gui::create_gui_data();
  {
    Gui::DashboardMap map;
    const Gui::Rect tile{5, 5, width, height};
    map.place(0, nullptr, Gui::gui_data(), Gui::kFullMapClass, tile);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_packet(packet);
    map.process_map_init(width, height, kGuiMapFormatRgb16);
    cairo_surface_t* screen = cairo_image_surface_create(screen_format, 640, 480);
    cairo_t* cr = cairo_create(screen);
    for (auto _ : state) {
      state.PauseTiming();
      post_whole_image(map.request_counter(), width, height, rendered_pixels(width, height));
      state.ResumeTiming();
      map.update_drawing(Gui::gui_data(), true);
      map.draw_framed(0, Gui::kFullMapClass, tile, cr);
      cairo_surface_flush(screen);
      benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(screen);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_packet(packet);
  }
  Gui::destroy_gui_data();
}
BENCHMARK(BM_MapTileMergeAndPaint)
    ->ArgNames({"w", "h", "screen"})
    ->Args({546, 370, CAIRO_FORMAT_RGB24})
    ->Args({546, 370, CAIRO_FORMAT_RGB16_565})
    ->Args({640, 480, CAIRO_FORMAT_RGB24})
    ->Unit(benchmark::kMillisecond);

}  // namespace
