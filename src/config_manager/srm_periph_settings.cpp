/*
 * Keeps the table of 64-bit peripheral entries and passes it to the GUI and the row-module driver.
 * A load fills it line by line without sending, so srm_periph_send has to be called to announce
 * it; srm_periph_set_table replaces it whole and sends it itself. Both packets are posted under
 * the one mutex.
 */
#include "config_manager/srm_periph_settings.h"

#include <cstring>
#include <mutex>

#include "config_manager/config_manager.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"

namespace ThreadComm {

namespace {

using veltrin::config::SrmPeripheralTable;

// The GUI packet is filled by memcpy, so a different size would overrun the table or leave part of
// the packet unset.
static_assert(sizeof(GuiSrmPeriphTablePacket::table) == sizeof(SrmPeripheralTable));
static_assert(kSrmPeriphConfigBytes == sizeof(SrmPeripheralTable));

std::mutex periph_mutex;
SrmPeripheralTable periph_table{};               // guarded by periph_mutex
// Kept between calls because the section arrives one line at a time.
veltrin::config::SrmPeriphReadState read_state;  // guarded by periph_mutex

// Both senders run with periph_mutex held.
void srm_periph_send_gui() {
  auto* packet = static_cast<GuiSrmPeriphTablePacket*>(gui_in_alloc(sizeof(GuiSrmPeriphTablePacket)));
  packet->type = GUI_DATA_IN_SAVED_PERIPH_CONFIG;
  std::memcpy(packet->table, periph_table.data(), sizeof packet->table);
  gui_in_post(packet);
}

// Each entry little-endian: the low 32 bits, then the high 32 bits.
void srm_periph_send_srm() {
  auto* packet = new comm_in_srm_periph_config;
  ByteBuffer bytes(packet->table.data(), static_cast<uint32_t>(packet->table.size()), ByteBuffer::LittleEndian);
  for (const uint64_t entry : periph_table) {
    // The entry 0x1122334455667788 goes out as the bytes 88 77 66 55 44 33 22 11.
    bytes << static_cast<uint32_t>(entry) << static_cast<uint32_t>(entry >> 32);
  }
  post_comm_in(packet);
}

}  // namespace

void srm_periph_read_line(std::string_view line, bool* section_seen) {
  std::lock_guard lock(periph_mutex);
  veltrin::config::read_srm_periph_line(periph_table, read_state, section_seen, line);
}

void srm_periph_write_section(std::FILE* file) {
  std::lock_guard lock(periph_mutex);
  veltrin::config::write_srm_periph_section(file, periph_table);
}

void srm_periph_send() {
  std::lock_guard lock(periph_mutex);
  srm_periph_send_gui();
  srm_periph_send_srm();
}

bool srm_periph_set_table(const SrmPeripheralTable& table) {
  {
    // Storing and both sends share one lock, so two callers cannot leave the GUI and the driver
    // with different last tables. The lock ends before the save is requested, because writing the
    // section takes it again.
    std::lock_guard lock(periph_mutex);
    periph_table = table;
    srm_periph_send_gui();
    srm_periph_send_srm();
  }
  // The caller talks to the modules: the save is handed over, not waited for.
  return config_post_save();
}

SrmPeripheralTable srm_periph_table() {
  std::lock_guard lock(periph_mutex);
  return periph_table;
}

}  // namespace ThreadComm
