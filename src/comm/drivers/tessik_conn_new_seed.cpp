// The connectors' new-seed, row-status and singulation answers, each
// gathered over every present connector and posted once all have answered.
#include <algorithm>
#include <cinttypes>

#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/tessik_conn_data.h"
#include "comm/drivers/tk_records.h"
#include "comm/link/dc_post.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_new_seed_packet.h"
#include "packets/planter_control_packets.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

// Stands in every row's shaft word while the demo runs without the seed demo, so the summary and
// the log work on one fixed value there.
constexpr uint16_t kTkSeedDemoShaftWord = 10000;
// Microseconds in a second, as a double so that seconds_since divides in double and narrows to
// float only at the end.
constexpr double kTkMicroseconds = 1e6;

bool tk_new_seed_log() { return opt::d_newseed != 0 || opt::d_detailed_log != 0; }

}  // namespace

// Gives the time since the connector's previous answer and stores the new time in the same call,
// so call it once per answer. The caller passes its own array, which keeps new-seed and row-status
// intervals apart. The first answer gives 0; answers received at 5,000,000 and 5,250,000 give
// 0.25.
float TkSeedData::seconds_since(std::array<std::optional<int64_t>, kTkConnectors>& previous,
                                const TkConnector& connector) {
  std::optional<int64_t>& last = previous[static_cast<std::size_t>(connector.periph.index)];
  const int64_t now = connector.periph.receive_time_us;
  const float seconds = last ? static_cast<float>(static_cast<double>(now - *last) / kTkMicroseconds) : 0.0f;
  last = now;
  return seconds;
}

// Adds one connector's answer to the packet being gathered, which the first answer creates. A
// connector that answers again before the others have done so adds its counts and seconds to the
// same packet; the answer that completes the marks triggers finish_new_seeds.
void TkSeedData::new_seed(const TkConnector& connector, std::span<const uint8_t> answer) {
  const auto decoded = decode_tk_new_seed(answer);
  // An answer that does not decode changes nothing, not even the stored receive time, so the next
  // good answer's seconds cover the gap.
  if (!decoded) return;
  if (!new_seed_) {
    new_seed_.emplace();
    new_seed_->header.type = ThreadComm::DC_PACKET_TYPE_NEW_SEED;
    // The packet carries the receive time of its first answer, not of the one that completes it.
    new_seed_->header.time = connector.periph.receive_time_us;
  }
  // Taken once ahead of the loop because the call overwrites the stored time; a second call for
  // the next channel would give 0.
  const float seconds = seconds_since(previous_new_seed_us_, connector);
  const auto index = static_cast<std::size_t>(connector.periph.index);
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int row = row_of(connector, channel);
    // A channel without a row has a negative number, which must not reach the cast to an index
    // below.
    if (row < 0) continue;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(channel);
    const uint8_t count = decoded->counts[c];
    // Counts stop at 255 instead of wrapping: 250 + 10 stays 255, where a plain byte would show 4.
    new_seed_->new_seeds[r] = static_cast<uint8_t>(std::min(255, new_seed_->new_seeds[r] + count));
    // Kept by connector and channel, not by row, and not cleared when finish_new_seeds posts the
    // packet.
    accumulated_[index][c] = static_cast<uint8_t>(std::min(255, accumulated_[index][c] + count));
    // Unlike the counts and seconds, the shaft word is replaced, so the latest answer wins.
    new_seed_->shaft_word[r] = decoded->shaft_word(connector.hex_shaft_code[c]);
    new_seed_->seconds[r] += seconds;
  }
  new_seed_marks_[index] = true;
  new_seed_source_ = NewSeedSource::NewSeedAnswers;
  if (all_present_marked(new_seed_marks_)) finish_new_seeds(connector);
}

// Order matters here: the demo changes come first so that the summary, the log, the screen and
// both posted packets agree, and the packet is dropped last. The connector passed in is the one
// whose answer completed the set.
void TkSeedData::finish_new_seeds(const TkConnector& connector) {
  ThreadComm::DcTkNewSeedPacket& p = *new_seed_;
  const int rows = std::min(driver_.map.row_count, kTkMapRows);
  if (driver_.modes.demo()) {
    // Without the seed demo all counts become 0 and the shaft words the fixed demo value; with it
    // only the rows switched off are cleared. The seconds stay as measured in both cases.
    if (!driver_.seed_demo) {
      std::fill(std::begin(p.new_seeds), std::end(p.new_seeds), uint8_t{0});
      std::fill(std::begin(p.shaft_word), std::end(p.shaft_word), kTkSeedDemoShaftWord);
    } else if (services_.demo_rows) {
      const std::bitset<kTkRecordRows> off = tk_demo_rows_off(services_.demo_rows(), rows, demo_switch_off());
      for (std::size_t r = 0; r < off.size(); ++r) {
        if (!off.test(r)) continue;
        p.new_seeds[r] = 0;
        p.shaft_word[r] = 0;
      }
    }
  }
  // Active rows are packed to the front, so only they count in the summary. With rows 0, 2 and 3
  // active out of four, the first three entries are filled and count is 3.
  std::array<TkNewSeedRow, kTkMapRows> active{};
  std::size_t count = 0;
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (driver_.map.row_active[r] != 0) active[count++] = {p.shaft_word[r], p.seconds[r]};
  }
  // Without a callback the ready message counts as not sent.
  const bool ready_sent = services_.ready_sent && services_.ready_sent();
  const TkNewSeedSummary summary = summarise_tk_new_seeds(std::span(active).first(count), ready_sent);
  p.flag = summary.fast ? 1 : 0;
  p.average_s = summary.average_seconds;
  p.average_time = summary.average_time;
  p.highest_tier = summary.tier;
  if (services_.set_time_reference) {
    // The average is paired with the receive time of the completing answer, which can be later
    // than the packet's header time.
    services_.set_time_reference(static_cast<unsigned>(summary.average_time), connector.periph.receive_time_us);
  }
  if (tk_new_seed_log()) {
    // Read once so that all lines of one dump carry the same time.
    const int64_t time = services_.clock.wall_us();
    std::string line;
    int run_connector = -1;
    for (int row = 0; row < rows; ++row) {
      const auto r = static_cast<std::size_t>(row);
      // Searches the connectors' channel lists for the row; -1 means that no connector has it.
      const int owner = [&] {
        for (const auto& c : driver_.connectors) {
          if (std::find(c->channel_row.begin(), c->channel_row.end(), row) != c->channel_row.end())
            return c->periph.index;
        }
        return -1;
      }();
      // Starts a new line where the owning connector changes. The test for row 0 is needed because
      // an unowned first row gives -1, the same as the starting value. The seconds, shaft time and
      // tier printed are those of the first row in the run.
      if (row == 0 || owner != run_connector) {
        if (!line.empty()) debug_printf(DLOG_TS "%s\n", time, line.c_str());
        line.clear();
        string_printf(&line, "new[%i]: %.6f, %d, %d,  ", row, static_cast<double>(p.seconds[r]),
                      tk_shaft_time(p.shaft_word[r]), tk_shaft_tier(p.shaft_word[r]));
        run_connector = owner;
      }
      string_appendf(&line, "%i, ", p.new_seeds[r]);
    }
    // The loop prints a line only when the next run starts, so the last one is written here.
    if (!line.empty()) debug_printf(DLOG_TS "%s\n", time, line.c_str());
  }
  if (services_.gui != nullptr) {
    TkGuiNewSeed gui;
    // The microsecond time is split in two: 12,345,678 becomes 12 seconds and 345,678
    // microseconds.
    gui.seconds = p.header.time / 1'000'000;
    gui.microseconds = static_cast<int32_t>(p.header.time % 1'000'000);
    std::copy(std::begin(p.new_seeds), std::end(p.new_seeds), gui.new_seeds.begin());
    gui.fast = summary.fast;
    gui.average_seconds = summary.average_seconds;
    gui.average_time = summary.average_time;
    gui.tier = summary.tier;
    services_.gui->new_seed(gui);
  }
  post_new_seed_summary(p, summary);
  services_.poster.post(packet_bytes(p));
  // The reference p points into this packet and must not be used after the reset. The next answer
  // starts a new packet with empty marks.
  new_seed_.reset();
  new_seed_marks_ = {};
}

// The planter control thread marks the rows that counted seeds as planting
// and takes the planter's planting flag and spacing, as from row modules.
void TkSeedData::post_new_seed_summary(const ThreadComm::DcTkNewSeedPacket& p, const TkNewSeedSummary& summary) {
  ThreadComm::PlanterControlNewSeedPacket packet{};
  packet.type = PLANTER_CONTROL_IN_NEW_SEED_DATA;
  packet.seconds = static_cast<uint32_t>(p.header.time / 1'000'000);
  packet.microseconds = static_cast<uint32_t>(p.header.time % 1'000'000);
  // Copies as many rows as the smaller of the two arrays holds; seed counts beyond that keep the
  // zero from the initialisation.
  std::copy_n(std::begin(p.new_seeds), std::min(std::size(p.new_seeds), std::size(packet.seed_count)),
              std::begin(packet.seed_count));
  packet.planting = summary.fast ? 1 : 0;
  packet.packet_window_s = summary.average_seconds;
  packet.summary_value = summary.average_time;
  packet.summary_level = summary.tier;
  post_to_planter_control(packet_bytes(packet));
}

// One answer feeds two packets that complete separately. Row status is finished once each present
// connector has answered with either half, while the singulation packet waits for both halves of
// each. A half other than 0 or 1 is dropped before anything is stored.
void TkSeedData::row_status(const TkConnector& connector, int half, std::span<const uint8_t> answer) {
  const auto decoded = decode_tk_row_status(answer);
  if (!decoded || half < 0 || half > 1) return;
  const auto index = static_cast<std::size_t>(connector.periph.index);
  if (!row_status_) {
    row_status_.emplace();
    row_status_->header.type = ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA;
    row_status_->header.time = connector.periph.receive_time_us;
  }
  if (!singulation_) {
    singulation_.emplace();
    singulation_->header.type = ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA;
    singulation_->header.time = connector.periph.receive_time_us;
  }
  // Both halves share one stored time, so the interval runs from the connector's last answer of
  // either half.
  const float seconds = seconds_since(previous_row_status_us_, connector);
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int row = row_of(connector, channel);
    if (row < 0) continue;
    const auto r = static_cast<std::size_t>(row);
    row_status_->seconds[r] += seconds;
    // The byte gathered so far goes in along with the new answer, so the result can build on an
    // earlier answer to the same packet.
    row_status_->status[r] = tk_row_status_byte(row_status_->status[r], channel, *decoded);
  }
  row_status_marks_[index] = true;
  if (all_present_marked(row_status_marks_)) finish_row_status();

  // Half 0 covers channels 0 to 7 and half 1 channels 8 to 15; entry 3 of half 1 belongs to
  // channel 11.
  const int first = half * 8;
  for (int k = 0; k < 8; ++k) {
    const int row = row_of(connector, first + k);
    if (row >= 0)
      singulation_->adjustment[row] = static_cast<int16_t>(decoded->singulation[static_cast<std::size_t>(k)]);
  }
  // Set by each decoded answer of this kind, as new_seed sets its own value, so the source follows
  // whichever answer came last.
  new_seed_source_ = NewSeedSource::CalcData;
  singulation_marks_[index][static_cast<std::size_t>(half)] = true;
  // A connector counts as answered only with both of its halves in; two answers of half 0 do not
  // complete it.
  std::array<bool, kTkConnectors> both{};
  for (std::size_t i = 0; i < both.size(); ++i) both[i] = singulation_marks_[i][0] && singulation_marks_[i][1];
  if (!all_present_marked(both)) return;
  const int rows = std::min(driver_.map.row_count, kTkMapRows);
  if (tk_new_seed_log()) {
    std::string line = "Sing Adj: ";
    for (int row = 0; row < rows; ++row) string_appendf(&line, " %d", singulation_->adjustment[row]);
    debug_printf(DLOG_TS "%s\n", services_.clock.wall_us(), line.c_str());
  }
  services_.poster.post(packet_bytes(*singulation_));
  singulation_.reset();
  singulation_marks_ = {};
}

// Applies the demo, then derives the screen's values, logs and posts. It leaves the singulation
// packet alone, as row_status is still filling it when this returns.
void TkSeedData::finish_row_status() {
  ThreadComm::DcTkRowStatusPacket& p = *row_status_;
  const int rows = std::min(driver_.map.row_count, kTkMapRows);
  if (driver_.modes.demo() && services_.demo_rows) {
    const std::bitset<kTkRecordRows> off = tk_demo_rows_off(services_.demo_rows(), rows, demo_switch_off());
    for (std::size_t r = 0; r < off.size(); ++r) {
      // Clears bit 1, the planting bit, before the screen values are taken from the byte. A status
      // of 0x1A becomes 0x18: planting goes from 1 to 0 and the three-bit status stays 3.
      if (off.test(r)) p.status[r] &= static_cast<uint8_t>(~0x02u);
    }
  }
  TkGuiRowStatus gui;
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    gui.planting[r] = (p.status[r] >> 1) & 1u;
    // Bits 3 to 5 hold the row's status, 0 to 7.
    gui.status[r] = (p.status[r] >> 3) & 7u;
  }
  if (tk_new_seed_log()) {
    std::string line = "Row Status: ";
    for (int row = 0; row < rows; ++row) {
      const auto r = static_cast<std::size_t>(row);
      string_appendf(&line, " %d,%d", gui.planting[r], gui.status[r]);
    }
    debug_printf(DLOG_TS "%s\n", services_.clock.wall_us(), line.c_str());
  }
  if (services_.gui != nullptr) services_.gui->row_status(gui);
  p.flags = 0x02;
  services_.poster.post(packet_bytes(p));
  row_status_.reset();
  row_status_marks_ = {};
}

}  // namespace Comm
