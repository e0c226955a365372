// What the map tile tests share: a map tile on the fixture's hand-moved
// clock, placed through a dashboard cell; map updates and layer tables
// built and posted as the mapping control thread posts them; the view
// requests the tile posted, read back from the mapping control inbox; and
// the GUI map queue emptied around each test.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "packets/gui_map_packets.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

inline constexpr int kMediumMapLayout = 8;   // the map in class 9: tile 5, 5, 380 x 372
inline constexpr int kLargeMapLayout = 9;    // class 8: tile 5, 5, 546 x 370
inline constexpr int kSixTileMapLayout = 4;  // slot 5 holds the map in class 5
inline constexpr Rect kMediumMapTile{5, 5, 380, 372};

// Map colours as the mapping thread renders them.
inline constexpr uint16_t kPlantable565 = 0xAFF5;
inline constexpr uint16_t kPlanted565 = 0x07E1;
inline constexpr uint16_t kRed565 = 0xF800;
inline constexpr uint16_t kBlue565 = 0x001F;
inline constexpr uint16_t kYellow565 = 0xFFE0;
inline constexpr Pixel kMapBlack{0, 0, 0};

// Frees what waits in the GUI map queue, pixels included.
inline void drain_map_queue() {
  while (void* packet = ThreadComm::gui_map_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_MAP_IN_MAP_UPDATE) {
      cairo_surface_t* pixels = static_cast<GuiMapUpdateMessage*>(packet)->pixels;
      if (pixels != nullptr) cairo_surface_destroy(pixels);
    }
    release_gui_map_packet(packet);
  }
}

// RGB 5-6-5 pixels of one colour, as the mapping thread renders them.
inline cairo_surface_t* map_pixels(int width, int height, uint16_t rgb565) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) std::memcpy(data + y * stride + x * 2, &rgb565, sizeof rgb565);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// The 8-bit colour cairo paints for an RGB 5-6-5 value (bits replicated).
inline Pixel pixel_of_565(uint16_t rgb565) {
  const int r = (rgb565 >> 11) & 0x1F;
  const int g = (rgb565 >> 5) & 0x3F;
  const int b = rgb565 & 0x1F;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// One map update as the mapping thread fills it.
struct MapUpdate {
  int32_t request_id = 0;
  int32_t recreate = 0;
  int32_t width = 380;
  int32_t height = 372;
  Rect rect;                          // the new pixels, in surface pixels
  cairo_surface_t* pixels = nullptr;  // passes to the message
  int32_t implement_size = 0;
  GuiMapView view{};
  MapBase base;
  int32_t mapping_possible = 1;
};

// An update of a request with no pixels.
inline MapUpdate map_update(int32_t request_id) {
  MapUpdate update;
  update.request_id = request_id;
  return update;
}

inline void post_map_update(const MapUpdate& update) {
  auto* message = new (ThreadComm::gui_map_in_alloc(sizeof(GuiMapUpdateMessage))) GuiMapUpdateMessage;
  message->request_id = update.request_id;
  message->recreate = update.recreate;
  message->width = update.width;
  message->height = update.height;
  message->implement_size = update.implement_size;
  message->update_x = update.rect.x;
  message->update_y = update.rect.y;
  message->update_width = update.rect.w;
  message->update_height = update.rect.h;
  message->pixels = update.pixels;
  message->view = update.view;
  message->base_x = update.base.x;
  message->base_y = update.base.y;
  message->base_scale = update.base.scale;
  message->auto_pan = update.base.auto_pan;
  message->mapping_possible = update.mapping_possible;
  ThreadComm::gui_map_in_post(message);
}

// A whole new image of one colour for a request: recreate and every pixel.
inline void post_full_image(int32_t request_id, uint16_t rgb565, int width = 380, int height = 372) {
  MapUpdate update;
  update.request_id = request_id;
  update.recreate = 1;
  update.width = width;
  update.height = height;
  update.rect = {0, 0, width, height};
  update.pixels = map_pixels(width, height, rgb565);
  post_map_update(update);
}

// A tractor at (x, y) heading east, with a single toolbar 20 pixels wide
// and a drawbar of 30 pixels behind it.
inline GuiMapView east_heading_view(int x, int y) {
  GuiMapView view{};
  view.valid = 1;
  view.tractor = {x, y};
  view.joint = {x - 15, y};
  view.second_joint = {x - 15, y};
  view.toolbar1 = {{{x - 30, y - 10}, {x - 30, y}, {x - 30, y + 10}}};
  view.toolbar2 = view.toolbar1;
  return view;
}

// The requests the tile posted since the last call, oldest first.
struct PostedMapRequests {
  std::vector<GuiViewRequest> views;
  std::vector<std::array<uint8_t, kGuiSettingsPacketBytes>> view_bytes;
  std::vector<MappingControlGuiMapBasePacket> bases;
  int others = 0;
};

inline PostedMapRequests take_map_requests() {
  PostedMapRequests posted;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS) {
      const auto* request = static_cast<const MappingControlGuiSettingsPacket*>(packet);
      posted.views.push_back(read_gui_view_request(*request));
      std::array<uint8_t, kGuiSettingsPacketBytes> bytes{};
      std::memcpy(bytes.data(), request, bytes.size());
      posted.view_bytes.push_back(bytes);
    } else if (type == MAPPING_CONTROL_IN_SET_GUI_MAP_BASE) {
      posted.bases.push_back(*static_cast<const MappingControlGuiMapBasePacket*>(packet));
    } else {
      ++posted.others;
    }
    release_mapping_control_packet(packet);
  }
  return posted;
}

inline GdkEventButton touch_at(double x, double y, uint32_t time_ms) {
  GdkEventButton event = button_event_at(x, y);
  event.time = time_ms;
  return event;
}

// Legend colours of zone rows 0..3: row r's three colours.
inline constexpr std::array<std::array<uint32_t, 3>, 4> kLegendColours = {{
    {0x101010, 0x202020, 0x303030},
    {0xFF0000, 0x800000, 0x400000},
    {0x00FF00, 0x008000, 0x004000},
    {0x0000FF, 0x000080, 0x000040},
}};

// Two layer columns, "Seed A" for layer 3 and "Liquid" for layer 20; zone
// rows 1..3 hold 30,000, 38,000 and 34,000 seeds and 8, 10 and 12 gallons,
// row 4 no value.
inline std::shared_ptr<const GuiMapLayerTable> two_layer_table() {
  auto table = std::make_shared<GuiMapLayerTable>();
  table->columns = {{"Seed A", 0}, {"Liquid", 1}};
  table->layer_map = {{3, 0}, {20, 1}};
  table->values = {{0, 0}, {30000, 8}, {38000, 10}, {34000, 12}, {5'000'000, 5'000'000}};
  return table;
}

inline std::shared_ptr<const MapColorTable> legend_colour_table(std::size_t rows = kLegendColours.size()) {
  auto colours = std::make_shared<MapColorTable>();
  for (std::size_t row = 0; row < rows; ++row) {
    MapColorEntry entry;
    entry.argb = kLegendColours[std::min(row, kLegendColours.size() - 1)];
    colours->push_back(entry);
  }
  return colours;
}

class MapTileTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    drain_map_queue();
    map_ = std::make_unique<DashboardMap>(clock_);
  }
  void TearDown() override {
    map_.reset();
    drain_map_queue();
    TileTest::TearDown();
  }

  DashboardMap& map() { return *map_; }

  // Places the tile in a layout's cell as the dashboard does (place, then
  // a forced update) and forgets the requests that posted.
  Rect place_map(int layout = kMediumMapLayout, int slot = 0, GtkWidget* widget = nullptr) {
    const DashboardCell cell = dashboard_cell(layout, slot);
    cell_ = cell;
    const Rect tile = tile_rect_of_cell(cell.rect);
    map().place(0, widget, gui_data(), cell.size_class, tile);
    map().update(gui_data(), true);
    return tile;
  }

  // A planter whose drive sections 0 and 1 seed and whose fertility
  // product 0 is enabled: layers 0..3 and 20 are usable.
  void post_layered_config() {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    auto* rate = config->mutable_variable_rate();
    for (int i = 0; i < 2; ++i) {
      rate->add_planting_drive_section()->set_state(
          veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
    }
    config->mutable_fertility()->add_product()->set_enabled(true);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }

  // The layered planter, the two-layer tables and their colours, taken in.
  void show_two_layers() {
    post_layered_config();
    post_gui_map_layers(two_layer_table(), legend_colour_table());
    refresh();
  }

  // The refresh of a GUI tick, whatever the pacing.
  void refresh() { map().update_drawing(gui_data(), true); }

  // Paints the placed tile with its frame as the dashboard does.
  int paint() {
    surface_.fill(kBlue);
    const Rect tile = tile_rect_of_cell(cell_.rect);
    const int status = map().draw_framed(0, cell_.size_class, tile, surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell_.rect), tile, status, map().enabled(), -1);
    return status;
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  // A press, moves and a release at the points given, `hold_ms` apart.
  void press_at(int x, int y, uint32_t time_ms = 1000) {
    GdkEventButton event = touch_at(x, y, time_ms);
    map().press(0, nullptr, &event);
  }
  void move_to(int x, int y) {
    GdkEventMotion event = motion_event_at(x, y);
    map().motion(0, nullptr, &event);
  }
  void release_at(int x, int y, uint32_t time_ms = 1100) {
    GdkEventButton event = touch_at(x, y, time_ms);
    map().release(0, nullptr, &event);
  }
  void tap_at(int x, int y) {
    press_at(x, y);
    release_at(x, y);
  }

  std::unique_ptr<DashboardMap> map_;
  DashboardCell cell_;
  ImageSurface surface_;
};

}  // namespace Gui::test
