// What the field map set asks of other threads and of the clock; the
// mapping control thread installs the real ones, tests fake them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "packets/gui_map_packets.h"

namespace veltrin::mapping {

class TileMap;

// The field's references to map files that a failed load takes off it.
enum class FieldMapFile { kBoundary, kSidedressBoundary, kPrescription, kSidedressPrescription, kKDosePrescription,
                          kInsecticidePrescription };

// A popup button's jump to a GUI window with two parameters.
struct GuiJumpAction {
  int32_t window = 0;
  int32_t first = 0;
  int32_t second = 0;
};

class FieldMapSetServices {
 public:
  virtual ~FieldMapSetServices() = default;

  // Posts a packet allocated with planter_control_in_alloc.
  virtual void post_planter_control(void* packet) = 0;
  virtual void post_gui_popup(std::string_view text, const GuiJumpAction& action) = 0;
  // Sent only while display sharing is active.
  virtual void send_display_sharing(uint8_t type, std::string_view bytes) = 0;
  virtual void post_comm_delete_logging(int32_t code) = 0;
  virtual void publish_delete_swath() = 0;
  // Gives the mapping I/O thread's slot the map (null: none) of the field.
  virtual void set_io_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid) = 0;
  virtual int64_t now_us() = 0;
  // The longest wait for planter control to let go of a map.
  virtual int64_t release_wait_limit_ms() = 0;
  // The system mode the prescription and plantable maps are loaded for.
  virtual uint8_t system_mode() = 0;
  // Records system event code with its detail text and shows its popup.
  virtual void post_system_event(int32_t code, const std::string& text) = 0;
  // The GUI map queue's layer tables of the prescription, and their clearing.
  virtual void post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable> layers,
                                   std::shared_ptr<const MapColorTable> colors) = 0;
  virtual void post_gui_map_layers_cleared() = 0;
  // Takes the reference off the field of uuid, when the field still names
  // it: a map file that does not load is not kept assigned.
  virtual void unassign_field_map(const std::string& uuid, FieldMapFile file, const std::string& reference) = 0;
  // Whether the thread is asked to end: a drawing under way ends early.
  virtual bool stop_requested() = 0;
};

}  // namespace veltrin::mapping
