/*
 * Turns recorded locations into NMEA text and plays it back against a clock. Adding a location
 * formats its two sentences at once and appends them to a queue with a shared due time; reading
 * looks only at the front of that queue and hands out one sentence per call. Locations therefore
 * have to be added in the order of their due times, as a late one at the front holds back those
 * behind it. The end of the data is reported only after the queue has drained.
 */
#include "comm/sources/gps_sim_data_source.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "FieldMapData.pb.h"
#include "comm/gps/gps_fix.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr float kMphPerKnot = 1.1507795f;

struct SentenceTime {
  char date[40];  // ddmmyy
  char time[40];  // hhmmss
  int hundredths;
};

// A time a fix can have, rounded to the nearest hundredth, which carries
// into the seconds and on into the date.
SentenceTime sentence_time(int64_t gps_time_us) {
  // Rounding the whole time first lets the carry run through: 1,999,996 us becomes 200 hundredths,
  // written as second 02 and hundredths 00, not as second 01 and hundredths 100. The time must not
  // be negative, or the remainder would be too.
  const int64_t hundredths = (gps_time_us + 5'000) / 10'000;
  SentenceTime out{};
  out.hundredths = static_cast<int>(hundredths % 100);
  const std::time_t whole = static_cast<std::time_t>(hundredths / 100);
  std::tm utc{};
  if (gmtime_r(&whole, &utc) == nullptr) utc = std::tm{};
  std::snprintf(out.date, sizeof out.date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  std::snprintf(out.time, sizeof out.time, "%02d%02d%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
  return out;
}

// Degrees as NMEA ddmm.mmmm (sign dropped).
double nmea_angle(double degrees) {
  const double v = std::fabs(degrees);
  const double w = std::trunc(v);
  // Whole degrees move up two decimal places and the fraction becomes minutes: -93.25 gives 0.25 *
  // 60 + 9300 = 9315. The sign survives only in the hemisphere letter.
  return (v - w) * 60.0 + w * 100.0;
}

std::string framed(const char* body) {
  uint8_t checksum = 0;
  // The checksum is the XOR of the characters between "$" and "*", both left out, so it is taken
  // over the body before these are added.
  for (const char* c = body; *c != '\0'; ++c) checksum ^= static_cast<uint8_t>(*c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
  return std::string("$") + body + tail;
}

}  // namespace

std::optional<GpsSimSentences> gps_sim_sentences(const veltrin::protobuf::SystemLocationData& record) {
  const auto& gps = record.gps();
  // Checked before anything is formatted, because sentence_time() relies on a time within these
  // limits.
  if (gps.gps_time_usec() < 0 || gps.gps_time_usec() >= kGpsFixTimeLimitUs) return std::nullopt;
  const SentenceTime at = sentence_time(gps.gps_time_usec());
  const double latitude = gps.location().latitude();
  const double longitude = gps.location().longitude();
  const char north_south = latitude > 0 ? 'N' : 'S';
  const char east_west = longitude > 0 ? 'E' : 'W';
  const float hdop = static_cast<float>(gps.hdop_x10()) / 10.0f;
  const float altitude = static_cast<float>(gps.altitude_x10()) / 10.0f;
  // The recorded speed is in thousandths of a mile per hour: 11508 is 11.508 mph, which goes out
  // as 10.000 knots.
  const float knots = static_cast<float>(gps.speed_x1000()) / 1000.0f / kMphPerKnot;
  const float course = static_cast<float>(gps.heading_x10()) / 10.0f;

  char body[160];
  GpsSimSentences sentences;
  std::snprintf(body, sizeof body, "GPGGA,%s.%02d,%0.8lf,%c,%0.8lf,%c,%d,%d,%.1f,%.1f,M,,", at.time, at.hundredths,
                nmea_angle(latitude), north_south, nmea_angle(longitude), east_west,
                static_cast<int>(gps.fix_quality()), static_cast<int>(gps.satellite_count()), static_cast<double>(hdop),
                static_cast<double>(altitude));
  sentences.gga = framed(body);
  // RMC repeats the time and position of GGA and adds speed, course and the date, which GGA does
  // not carry.
  std::snprintf(body, sizeof body, "GPRMC,%s.%02d,A,%0.8lf,%c,%0.8lf,%c,%.3f,%.1f,%s,,,D", at.time, at.hundredths,
                nmea_angle(latitude), north_south, nmea_angle(longitude), east_west, static_cast<double>(knots),
                static_cast<double>(course), at.date);
  sentences.rmc = framed(body);
  return sentences;
}

GpsSimDataSource::GpsSimDataSource(ClockSource& clock) : clock_(clock) {}

void GpsSimDataSource::add_location(const veltrin::protobuf::SystemLocationData& record, int64_t offset_us) {
  std::optional<GpsSimSentences> sentences = gps_sim_sentences(record);
  if (!sentences) {
    // Only the first record of a run is logged; the next record that yields sentences ends the run
    // and arms the message again.
    if (!leaving_out_) {
      debug_printf(DLOG_TS "GPS sim: recorded GPS time %" PRId64
                           " us is outside the times of a fix: its sentences are left out\n",
                   get_current_time_us(), record.gps().gps_time_usec());
    }
    leaving_out_ = true;
    return;
  }
  leaving_out_ = false;
  // Unsigned sum: a recorded time from a file may be anything.
  const auto due = static_cast<int64_t>(record.monotonic_time_usec() + static_cast<uint64_t>(offset_us));
  queue_.push_back({due, std::move(sentences->gga)});
  queue_.push_back({due, std::move(sentences->rmc)});
  // New sentences withdraw an end marked earlier, so an empty queue reads as a pause again until
  // the end is marked anew.
  end_of_data_ = false;
}

int GpsSimDataSource::read(std::span<uint8_t> buffer) {
  if (queue_.empty()) {
    if (!end_of_data_) return 0;
    // Clearing the mark makes the end show once; later reads of the empty queue return 0.
    end_of_data_ = false;
    return -1;
  }
  // A sentence due exactly now still waits until the clock has moved past its time.
  if (queue_.front().due_us >= clock_.monotonic_us()) return 0;
  const std::string& text = queue_.front().text;
  const std::size_t count = std::min(text.size(), buffer.size());
  std::copy_n(text.begin(), count, buffer.begin());
  // The text is a reference into the queue's front entry, so the entry may go only after the copy.
  queue_.pop_front();
  return static_cast<int>(count);
}

}  // namespace Comm
