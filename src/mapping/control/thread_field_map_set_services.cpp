/*
 * Turns the field map set's requests into packets, popups, events and stream records for other
 * parts of the program, and answers its questions about time and system mode. These calls are thin
 * conversions that keep nothing between them. Unassigning a map file is the exception: it picks a
 * row from a table of getters and clearing calls, then submits a store edit that checks the field
 * again before it changes anything.
 */
#include "mapping/control/thread_field_map_set_services.h"

#include <algorithm>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "companion/display_sharing/stream_types.h"
#include "companion/remote_display.h"
#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/field_setters/cff_product_prescription_setters.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_events.h"
#include "config/change_set/config_manager_impl.h"
#include "dataproc/system_info/system_info_shared.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "mapping/io/mapping_io_thread.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// Each map file reference of a field: how it is read and how it is cleared.
struct FieldMapFileRow {
  // The key of the row; unassign_field_map does nothing for a kind without a row.
  FieldMapFile file;
  // The result refers into the given field, which must stay alive while it is used.
  const std::string& (*reference)(const protobuf::FieldConfig& field);
  // Returns 1 when the reference was cleared; any other result is logged with the text left in
  // error.
  int32_t (*clear)(const std::string& uuid, std::string* error);
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. The getters spell out their return type because a deduced one would be a string by
// value and would not fit the pointer type.
constexpr FieldMapFileRow kFieldMapFiles[] = {
    {FieldMapFile::kBoundary, [](const protobuf::FieldConfig& f) -> const std::string& { return f.boundary_name(); },
     [](const std::string& uuid, std::string* error) { return FieldConfig::set_field_boundary(uuid, "", "", error); }},
    {FieldMapFile::kSidedressBoundary,
     [](const protobuf::FieldConfig& f) -> const std::string& { return f.sidedress_boundary_name(); },
     [](const std::string& uuid, std::string* error) {
       return FieldConfig::set_field_sidedress_boundary(uuid, "", "", error);
     }},
    {FieldMapFile::kPrescription,
     [](const protobuf::FieldConfig& f) -> const std::string& { return f.prescription_name(); },
     &FieldConfig::clear_field_prescription},
    {FieldMapFile::kSidedressPrescription,
     [](const protobuf::FieldConfig& f) -> const std::string& { return f.sidedress_prescription_name(); },
     [](const std::string& uuid, std::string* error) {
       return FieldConfig::set_field_sidedress_prescription(uuid, "", "", error);
     }},
    {FieldMapFile::kKDosePrescription,
     [](const protobuf::FieldConfig& f) -> const std::string& { return f.kdose_prescription_name(); },
     [](const std::string& uuid, std::string* error) {
       return FieldConfig::set_field_kdose_prescription(uuid, "", {}, error, nullptr);
     }},
    {FieldMapFile::kInsecticidePrescription,
     [](const protobuf::FieldConfig& f) -> const std::string& { return f.insecticide_prescription_name(); },
     [](const std::string& uuid, std::string* error) {
       return FieldConfig::set_field_insecticide_prescription(uuid, "", {}, error);
     }},
};

}  // namespace

void ThreadFieldMapSetServices::post_planter_control(void* packet) { ThreadComm::planter_control_in_post(packet); }

// A popup with an action jumps to its window when its one button is pressed.
void ThreadFieldMapSetServices::post_gui_popup(std::string_view text, const GuiJumpAction& action) {
  Gui::Popup popup;
  // A string_view need not end in a null character, so it is copied into a string before it is
  // passed on as a C string.
  popup.set_text(std::string(text).c_str());
  // Window 0 stands for no action: the popup then gets no callback.
  if (action.window != 0) {
    // The action is copied into the callback, since the caller's reference may be gone by the time
    // a button is pressed.
    popup.callback = [action](int32_t button) {
      if (button == 1) post_jump_to_window(action.window, action.first, action.second);
    };
  }
  popup.post();
}

// The record is the DC header, then the bytes, zero-padded to the type's
// stream size (the viewers read the delete argument at byte 16).
void ThreadFieldMapSetServices::send_display_sharing(uint8_t type, std::string_view bytes) {
  // With sharing off the call ends before a record is built.
  if (!display_sharing_is_enabled()) return;
  // The larger size wins: a short payload is followed by the zeros the vector starts with, while a
  // long one extends the record beyond the stream size instead of being cut.
  std::vector<uint8_t> record(
      std::max<std::size_t>(sizeof(ThreadComm::DcBodyHeader) + bytes.size(), remote_display_packet_size(type)));
  ThreadComm::write_dc_header(record, type, get_monotonic_time_us());
  // The copy starts behind the header written above, and the size chosen for the record leaves
  // room for all of the bytes.
  std::copy(bytes.begin(), bytes.end(), record.begin() + sizeof(ThreadComm::DcBodyHeader));
  remote_display_send(record);
}

void ThreadFieldMapSetServices::post_comm_delete_logging(int32_t code) {
  ThreadComm::post_comm_in(new ThreadComm::CommInPacket(code));
}

void ThreadFieldMapSetServices::publish_delete_swath() {
  event::EventBus& bus = event::EventBus::instance();
  // The event is created only when the bus is enabled.
  if (bus.isEnabled()) bus.publish(std::make_shared<event::DeleteSwathEvent>());
}

void ThreadFieldMapSetServices::set_io_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid) {
  send_mapping_io_set_map(slot, std::move(map), uuid);
}

int64_t ThreadFieldMapSetServices::now_us() { return get_monotonic_time_us(); }

uint8_t ThreadFieldMapSetServices::system_mode() { return shared_system_mode(); }

// The Fendrix events are raised for the display unit's Fendrix component.
void ThreadFieldMapSetServices::post_system_event(int32_t code, const std::string& text) {
  constexpr int32_t kFendrixComponent = 1;
  // The text is passed as an argument for %s, so a percent sign in it, as in "50% done", is
  // printed and not read as a format directive.
  syslog_post_event_printf(code, kFendrixComponent, "%s", text.c_str());
}

// The leading :: picks the global function; the bare name would find this member again. The same
// holds for the cleared variant below.
void ThreadFieldMapSetServices::post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable> layers,
                                                    std::shared_ptr<const MapColorTable> colors) {
  ::post_gui_map_layers(std::move(layers), std::move(colors));
}

void ThreadFieldMapSetServices::post_gui_map_layers_cleared() { ::post_gui_map_layers_cleared(); }

// Clears one map file reference of a field, provided the field still names the given file when the
// edit runs. The outcome is only logged, as the caller gets no result.
void ThreadFieldMapSetServices::unassign_field_map(const std::string& uuid, FieldMapFile file,
                                                   const std::string& reference) {
  const auto row = std::find_if(std::begin(kFieldMapFiles), std::end(kFieldMapFiles),
                                [file](const FieldMapFileRow& each) { return each.file == file; });
  if (row == std::end(kFieldMapFiles)) return;
  // The edit can run after this call has returned, so uuid and reference are copied. The row may
  // stay a pointer because it points into the static table.
  config::submit_store_edit([uuid, reference, row] {
    protobuf::ClientFarmFieldSingleConfig stored;
    // The field may have been removed or given another file in the meantime: a request to drop map
    // A leaves a field alone that now names map B.
    if (!FieldConfig::find_uuid_locked(uuid, &stored, false) || row->reference(stored.field()) != reference) return;
    std::string error;
    if (row->clear(uuid, &error) == 1) {
      debug_printf(DLOG_TS "Mapping: %s, which did not load, is no longer assigned to field %s\n",
                   get_current_time_us(), reference.c_str(), uuid.c_str());
    } else {
      debug_printf(DLOG_TS "Mapping: %s could not be unassigned from field %s: %s\n", get_current_time_us(),
                   reference.c_str(), uuid.c_str(), error.c_str());
    }
  });
}

}  // namespace veltrin::mapping
