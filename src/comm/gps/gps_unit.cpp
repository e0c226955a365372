// The GPS unit's processing cycle, sentence dispatch and fix posting.
#include "comm/gps/gps_unit.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <string>

#include "comm/gps/gps_log.h"
#include "comm/gps/nmea_fields.h"
#include "comm/gps/signal_strength.h"
#include "comm/sources/baud_rate_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_name_check.h"
#include "util/string_utils.h"

namespace Comm {

namespace {

constexpr int64_t kSecondUs = 1'000'000;
// Far enough back to make every "time since" test pass, yet now - kNever still fits in 64 bits,
// which it would not with INT64_MIN itself.
constexpr int64_t kNever = INT64_MIN / 4;
constexpr int64_t kRecentPositionUs = 5'000'000;
constexpr int64_t kTickAfterSilenceUs = 2'000'000;
constexpr int64_t kModuleActivityUs = 10'000'000;
constexpr int32_t kGoodShareWindowS = 100;
constexpr double kSimulatedGpsRate = 100.0;  // and above: the unit runs on GPS time
constexpr float kMaxFabricatedSpeed = 100.0f;
constexpr unsigned kMaxModuleActivityValue = 1500;
constexpr std::string_view kNewFieldPrefix = "$VTCTL,newfield,";
constexpr std::array<const char*, kGpsUnits> kUnitNames = {"Tractor", "Planter A", "Planter B", "Planter C",
                                                           "Planter D"};

int32_t whole_seconds(int64_t time_us) { return static_cast<int32_t>(time_us / kSecondUs); }

// An index past the table gives 0, which handle_line takes as "no transmission time to subtract".
int line_rate(uint8_t baud_rate_index) {
  return baud_rate_index < kBaudRateTable.size() ? kBaudRateTable[baud_rate_index].bits_per_second : 0;
}

}  // namespace

const char* gps_unit_name(int unit) {
  return unit >= 0 && unit < kGpsUnits ? kUnitNames[static_cast<std::size_t>(unit)] : "";
}

// handle_line takes the first entry whose prefix matches, so a handler for a particular sentence
// starting with "$P" must stand before the general "$P" entry.
const Gps::Dispatch Gps::kDispatch[] = {
    {"$GPGGA", &Gps::on_gga},
    {"$GNGGA", &Gps::on_gga},
    {"$GPRMC", &Gps::on_rmc},
    {"$GNRMC", &Gps::on_rmc},
    {"$GPVTG", &Gps::on_vtg},
    {"$GNVTG", &Gps::on_vtg},
    {"$GPZDA", &Gps::on_zda},
    {"$GNZDA", &Gps::on_zda},
    {"$GPGLL", &Gps::on_ignored},
    {"$GPGSA", &Gps::on_ignored},
    {"$GPGST", &Gps::on_ignored},
    {"$GPGSV", &Gps::on_ignored},
    {"$GNGLL", &Gps::on_ignored},
    {"$GNGSA", &Gps::on_ignored},
    {"$GNGST", &Gps::on_ignored},
    {"$GNGSV", &Gps::on_ignored},
    {"$GPRRE", &Gps::on_ignored},
    {"$P", &Gps::on_ignored},  // proprietary sentences
    {"$JSHOW,BAUD,", &Gps::on_baud_reply},
    {kNewFieldPrefix, &Gps::on_new_field},
};

// The wall clock supplies the first day count, which dates sentences until an RMC or ZDA brings a
// date. Times start at kNever, so the first fabricated tick or heartbeat does not have to wait.
// Only unit 0 announces its simulation runs.
Gps::Gps(std::unique_ptr<CloseableDataSource> source, int unit, GpsOutput& output, ClockSource& clock)
    : unit_(unit),
      output_(output),
      clock_(clock),
      source_(std::move(source)),
      data_mode_(opt::sim_gps != 0 ? GPS_MODE_SIMULATION_FILE : GPS_MODE_LIVE),
      simulated_rate_(opt::sim_gps_freq),
      time_state_(static_cast<int>(clock.wall_us() / (86'400 * kSecondUs))),
      satellites_(100),
      good_(kGoodShareWindowS),
      bad_(kGoodShareWindowS),
      last_position_time_(kNever),
      last_fabricated_tick_(kNever),
      last_heartbeat_(kNever),
      sim_file_(output, unit == 0) {
  module_activity_time_ = kNever;
  mux_.reset(fix_, gga_, rmc_, vtg_);
}

void Gps::set_mode(int type, float speed) {
  // A unit with a named receiver does not take the simulation file on request; the options decide
  // instead.
  if (type == GPS_MODE_SIMULATION_FILE && named_receiver_) type = GPS_MODE_FROM_OPTIONS;
  // Remembers the mode being left, because a fabricated speed goes on reading the input that was
  // in use before it.
  if (mode_ != GPS_MODE_FABRICATED_SPEED && mode_ != GPS_MODE_FROM_OPTIONS) data_mode_ = mode_;
  if (type == GPS_MODE_FABRICATED_SPEED) {
    mode_ = GPS_MODE_FABRICATED_SPEED;
    fabricated_speed_ = std::clamp(speed, 0.0f, kMaxFabricatedSpeed);
  } else if (type == GPS_MODE_SIMULATION_FILE) {
    mode_ = GPS_MODE_SIMULATION_FILE;
    sim_file_.request_reopen();
    simulated_rate_ = opt::sim_gps_freq;
  } else {
    if (type == GPS_MODE_FROM_OPTIONS || type == GPS_MODE_RESERVED) mode_ = type;
    // Settles a mode taken from the options at once, so mode_ is definite before the next cycle.
    resolve_mode();
  }
}

// Does nothing unless the mode is left to the options, so read_chunk can call it each cycle. A
// fabricated speed option wins over simulation and leaves data_mode_ as it was.
void Gps::resolve_mode() {
  if (mode_ != GPS_MODE_FROM_OPTIONS) return;
  if (opt::fabricated_speed > 0) {
    mode_ = GPS_MODE_FABRICATED_SPEED;
    fabricated_speed_ = static_cast<float>(opt::fabricated_speed);
  } else {
    // The unit's simulation mode does not reach a named receiver, but the sim_gps option does.
    const bool simulated = (simulation_mode_ != 0 && !named_receiver_) || opt::sim_gps != 0;
    mode_ = simulated ? GPS_MODE_SIMULATION_FILE : GPS_MODE_LIVE;
    data_mode_ = mode_;
  }
  simulated_rate_ = opt::sim_gps_freq;
}

void Gps::set_auto_load(int on, float speed) {
  auto_load_ = on == 1;
  auto_load_speed_ = speed;
}

void Gps::set_date(int year, int month, int day) {
  // The month goes on unchanged and so counts from 1, unlike the months in the sentence records.
  time_state_.set_day_count(static_cast<int>(Nmea::days_from_civil(year, month, day)));
}

void Gps::note_module_activity(unsigned value, int64_t time) {
  // Values 1 to 1499 count as activity; 0 and anything from 1500 up leave the last time alone.
  if (value >= 1 && value < kMaxModuleActivityValue) module_activity_time_ = time;
}

void Gps::restart_records() {
  // Without this, the first sentence of a new source with an earlier hour, say 9 after 18, could
  // be counted as a midnight.
  time_state_.forget_sentences();
  mux_.reset(fix_, gga_, rmc_, vtg_);
}

void Gps::change_mode() {
  satellites_.clear();
  // Records are dropped only when a simulation file is entered or left; going between live and
  // fabricated speed keeps the position.
  if (mode_ == GPS_MODE_SIMULATION_FILE || previous_mode_ == GPS_MODE_SIMULATION_FILE) {
    fix_.fix_quality = 0;
    fix_.satellites = 0;
    fix_.average_satellites = 0;
    // Until the file yields a GGA, complete_and_post fills in the quality and satellites itself.
    gga_parsed_ = false;
    restart_records();
  }
}

// Returns false only when the input failed or ended; true with a count of 0 means nothing has
// arrived. A live unit without a source also returns true.
bool Gps::read_chunk(std::span<uint8_t> buffer, int& count) {
  count = 0;
  resolve_mode();
  // Activity seen under the old mode must not release a fabricated speed under the new one.
  if (mode_ != read_mode_) module_activity_time_ = kNever;
  read_mode_ = mode_;
  const int data_mode = mode_ == GPS_MODE_FABRICATED_SPEED ? data_mode_ : mode_;
  if (data_mode == GPS_MODE_SIMULATION_FILE) {
    fix_.baud_rate_index = BAUD_RATE_DEMO;
    count = sim_file_.read_sim(buffer, clock_.monotonic_us(), simulated_rate_, rmc_.receive_time);
    return count >= 0;
  }
  if (data_mode != GPS_MODE_LIVE || !source_) return true;
  if (!first_data_seen_) fix_.baud_rate_index = BAUD_RATE_UNKNOWN;
  count = source_->read(buffer);
  if (count > 0 && !first_data_seen_) {
    first_data_seen_ = true;
    // Starts the live data from empty records, before its first bytes reach the framer.
    restart_records();
    int bits_per_second = 0;
    if (source_->get_baud_rate(bits_per_second)) {
      // The search starts after the demo row, so a live port cannot be shown as demo.
      for (std::size_t row = BAUD_RATE_DEMO + 1; row < kBaudRateTable.size(); ++row) {
        if (kBaudRateTable[row].bits_per_second == bits_per_second) fix_.baud_rate_index = static_cast<uint8_t>(row);
      }
    }
  }
  return count >= 0;
}

void Gps::log_unrecognized(std::string_view text) const {
  if (gps_log_on()) {
    debug_printf(DLOG_TS "Unrecognized GPS data:  %s\n", get_current_time_us(), std::string(text).c_str());
  }
}

void Gps::handle_line(std::string_view line, int64_t now) {
  // Each line is counted once, as good only if a handler accepted it; a missing start, bad form,
  // bad checksum or unknown prefix leaves it bad.
  bool good = false;
  const std::size_t start = find_sentence_start(line);
  if (start == std::string_view::npos) {
    log_unrecognized(line);
  } else {
    const std::string_view sentence = line.substr(start);
    const int rate = line_rate(fix_.baud_rate_index);
    // Counts ten bits a byte. Bytes still pending came after this sentence, so their time is
    // subtracted too: 70 + 26 bytes at 9600 bits per second take 100,000 us, and sentence_time is
    // that much before now.
    const int64_t transmission =
        rate > 0 ? static_cast<int64_t>(sentence.size() + framer_.pending()) * 10'000'000 / rate : 0;
    const int64_t sentence_time = now - transmission;
    if (gps_log_on()) {
      debug_printf(DLOG_TS "GPS data[%s, %" PRId64 " + %" PRId64 "]:\t%s\n", get_current_time_us(),
                   gps_unit_name(unit_), sentence_time, transmission, std::string(sentence).c_str());
    }
    bool checksum_ok = false;
    if (check_sentence(sentence, checksum_ok) != NmeaForm::kWellFormed) {
      log_unrecognized(sentence);
    } else {
      // Done before the checksum is looked at, so a damaged but well-formed sentence still counts
      // towards its rate.
      rates_.record_sentence(sentence, now);
      serve_snapshot(sentence, now);
      if (!checksum_ok) {
        if (gps_log_on()) {
          debug_printf(DLOG_TS "Invalid GPS data checksum:  %s\n", get_current_time_us(),
                       std::string(sentence).c_str());
        }
      } else {
        const auto entry = std::find_if(std::begin(kDispatch), std::end(kDispatch),
                                        [&](const Dispatch& d) { return sentence.starts_with(d.prefix); });
        if (entry == std::end(kDispatch)) {
          log_unrecognized(sentence);
        } else {
          good = (this->*entry->handler)(sentence, now, sentence_time);
        }
      }
    }
  }
  (good ? good_ : bad_).push(whole_seconds(now));
}

bool Gps::on_gga(std::string_view sentence, int64_t /*now*/, int64_t sentence_time) {
  // sentence_time is this handler's own copy, so a GPS time put into it by the parser goes no
  // further than the record.
  if (time_state_.parse_gga(sentence_time, sentence, gga_, rmc_, zda_, satellites_, use_gps_time_) == 0) {
    if (gps_log_on()) debug_printf(DLOG_TS "GGA Parsing Error\n", get_current_time_us());
    return false;
  }
  gga_parsed_ = true;
  // process() uses this as its clock when the unit runs on GPS time. For a repeated or refused
  // stamp it is still the last accepted one.
  last_sentence_gps_time_ = gga_.gps_time;
  return true;
}

bool Gps::on_rmc(std::string_view sentence, int64_t /*now*/, int64_t sentence_time) {
  if (time_state_.parse_rmc(sentence_time, sentence, rmc_, gga_, zda_, use_gps_time_) == 0) {
    if (gps_log_on()) debug_printf(DLOG_TS "RMC Parsing Error\n", get_current_time_us());
    return false;
  }
  last_sentence_gps_time_ = rmc_.gps_time;
  return true;
}

bool Gps::on_vtg(std::string_view sentence, int64_t /*now*/, int64_t sentence_time) {
  if (parse_vtg(sentence_time, sentence, vtg_) == 0) {
    if (gps_log_on()) debug_printf(DLOG_TS "VTG Parsing Error\n", get_current_time_us());
    return false;
  }
  return true;
}

bool Gps::on_zda(std::string_view sentence, int64_t /*now*/, int64_t /*sentence_time*/) {
  if (time_state_.parse_zda(sentence, zda_, rmc_, gga_) == 0) {
    if (gps_log_on()) debug_printf(DLOG_TS "ZDA Parsing Error\n", get_current_time_us());
    return false;
  }
  return true;
}

// Sentences that are known but not used count as good, so they do not lower good_percent.
bool Gps::on_ignored(std::string_view /*sentence*/, int64_t /*now*/, int64_t /*sentence_time*/) { return true; }

bool Gps::on_new_field(std::string_view sentence, int64_t /*now*/, int64_t /*sentence_time*/) {
  if (gps_log_on()) {
    debug_printf(DLOG_TS "GPS VTCTL new field request = %s\n", get_current_time_us(), std::string(sentence).c_str());
  }
  const std::size_t star = sentence.find('*', kNewFieldPrefix.size());
  // Takes the text between the prefix and the '*'. Without a '*' the length is still far beyond
  // the end, and substr stops at the end of the sentence.
  const std::string name =
      StringUtils::trim(std::string(sentence.substr(kNewFieldPrefix.size(), star - kNewFieldPrefix.size())));
  if (name.empty()) {
    if (gps_log_on()) debug_printf(DLOG_TS "Invalid field named passed in VTCTL packet\n", get_current_time_us());
    return false;
  }
  if (!is_plain_file_name(name, kMaxNewFieldNameLength)) {
    // Logged whether or not the GPS log is on, unlike the other failures here.
    debug_printf(DLOG_TS "Refused VTCTL new field name from %s GPS: %s\n", get_current_time_us(), gps_unit_name(unit_),
                 std::string(sentence).c_str());
    return false;
  }
  output_.request_new_field(name);
  return true;
}

void Gps::note_chunk(std::span<uint8_t> chunk, int64_t now) {
  line_stats_.count_chunk(chunk.size(), now, line_rate(fix_.baud_rate_index));
  if (!raw_log_) return;
  // Overwrites zero bytes in place, so the framer must have taken the chunk before this runs, as
  // process() sees to.
  std::replace(chunk.begin(), chunk.end(), uint8_t{0}, uint8_t{0xFF});
  ThreadComm::logging_in_write_bytes(*raw_log_, chunk.data(), chunk.size());
}

// Returns 1 when a position or fabricated tick was posted, otherwise 0, or -1 when the read failed
// or the data ended. A heartbeat alone does not count as a position.
int Gps::process() {
  // Clears only the events of one cycle. kGpsEventBytes stays set until a fix is posted, so bytes
  // from cycles that posted nothing are still reported.
  fix_.events &= static_cast<uint8_t>(
      ~(kGpsEventNewPosition | kGpsEventFabricatedTick | kGpsEventValidPosition | kGpsEventHeartbeat));
  // Negative means no override; 0 is a real override that holds the speed at zero.
  fix_.speed_override = -1.0f;
  // Compared before read_chunk, which may still settle the mode from the options; such a change is
  // handled in the next cycle.
  if (mode_ != previous_mode_) change_mode();
  previous_mode_ = mode_;

  std::array<uint8_t, kGpsChunkSize> chunk{};
  int count = 0;
  const bool read_ok = read_chunk(chunk, count);

  // Read after the input, so time spent waiting there is included and sentence times are counted
  // back from the arrival.
  int64_t now = clock_.monotonic_us();
  use_gps_time_ = simulated_rate_ >= kSimulatedGpsRate;
  // Holds the stamp of the last sentence from an earlier cycle; the lines handled below move it on
  // for the next one.
  if (use_gps_time_) now = last_sentence_gps_time_;

  if (count > 0) {
    framer_.append(std::span<const uint8_t>(chunk).first(static_cast<std::size_t>(count)));
    fix_.events |= kGpsEventBytes;
    note_chunk(std::span<uint8_t>(chunk).first(static_cast<std::size_t>(count)), now);
  }
  std::string_view line;
  while (framer_.next_line(line)) handle_line(line, now);
  std::string garbage;
  if (framer_.take_overflow(garbage)) {
    log_unrecognized(garbage);
    // Bytes thrown out by the framer count as one bad line, however many there were.
    bad_.push(whole_seconds(now));
  }

  // Comes after the lines are handled and before complete_and_post, which uses the GGA and RMC
  // rates.
  rates_.update_rates(now, line_rate(fix_.baud_rate_index) == 0, gga_, rmc_, vtg_, zda_);
  const bool new_position = mux_.run(now, fix_, gga_, rmc_, vtg_);
  if (new_position) last_position_time_ = now;

  const int32_t good = good_.prune(whole_seconds(now));
  const int32_t bad = bad_.prune(whole_seconds(now));
  // Rounds to the nearest percent: 2 good and 1 bad give 67. With no lines in the window the
  // result is 0, not a division by zero.
  fix_.good_percent = good + bad > 0 ? static_cast<uint8_t>(static_cast<double>(good) * 100.0 / (good + bad) + 0.5) : 0;

  complete_and_post(now, new_position);
  if (unit_ == 0) post_report(now);
  const bool posted_position = (fix_.events & (kGpsEventNewPosition | kGpsEventFabricatedTick)) != 0;
  if (posted_position) return 1;
  return read_ok ? 0 : -1;
}

void Gps::complete_and_post(int64_t now, bool new_position) {
  fix_.unit = static_cast<uint8_t>(unit_);
  fix_.status =
      mode_ == GPS_MODE_SIMULATION_FILE
          ? static_cast<uint8_t>((fix_.status & kGpsStatusRecentPosition) | kGpsStatusFromFile | kGpsStatusSimulated)
          : static_cast<uint8_t>(fix_.status & kGpsStatusRecentPosition);
  // Worked out anew each cycle, so the bit goes out five seconds after the last position even if
  // nothing else arrives.
  fix_.status = static_cast<uint8_t>((fix_.status & ~kGpsStatusRecentPosition) |
                                     (now - last_position_time_ < kRecentPositionUs ? kGpsStatusRecentPosition : 0));

  // The validity test below needs a nonzero quality and satellite count, which a file without GGA
  // sentences would not supply.
  if ((mode_ == GPS_MODE_SIMULATION_FILE && !gga_parsed_) || opt::sim_gps_satellites != 0) {
    fix_.fix_quality = 1;
    fix_.satellites = 8;
    fix_.average_satellites = 8;
    fix_.altitude = 0.0f;
  }
  // The lower bound keeps a negative rate from turning into a huge unsigned one.
  fix_.quality_score = static_cast<uint8_t>(
      gps_signal_strength(fix_.fix_quality, fix_.satellites, fix_.hdop, static_cast<uint32_t>(std::max(gga_.rate, 0))));
  fix_.events = static_cast<uint8_t>((fix_.events & ~kGpsEventNoRmc) | (rmc_.rate == 0 ? kGpsEventNoRmc : 0));

  const bool silent = now - last_position_time_ >= kTickAfterSilenceUs;
  if (mode_ == GPS_MODE_FABRICATED_SPEED || auto_load_) {
    // With the last position at 10 s, ticks begin at 12 s and follow at least a second apart. Each
    // moves gps_time on by one second, so the posted time keeps running while the receiver is
    // silent.
    if (silent && now - last_fabricated_tick_ >= kSecondUs) {
      fix_.events |= kGpsEventFabricatedTick;
      fix_.gps_time += kSecondUs;
      last_fabricated_tick_ = now;
      fix_.position_rate = 0;
    }
    if ((fix_.events & (kGpsEventNewPosition | kGpsEventFabricatedTick)) != 0) {
      // A real position in this mode is marked as a tick too, and both get the speed override
      // chosen below.
      fix_.events |= kGpsEventFabricatedTick;
      fix_.status = static_cast<uint8_t>((fix_.status & ~kGpsStatusFromFile) | kGpsStatusSimulated);
      const bool modules_active = now - module_activity_time_ <= kModuleActivityUs;
      // Auto load comes first. Otherwise the fabricated speed applies only with module activity in
      // the last ten seconds or in simulation mode 1 or 2; failing that, the speed is held at 0.
      if (auto_load_) {
        fix_.speed_override = auto_load_speed_;
      } else if (modules_active || simulation_mode_ == 1 || simulation_mode_ == 2) {
        fix_.speed_override = fabricated_speed_;
      } else {
        fix_.speed_override = 0.0f;
      }
    }
  } else if (unit_ == 0 && !new_position && silent && now - last_heartbeat_ >= kSecondUs) {
    // Sends the last position again with a later time, about once a second, so unit 0 keeps
    // posting while its receiver is silent.
    fix_.events |= kGpsEventHeartbeat;
    fix_.gps_time += kSecondUs;
    last_heartbeat_ = now;
    fix_.position_rate = 0;
  }

  // Leaving here keeps the restart marker, the last GPS second and the bytes event for the next
  // fix that is posted.
  if ((fix_.events & (kGpsEventNewPosition | kGpsEventFabricatedTick | kGpsEventHeartbeat)) == 0) return;
  const auto outside = [](double degrees) { return degrees <= -0.01 || degrees >= 0.01; };
  // Only a new position can be valid; a tick or heartbeat that repeats old coordinates does not
  // get the event.
  if ((fix_.events & kGpsEventNewPosition) != 0 && outside(fix_.latitude) && outside(fix_.longitude) &&
      fix_.fix_quality != 0 && fix_.satellites != 0) {
    fix_.events |= kGpsEventValidPosition;
  }
  last_position_ = {fix_.latitude, fix_.longitude};
  const int64_t gps_second = fix_.gps_time / kSecondUs;
  // Going from 5,999,999 to 6,000,000 us changes the second from 5 to 6 and sets the event. The
  // comparison is with the last posted fix, not the last cycle.
  fix_.events = static_cast<uint8_t>((fix_.events & ~kGpsEventNewSecond) |
                                     (gps_second != last_gps_second_ ? kGpsEventNewSecond : 0));
  last_gps_second_ = gps_second;
  // The marker goes out with one fix and is cleared, so a restart is reported once.
  fix_.events = static_cast<uint8_t>((fix_.events & ~kGpsEventRestart) | (restart_marker_ ? kGpsEventRestart : 0));
  restart_marker_ = false;
  output_.post_fix(unit_, now, fix_);
  // Cleared only after posting, so the fix just sent still carried it.
  fix_.events &= static_cast<uint8_t>(~kGpsEventBytes);
}

}  // namespace Comm
