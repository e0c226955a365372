// Records what the field map set and its prescription and plantable maps
// ask of other threads; answers planter control's map releases unless told
// not to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapping/control/field_map_set_services.h"
#include "packets/planter_control_packets.h"

// Stands in for the other threads by recording each request in the caller's own call. Time, mode
// and wait limit are plain fields that a test sets, so nothing here waits on a real clock.
struct FakeFieldMapSetServices : veltrin::mapping::FieldMapSetServices {
  struct IoMap {
    int32_t slot;
    bool has_map;
    std::string uuid;
  };

  ~FakeFieldMapSetServices() override {
    // Posted packets are owned by the fake from the moment they arrive and are released only here,
    // so tests can read them through planter_packets for as long as the fake lives.
    for (void* packet : planter_packets) release_planter_control_packet(packet);
  }

  void post_planter_control(void* packet) override {
    // The type is checked first because the cast below is valid only for a reset packet.
    if (packet_type(packet) == PLANTER_CONTROL_IN_RESET_MAP) {
      const auto* reset = static_cast<PlanterControlResetMapPacket*>(packet);
      released_kinds.push_back(reset->kind);
      // The answer is given inside the post itself, before the packet is added to the lists below,
      // so the caller finds its release already answered on return. The kind is recorded even when
      // answers are turned off.
      if (answer_releases) answer_map_reset(*reset);
    }
    planter_types.push_back(packet_type(packet));
    planter_packets.push_back(packet);
  }
  void post_gui_popup(std::string_view text, const veltrin::mapping::GuiJumpAction& action) override {
    popups.emplace_back(text);
    // Just the newest action is kept, while the popup texts pile up.
    last_action = action;
  }
  void send_display_sharing(uint8_t type, std::string_view bytes) override {
    sharing.push_back(std::to_string(type) + ":" + std::string(bytes));
  }
  void post_comm_delete_logging(int32_t code) override { delete_logging_codes.push_back(code); }
  void publish_delete_swath() override { ++delete_swath_events; }
  void set_io_map(int32_t slot, std::shared_ptr<veltrin::mapping::TileMap> map, const std::string& uuid) override {
    // Notes whether a map was given and not the pointer, so the fake does not keep the map alive.
    io_maps.push_back(IoMap{slot, map != nullptr, uuid});
  }
  int64_t now_us() override { return now; }
  int64_t release_wait_limit_ms() override { return wait_limit_ms; }
  uint8_t system_mode() override { return mode; }
  void post_system_event(int32_t code, const std::string& text) override {
    events.push_back(std::to_string(code) + ":" + text);
  }
  void post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable> layers,
                           std::shared_ptr<const MapColorTable> colors) override {
    // Layers and colours are added in the same call, so equal indexes in the two lists belong to
    // one post.
    layer_tables.push_back(std::move(layers));
    layer_colors.push_back(std::move(colors));
  }
  void post_gui_map_layers_cleared() override { ++layers_cleared; }
  void unassign_field_map(const std::string& uuid, veltrin::mapping::FieldMapFile file,
                          const std::string& reference) override {
    unassigned.push_back(uuid + ":" + std::to_string(static_cast<int>(file)) + ":" + reference);
  }

  // An empty std::function throws when called, so it is tested first; with no stop function set, a
  // stop is never requested.
  bool stop_requested() override { return stop && stop(); }

  // How many packets of type were posted to planter control.
  int planter_count(int32_t type) const {
    int count = 0;
    for (int32_t posted : planter_types) count += posted == type ? 1 : 0;
    return count;
  }

  // Set to false to leave releases unanswered and exercise the waiting side.
  bool answer_releases = true;
  std::function<bool()> stop;
  int64_t wait_limit_ms = 5000;
  // Microseconds, while the wait limit above is in milliseconds: the default limit of 5000
  // corresponds to 5000000 here. The value moves only when a test changes it.
  int64_t now = 0;
  std::vector<void*> planter_packets;
  std::vector<int32_t> planter_types;
  std::vector<int32_t> released_kinds;
  std::vector<std::string> popups;
  veltrin::mapping::GuiJumpAction last_action;
  std::vector<std::string> sharing;
  std::vector<int32_t> delete_logging_codes;
  int delete_swath_events = 0;
  std::vector<IoMap> io_maps;
  uint8_t mode = 0;
  std::vector<std::string> events;  // "code:text"
  std::vector<std::shared_ptr<const GuiMapLayerTable>> layer_tables;
  std::vector<std::shared_ptr<const MapColorTable>> layer_colors;
  std::vector<std::string> unassigned;  // "uuid:file:reference"
  int layers_cleared = 0;
};
