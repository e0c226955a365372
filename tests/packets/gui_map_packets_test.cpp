// The map tile's two view requests at their byte offsets, and the GUI map
// queue's messages: layouts, order, and release of what they hold.
#include "packets/gui_map_packets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Reads a value from the raw bytes of the packet. It copies with memcpy because the pan fields
// start at bytes 29 and 33, where dereferencing a cast int32_t pointer would be undefined. The
// caller must keep offset + sizeof(T) within the packet's 64 bytes.
template <typename T>
T field_at(const MappingControlGuiSettingsPacket& packet, std::size_t offset) {
  T value{};
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&packet) + offset, sizeof value);
  return value;
}

// Gives the fields mostly distinct values, so that two swapped fields show up. The negative ones
// check that the sign survives, and 0x01020304 has four different bytes, so a shift by one byte
// can't go unnoticed.
GuiViewRequest every_field_set() {
  GuiViewRequest request;
  request.request_id = 41;
  request.visible = 1;
  request.min_x = 2;
  request.min_y = 3;
  request.max_x = 640;
  request.max_y = 396;
  request.area_empty = 0;
  request.pan_dx = -10;
  request.pan_dy = 0x01020304;
  request.zoom_step = -1;
  request.standard_zoom = 1;
  request.zoom_to_all = 1;
  request.scale_adjust = 2.5f;
  request.sidedress_lines = 2;
  request.planting_lines = -1;
  return request;
}

TEST(GuiViewRequestTest, FieldsLieAtTheirOffsetsWithThePanUnaligned) {
  MappingControlGuiSettingsPacket packet;
  // The fill makes bytes the writer skips visible: they would still read 0xAB.
  std::memset(&packet, 0xAB, sizeof packet);
  write_gui_view_request(every_field_set(), packet);

  EXPECT_EQ(field_at<int32_t>(packet, 0), MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS);
  EXPECT_EQ(field_at<int32_t>(packet, 4), 41);
  EXPECT_EQ(field_at<int32_t>(packet, 8), 1);
  EXPECT_EQ(field_at<int32_t>(packet, 12), 2);
  EXPECT_EQ(field_at<int32_t>(packet, 16), 3);
  EXPECT_EQ(field_at<int32_t>(packet, 20), 640);
  EXPECT_EQ(field_at<int32_t>(packet, 24), 396);
  EXPECT_EQ(field_at<uint8_t>(packet, 28), 0);
  EXPECT_EQ(field_at<int32_t>(packet, 29), -10);
  EXPECT_EQ(field_at<int32_t>(packet, 33), 0x01020304);
  // Bytes 37 to 39 are padding between the pan and the zoom step. They must be written as zero,
  // not left as they were.
  for (std::size_t pad = 37; pad < 40; ++pad) EXPECT_EQ(field_at<uint8_t>(packet, pad), 0) << pad;
  EXPECT_EQ(field_at<int32_t>(packet, 40), -1);
  EXPECT_EQ(field_at<int32_t>(packet, 44), 1);
  EXPECT_EQ(field_at<int32_t>(packet, 48), 1);
  EXPECT_EQ(field_at<float>(packet, 52), 2.5f);
  EXPECT_EQ(field_at<int32_t>(packet, 56), 2);
  EXPECT_EQ(field_at<int32_t>(packet, 60), -1);
  EXPECT_EQ(sizeof packet, 64u);
}

TEST(GuiViewRequestTest, ReadGivesBackWhatWasWritten) {
  MappingControlGuiSettingsPacket packet;
  write_gui_view_request(every_field_set(), packet);
  EXPECT_EQ(read_gui_view_request(packet), every_field_set());
  // A fresh request says its area is empty.
  write_gui_view_request(GuiViewRequest{}, packet);
  // The same packet held 0 here from the write before, so a 1 proves that the default request
  // overwrites it.
  EXPECT_EQ(field_at<uint8_t>(packet, 28), 1);
}

// The inbox outlives a single test, so it is drained first; a leftover message would otherwise be
// popped as the first one.
TEST(GuiViewRequestTest, PostedRequestsReachTheMappingControlInboxInOrder) {
  while (void* stale = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(stale);
  post_gui_view_request(every_field_set());
  post_gui_map_base(-5, 7, 0.25f, 1);

  void* first = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(read_gui_view_request(*static_cast<MappingControlGuiSettingsPacket*>(first)), every_field_set());
  release_mapping_control_packet(first);

  auto* base = static_cast<MappingControlGuiMapBasePacket*>(ThreadComm::mapping_control_in_pop());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(sizeof *base, 20u);
  // The pop returns an untyped pointer, so the type field is what confirms that the cast to the
  // map base packet was right.
  EXPECT_EQ(base->type, MAPPING_CONTROL_IN_SET_GUI_MAP_BASE);
  EXPECT_EQ(base->base_x, -5);
  EXPECT_EQ(base->base_y, 7);
  EXPECT_EQ(base->scale, 0.25f);
  EXPECT_EQ(base->auto_pan, 1);
  release_mapping_control_packet(base);
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
}

// Follows the reference counts through the queue. The message shares the layer table with the
// test, so the count is 2 while it is held and falls back to 1 on release. A release that freed
// the memory without running the message's destructor would leave it at 2.
TEST(GuiMapQueueTest, LayerMessagesCarryTheirTablesAndLetGoOnRelease) {
  while (void* stale = ThreadComm::gui_map_in_pop()) release_gui_map_packet(stale);
  auto layers = std::make_shared<GuiMapLayerTable>();
  layers->columns.push_back({"Rate", 0});
  auto colors = std::make_shared<MapColorTable>(3);
  post_gui_map_layers_cleared();
  post_gui_map_layers(layers, colors);

  void* cleared = ThreadComm::gui_map_in_pop();
  ASSERT_NE(cleared, nullptr);
  // The message without tables is identified by its leading int32_t alone.
  EXPECT_EQ(*static_cast<int32_t*>(cleared), GUI_MAP_IN_LAYERS_CLEARED);
  release_gui_map_packet(cleared);

  auto* message = static_cast<GuiMapLayersMessage*>(ThreadComm::gui_map_in_pop());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->type, GUI_MAP_IN_LAYERS);
  EXPECT_EQ(message->layers->columns.at(0).name, "Rate");
  EXPECT_EQ(message->colors->size(), 3u);
  EXPECT_EQ(layers.use_count(), 2);
  release_gui_map_packet(message);
  EXPECT_EQ(layers.use_count(), 1);
  EXPECT_EQ(colors.use_count(), 1);
  EXPECT_EQ(ThreadComm::gui_map_in_pop(), nullptr);
}

}  // namespace
