// The LiveSeed peripheral.
#include "comm/periph/live_seed_periph.h"

#include <algorithm>
#include <cstring>

#include "comm/link/dc_post.h"
#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Second words from this value up, with the top four bits all set, are logged in a layout of their
// own.
constexpr uint16_t kSpecialEntry = 0xF000;

// What an answer asks for and holds.
struct LsAnswer {
  // Entries per row as the module reports them.
  std::array<int, ThreadComm::kLsLiveSeedRows> asked{};
  // Whole entries of the second data block, at most 36.
  int held = 0;
};

// An answer shorter than the header gives zero counts and nothing held, so the callers need no
// length check of their own.
LsAnswer read_answer(std::span<const uint8_t> response) {
  LsAnswer answer;
  if (response.size() < kLsEntriesOffset) return answer;
  // The module reports bytes and an entry takes four, so 12 bytes are 3 entries. These counts are
  // not yet limited to what the answer holds.
  for (std::size_t r = 0; r < answer.asked.size(); ++r) answer.asked[r] = response[kLsRowLengthsOffset + r] >> 2;
  // The reported length is cut to the bytes that really follow the header, then to whole entries
  // and to the packet's capacity: a length of 50 with 30 bytes present gives 30 / 4 = 7 entries.
  const std::size_t block = std::min<std::size_t>(response[kLsData2LengthOffset], response.size() - kLsEntriesOffset);
  answer.held = static_cast<int>(std::min<std::size_t>(block / 4, ThreadComm::kLsLiveSeedEntries));
  return answer;
}

// Word 0 or 1 of an entry, low byte first: bytes 0x34, 0x12 give 0x1234.
uint16_t entry_word(std::span<const uint8_t, 4> entry, std::size_t word) {
  return static_cast<uint16_t>(entry[2 * word] | (entry[2 * word + 1] << 8));
}

// Logs the entries row by row, walking the counts the module reports; stops
// with a warning where they ask for more entries than the answer holds.
void dump_live_seeds(const LsAnswer& answer, const ThreadComm::DcLsLiveSeedPacket& packet) {
  const int64_t now = get_current_time_us();
  debug_printf(DLOG_TS "LS: live seeds:\n", now);
  // Counts on across the rows, since the entries of all rows lie back to back and a row begins
  // where the one before it ended.
  int next = 0;
  for (int r = 0; r < ThreadComm::kLsLiveSeedRows; ++r) {
    for (int j = 0; j < answer.asked[static_cast<std::size_t>(r)]; ++j) {
      // The asked counts are the module's own, uncut, so their sum can exceed the entries copied
      // into the packet.
      if (next >= answer.held) {
        debug_printf(DLOG_TS "ls_dump_live_seed(): WARNING, VERY BAD!! indexing beyond array!!!\n", now);
        return;
      }
      const std::span<const uint8_t, 4> entry(packet.entries[next++]);
      const uint16_t first = entry_word(entry, 0);
      const uint16_t second = entry_word(entry, 1);
      if (second < kSpecialEntry) {
        // The second word splits into its top four bits and its low twelve: 0x3064 logs as 3 and
        // 100.
        debug_printf(DLOG_TS "LS: live[%i][%i]: %d, %d, %d\n", now, r, j, second >> 12, first, second & 0xFFF);
      } else {
        debug_printf(DLOG_TS "LS: live[%i][*]: %i, %i, %i\n", now, r, second >> 12, first >> 8, first & 0xFF);
      }
    }
  }
}

}  // namespace

ThreadComm::DcLsLiveSeedPacket make_ls_live_seed_packet(std::span<const uint8_t> response, int64_t time_us) {
  const LsAnswer answer = read_answer(response);
  ThreadComm::DcLsLiveSeedPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED, 0, time_us};
  int left = answer.held;
  for (std::size_t r = 0; r < answer.asked.size(); ++r) {
    // Rows are served in order and the later ones go short: 5, 4 and 3 entries asked with 7 held
    // become 5, 2 and 0.
    const int count = std::min(answer.asked[r], left);
    packet.row_counts[r] = static_cast<uint8_t>(count);
    left -= count;
  }
  if (answer.held > 0) {
    // held was limited by both the response size and the packet's capacity, so the copy stays
    // inside both buffers.
    std::memcpy(packet.entries, response.data() + kLsEntriesOffset, static_cast<std::size_t>(answer.held) * 4);
  }
  return packet;
}

LiveSeedPeriph::LiveSeedPeriph(DcPoster& poster)
    : poster_(poster), periph_(*this, translate("Liveseed Peripheral"), kAddress, PERIPH_TYPE_LS, 0) {
  // Registered or not, the module stays inactive until ls_enable.
  periph_.active = false;
}

// The flag guards only the log line: a second call registers the periph again and puts the frame
// length back to frame_len_ms, so ls_enable has to come after it for its own length to hold.
bool LiveSeedPeriph::ls_init(Rs485Registry& registry) {
  registry.add_rs485_periph(periph_, kChannel, kSlots);
  periph_.frame_length_ms = opt::frame_len_ms;
  if (!initialised_) debug_printf(DLOG_TS "Liveseed module initialized\n\n", get_current_time_us());
  initialised_ = true;
  return true;
}

// Starts the send and error counts afresh, so nothing from an earlier enabled period carries over.
void LiveSeedPeriph::ls_enable() {
  if (opt::d_ls) debug_printf(DLOG_TS "Enable Live seed peripheral\n", get_current_time_us());
  periph_.active = true;
  periph_.send_count = 0;
  periph_.frame_length_ms = opt::init_frame_len_ms;
  periph_.error_count = 0;
}

void LiveSeedPeriph::ls_disable() {
  if (opt::d_ls) debug_printf(DLOG_TS "Disable Live seed peripheral\n", get_current_time_us());
  periph_.active = false;
}

void LiveSeedPeriph::on_response(rs485_periph& periph) {
  const std::span<const uint8_t> response(periph.response);
  const ThreadComm::DcLsLiveSeedPacket packet = make_ls_live_seed_packet(response, periph.receive_time_us);
  // The answer is read a second time for the dump because the packet carries only the cut counts,
  // while the dump warns when the module asked for more.
  if (opt::d_ls) dump_live_seeds(read_answer(response), packet);
  std::array<uint8_t, sizeof packet> body{};
  std::memcpy(body.data(), &packet, sizeof packet);
  poster_.post(body);
}

bool LiveSeedPeriph::get_request(rs485_periph& periph) {
  const std::array<uint8_t, kRs485CommandSize> command{PERIPH_CMD_NO_COMMAND};
  // Command 0 is accepted without filling a slot or a bucket, so this cannot be refused and the
  // result needs no check.
  tk_add_command(periph, command);
  return true;
}

void LiveSeedPeriph::on_error(rs485_periph& periph, int reason) {
  if (reason != RS485_ERROR_TIMEOUT) return;
  debug_printf(DLOG_TS "LS: RS485_ERROR_TIMEOUT\n", get_current_time_us());
  periph.active = true;
  ++timeout_count_;
}

void LiveSeedPeriph::fill_status(rs485_periph& /*periph*/, std::span<uint8_t> record) {
  // Reads the record, changes some fields and writes it back, so the fields not set here keep what
  // the record already holds.
  BasicPeriphRecord fields = read_basic_record(record);
  fields.update_percent = 0;
  fields.bus = 0;
  fields.state = PERIPH_STATS_STATE_RUNNING;
  fields.reset_count = 0;
  write_basic_record(record, fields);
}

}  // namespace Comm
