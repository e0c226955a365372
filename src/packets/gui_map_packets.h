// Messages of the GUI map queue (ThreadComm::gui_map_in_*): the mapping
// control thread posts them, the map tile drains them on the GTK thread.
// Each begins with its 32-bit type. Release them with
// release_gui_map_packet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

typedef struct _cairo_surface cairo_surface_t;

enum GuiMapInType : int32_t {
  GUI_MAP_IN_MAP_UPDATE = 1,
  GUI_MAP_IN_LAYERS_CLEARED = 2,
  GUI_MAP_IN_LAYERS = 3,
};

// The tractor and planter as drawn over the map, in surface pixels.
// Headings are radians anticlockwise from east: surface x grows with the
// cosine, y shrinks with the sine.
struct GuiMapView {
  uint8_t valid = 0;                           // 0: no position yet, nothing is drawn
  std::array<uint8_t, 8> reserved{};           // 1: two 32-bit words, carried unchanged
  std::array<uint8_t, 3> unused{};             // 9
  float tractor_heading = 0.0f;                // 12
  veltrin::mapping::OutputPoint tractor;       // 16
  float drawbar_heading = 0.0f;                // 24: from the joint to the tractor
  veltrin::mapping::OutputPoint joint;         // 28
  veltrin::mapping::OutputPoint second_joint;  // 36: only for the dirty region
  float tongue_heading = 0.0f;                 // 44: from the hitch to the joint
  // Left end, hitch point, right end.
  std::array<veltrin::mapping::OutputPoint, 3> toolbar1{};  // 48
  std::array<veltrin::mapping::OutputPoint, 3> toolbar2{};  // 72: second frame
};
static_assert(sizeof(GuiMapView) == 96);
static_assert(offsetof(GuiMapView, tractor_heading) == 12);
static_assert(offsetof(GuiMapView, tractor) == 16);
static_assert(offsetof(GuiMapView, drawbar_heading) == 24);
static_assert(offsetof(GuiMapView, joint) == 28);
static_assert(offsetof(GuiMapView, second_joint) == 36);
static_assert(offsetof(GuiMapView, tongue_heading) == 44);
static_assert(offsetof(GuiMapView, toolbar1) == 48);
static_assert(offsetof(GuiMapView, toolbar2) == 72);

// Cairo's 16-bit RGB 5-6-5 image format, the only one the mapping thread sends.
inline constexpr int32_t kGuiMapFormatRgb16 = 4;

// GUI_MAP_IN_MAP_UPDATE. The pixels change owner with the message: the
// mapping thread never touches them after posting, the receiver destroys
// them (cairo_surface_destroy) before releasing the message.
struct GuiMapUpdateMessage {
  int32_t type = GUI_MAP_IN_MAP_UPDATE;
  int32_t request_id = 0;  // of the view request this answers
  int32_t recreate = 0;    // 1: (re)create the map surface with format, width, height
  int32_t format = kGuiMapFormatRgb16;
  int32_t width = 0;
  int32_t height = 0;
  int32_t implement_size = 0;  // implement width in surface pixels
  // The new pixels in surface coordinates; a rect reaching outside the
  // surface means the view scrolled.
  int32_t update_x = 0;
  int32_t update_y = 0;
  int32_t update_width = 0;
  int32_t update_height = 0;
  cairo_surface_t* pixels = nullptr;  // update rect's size, or null
  GuiMapView view;
  int32_t unused = 0;
  int32_t base_x = 0;
  int32_t base_y = 0;
  float base_scale = 0.0f;
  int32_t auto_pan = 0;
  int32_t mapping_possible = 0;  // 0: poor GPS, no mapping now
};
static_assert(sizeof(void*) == 8, "the GUI map messages are laid out for 64-bit pointers");
static_assert(sizeof(GuiMapUpdateMessage) == 176);
static_assert(offsetof(GuiMapUpdateMessage, update_height) == 40);
static_assert(offsetof(GuiMapUpdateMessage, pixels) == 48);
static_assert(offsetof(GuiMapUpdateMessage, view) == 56);
static_assert(offsetof(GuiMapUpdateMessage, base_x) == 156);
static_assert(offsetof(GuiMapUpdateMessage, mapping_possible) == 172);

// One layer column of the prescription: its name and attribute column.
struct GuiMapLayerColumn {
  std::string name;
  int32_t column = 0;
};

// The map tile's layer tables: values[row][column] is legend value row of
// a layer column; layer_map takes a layer number (0..27) to its column.
struct GuiMapLayerTable {
  std::vector<std::vector<double>> values;
  std::vector<GuiMapLayerColumn> columns;
  std::map<int32_t, int32_t> layer_map;
};

// The three colours of one prescription zone: plantable, planted and
// overplanted, as 0xIIRRGGBB (II the zone's index) and as RGB 5-6-5.
struct MapColorEntry {
  std::array<uint32_t, 3> argb{};
  std::array<uint16_t, 3> rgb565{};
};
using MapColorTable = std::vector<MapColorEntry>;

// GUI_MAP_IN_LAYERS: the receiver copies the tables; the references go
// with the message.
struct GuiMapLayersMessage {
  int32_t type = GUI_MAP_IN_LAYERS;
  std::shared_ptr<const GuiMapLayerTable> layers;
  std::shared_ptr<const MapColorTable> colors;
};
static_assert(sizeof(GuiMapLayersMessage) == 40);
static_assert(offsetof(GuiMapLayersMessage, layers) == 8);
static_assert(offsetof(GuiMapLayersMessage, colors) == 24);

// GUI_MAP_IN_LAYERS_CLEARED: the type alone.
inline void post_gui_map_layers_cleared() {
  auto* type = static_cast<int32_t*>(ThreadComm::gui_map_in_alloc(sizeof(int32_t)));
  *type = GUI_MAP_IN_LAYERS_CLEARED;
  ThreadComm::gui_map_in_post(type);
}

inline void post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable> layers,
                                std::shared_ptr<const MapColorTable> colors) {
  auto* message = new (ThreadComm::gui_map_in_alloc(sizeof(GuiMapLayersMessage))) GuiMapLayersMessage;
  message->layers = std::move(layers);
  message->colors = std::move(colors);
  ThreadComm::gui_map_in_post(message);
}

// Destroys what the message holds, then returns its memory to its pool. A
// map update's pixels are the receiver's to destroy first.
inline void release_gui_map_packet(void* packet) {
  if (*static_cast<const int32_t*>(packet) == GUI_MAP_IN_LAYERS) {
    std::destroy_at(static_cast<GuiMapLayersMessage*>(packet));
  }
  release_packet(packet);
}
