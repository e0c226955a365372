/*
 * Spreads the news of a clock change and answers how far the clock has been set. changed() does
 * all its work under the one mutex: the optional test-stand command, then the flags, then the two
 * notices. A thread woken by a notice that asks for a flag therefore waits until changed() is done
 * and sees the new value.
 */
#include "syslog/system_time.h"

#include <ctime>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Posts a packet that carries nothing but its type.
void post_type_only(void* (*alloc)(std::size_t), void (*post)(void*), int32_t type) {
  // The packet is just these four bytes, so its receiver must not read past the type.
  void* packet = alloc(sizeof type);
  *static_cast<int32_t*>(packet) = type;
  post(packet);
}

}  // namespace

uint32_t pack_test_stand_clock_word(int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // A time whose year does not fit std::tm gives 0, which no real date packs to, since day and
  // month start at 1.
  if (gmtime_r(&time, &utc) == nullptr) return 0;
  // Masking before the shift keeps an oversized value out of its neighbours' bits. As an example,
  // 1388793600 is Saturday 2014-01-04 00:00, so day 4, month 1, weekday 6 and year 14 pack to
  // 0x07612000.
  const auto field = [](int value, unsigned bits, unsigned shift) {
    return (static_cast<uint32_t>(value) & ((1U << bits) - 1U)) << shift;
  };
  return field(utc.tm_min, 6, 0) | field(utc.tm_hour, 5, 6) | field(utc.tm_mday, 5, 11) | field(utc.tm_mon + 1, 4, 16) |
         field(utc.tm_wday, 3, 20) | field(utc.tm_year + 1900 - 2000, 9, 23);
}

void SystemTime::changed(bool send_to_test_stand, const SystemTimeChange& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (send_to_test_stand) {
    const uint32_t word = pack_test_stand_clock_word(change.seconds);
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_set_real_time_clock_cmd(word));
    if (opt::d_cxultra != 0) {
      debug_printf(DLOG_TS "Set CX RTC to %02d/%02d/%02d %02d:%02d\n", get_current_time_us(),
                   static_cast<int>((word >> 16) & 0xF), static_cast<int>((word >> 11) & 0x1F),
                   static_cast<int>(word >> 23), static_cast<int>((word >> 6) & 0x1F), static_cast<int>(word & 0x3F));
    }
  }
  // A later change to an earlier date does not take the flag back.
  if (change.seconds >= kSyslogClockSetFromSeconds) clock_valid_ = true;
  if (change.set_from_gps) set_from_gps_ = true;
  if (change.set_from_companion) set_from_companion_ = true;
  post_type_only(ThreadComm::data_proc_in_alloc, ThreadComm::data_proc_in_post, PROC_CMD_RESTART_FIELD_MAP);
  post_type_only(ThreadComm::planter_control_in_alloc, ThreadComm::planter_control_in_post,
                 PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED);
}

bool SystemTime::clock_valid() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clock_valid_;
}

bool SystemTime::set_from_gps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return set_from_gps_;
}

bool SystemTime::set_from_companion() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return set_from_companion_;
}

bool SystemTime::set_from_trusted_source() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Reads the members directly: calling the getters here would lock the non-recursive mutex a
  // second time.
  return set_from_gps_ || set_from_companion_;
}

SystemTime& system_time() {
  static SystemTime instance;
  return instance;
}

bool clock_set_from_trusted_source() { return opt::x86 != 0 || system_time().set_from_trusted_source(); }

bool clock_now_plausible(ClockSource& clock) { return syslog_wall_clock_plausible(clock.wall_us()); }
