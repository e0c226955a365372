// Packets of the mapping control inbox. Release them with
// release_mapping_control_packet.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"

namespace veltrin::mapping {
class Tile;
}  // namespace veltrin::mapping

enum MappingControlInType : int32_t {
  // Load the prescription map again (the product drives changed); no payload.
  MAPPING_CONTROL_IN_LOAD_PRESCRIPTION = 1,
  MAPPING_CONTROL_IN_RESET_VR_MAP = 2,
  MAPPING_CONTROL_IN_LOAD_BOUNDARY = 3,
  MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP = 4,
  MAPPING_CONTROL_IN_RESET_SWATH_MAPS = 5,
  // A planter location block (MappingControlPlanterLocationPacket).
  MAPPING_CONTROL_IN_PLANTING_LOCATION = 6,
  // The map tile's view request (MappingControlGuiSettingsPacket).
  MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS = 7,
  // A field was selected (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CHANGED = 8,
  // The selected field's settings as the configuration manager saved them
  // (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CONFIG = 9,
  MAPPING_CONTROL_IN_PLANTER_CONFIG = 10,
  MAPPING_CONTROL_IN_NOP = 12,
  // Delete the swath coverage of the selected field
  // (MappingControlValuePacket): 0 deletes at once, any other value
  // schedules it for the next reliable location (1 at the start of a GPS
  // simulation file).
  MAPPING_CONTROL_IN_DELETE_SWATH_DATA = 13,
  MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS = 14,
  // The map tile restores a view (MappingControlGuiMapBasePacket).
  MAPPING_CONTROL_IN_SET_GUI_MAP_BASE = 15,
  MAPPING_CONTROL_IN_SWATH_MAPS_BUSY = 16,
  MAPPING_CONTROL_IN_SWATH_MAPS_READY = 17,
  // MappingControlFloatPacket with the target seed spacing.
  MAPPING_CONTROL_IN_TARGET_SEED_SPACING = 18,
  // The planting season changed (MappingControlValuePacket with the season).
  MAPPING_CONTROL_IN_CURRENT_SEASON = 19,
  // A tile came from the cloud (MappingControlRectPacket).
  MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED = 20,
  // A tile's write-progress bits changed (MappingControlTilePacket).
  MAPPING_CONTROL_IN_TILE_STATUS_CHANGED = 21,
};

inline constexpr std::size_t kPlanterLocationBytes = 928;

// A copy of the planter location block; the mapping control thread owns it
// from the post on.
struct MappingControlPlanterLocationPacket {
  int32_t type;
  std::array<uint8_t, kPlanterLocationBytes> location;
};

struct MappingControlValuePacket {
  int32_t type;
  int32_t value;
};

struct MappingControlFieldPacket {
  int32_t type;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

struct MappingControlPlanterConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// MAPPING_CONTROL_IN_TARGET_SEED_SPACING.
struct MappingControlFloatPacket {
  int32_t type;
  float value;
};

// MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED: map pixels at the planted map's zoom.
struct MappingControlRectPacket {
  int32_t type;
  uint32_t min_x;
  uint32_t min_y;
  uint32_t max_x;
  uint32_t max_y;
  uint8_t empty;
};

// MAPPING_CONTROL_IN_TILE_STATUS_CHANGED.
struct MappingControlTilePacket {
  int32_t type;
  std::shared_ptr<veltrin::mapping::Tile> tile;
};

// The fields of a MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS packet, with
// their byte offsets in it. Pixels are the map tile's.
struct GuiViewRequest {
  int32_t request_id = 0;  // 4
  int32_t visible = 0;     // 8: 1 render for the tile, 0 stop
  // The tile's area: min (0, 0), max (width, height).
  int32_t min_x = 0;            // 12
  int32_t min_y = 0;            // 16
  int32_t max_x = 0;            // 20
  int32_t max_y = 0;            // 24
  uint8_t area_empty = 1;       // 28
  int32_t pan_dx = 0;           // 29, unaligned: drag start minus drag end
  int32_t pan_dy = 0;           // 33, unaligned; 3 zero bytes follow
  int32_t zoom_step = 0;        // 40: +1 in, -1 out
  int32_t standard_zoom = 0;    // 44
  int32_t zoom_to_all = 0;      // 48
  float scale_adjust = 1.0f;    // 52: the small map's scale
  int32_t sidedress_lines = 0;  // 56: sidedress_lbp_display
  int32_t planting_lines = 0;   // 60: planting_lbp_display
  friend bool operator==(const GuiViewRequest&, const GuiViewRequest&) = default;
};

inline constexpr std::size_t kGuiSettingsPacketBytes = 64;

// MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS as it travels: the fields of
// GuiViewRequest at their offsets, written and read only through
// write_gui_view_request and read_gui_view_request.
struct MappingControlGuiSettingsPacket {
  int32_t type;
  std::array<uint8_t, kGuiSettingsPacketBytes - sizeof(int32_t)> fields;
};
static_assert(sizeof(MappingControlGuiSettingsPacket) == kGuiSettingsPacketBytes);

// Sets the type and every field; unused bytes become 0.
inline void write_gui_view_request(const GuiViewRequest& request, MappingControlGuiSettingsPacket& packet) {
  packet.type = MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS;
  packet.fields.fill(0);
  ::ByteBuffer out(packet.fields.data(), static_cast<uint32_t>(packet.fields.size()), ::ByteBuffer::Native);
  out << request.request_id << request.visible << request.min_x << request.min_y << request.max_x << request.max_y
      << request.area_empty << request.pan_dx << request.pan_dy << uint8_t{0} << uint8_t{0} << uint8_t{0}
      << request.zoom_step << request.standard_zoom << request.zoom_to_all
      << std::bit_cast<uint32_t>(request.scale_adjust) << request.sidedress_lines << request.planting_lines;
}

inline GuiViewRequest read_gui_view_request(const MappingControlGuiSettingsPacket& packet) {
  GuiViewRequest request;
  ::ByteBuffer in(const_cast<uint8_t*>(packet.fields.data()), static_cast<uint32_t>(packet.fields.size()),
                  ::ByteBuffer::Native);
  uint8_t padding = 0;
  uint32_t scale_bits = 0;
  in >> request.request_id >> request.visible >> request.min_x >> request.min_y >> request.max_x >> request.max_y >>
      request.area_empty >> request.pan_dx >> request.pan_dy >> padding >> padding >> padding >> request.zoom_step >>
      request.standard_zoom >> request.zoom_to_all >> scale_bits >> request.sidedress_lines >> request.planting_lines;
  request.scale_adjust = std::bit_cast<float>(scale_bits);
  return request;
}

// MAPPING_CONTROL_IN_SET_GUI_MAP_BASE: the view the tile was last sent.
struct MappingControlGuiMapBasePacket {
  int32_t type;
  int32_t base_x;
  int32_t base_y;
  float scale;
  int32_t auto_pan;
};
static_assert(sizeof(MappingControlGuiMapBasePacket) == 20);

// Both requests posted to the mapping control inbox; any thread.
inline void post_gui_view_request(const GuiViewRequest& request) {
  auto* packet = new (ThreadComm::mapping_control_in_alloc(sizeof(MappingControlGuiSettingsPacket)))
      MappingControlGuiSettingsPacket;
  write_gui_view_request(request, *packet);
  ThreadComm::mapping_control_in_post(packet);
}

inline void post_gui_map_base(int32_t base_x, int32_t base_y, float scale, int32_t auto_pan) {
  auto* packet = new (ThreadComm::mapping_control_in_alloc(sizeof(MappingControlGuiMapBasePacket)))
      MappingControlGuiMapBasePacket{MAPPING_CONTROL_IN_SET_GUI_MAP_BASE, base_x, base_y, scale, auto_pan};
  ThreadComm::mapping_control_in_post(packet);
}

// A packet of the type word alone (a reload or a busy/ready notice); any thread.
inline void post_mapping_control_type(int32_t type) {
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = type;
  ThreadComm::mapping_control_in_post(packet);
}

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_mapping_control_packet(void* packet) {
  switch (*static_cast<const int32_t*>(packet)) {
    case MAPPING_CONTROL_IN_FIELD_CHANGED:
    case MAPPING_CONTROL_IN_FIELD_CONFIG:
      std::destroy_at(static_cast<MappingControlFieldPacket*>(packet));
      break;
    case MAPPING_CONTROL_IN_PLANTER_CONFIG:
      std::destroy_at(static_cast<MappingControlPlanterConfigPacket*>(packet));
      break;
    case MAPPING_CONTROL_IN_TILE_STATUS_CHANGED:
      std::destroy_at(static_cast<MappingControlTilePacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
