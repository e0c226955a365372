// Primary packet and speed selection and fix assembly.
#include "comm/gps/gps_mux.h"

#include "comm/gps/gps_log.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {

namespace {

// Sentences stay fresh for three of their periods.
int64_t three_periods_us(int rate) { return 3'000'000 / rate; }

// Puts the position fields back to their "unknown" values but leaves gps_time alone, so the last
// known time survives the loss of a position. position_time becomes the moment of the reset.
void no_position(int64_t now, GpsFix& fix) {
  fix.position_time = now;
  fix.latitude = 0.0;
  fix.longitude = 0.0;
  fix.satellites = 0;
  fix.average_satellites = 0;
  fix.fix_quality = 0;
  fix.altitude = 0.0f;
  fix.position_rate = 0;
  fix.hdop = -1.0f;
  fix.heading = -1.0f;
  fix.speed = -1.0f;
}

}  // namespace

void GpsMux::select(int gga_rate, int rmc_rate, int vtg_rate) {
  const int G = gga_rate, R = rmc_rate, V = vtg_rate;
  // With neither position kind arriving there is nothing to compare, so both earlier choices
  // stand.
  if (G <= 0 && R <= 0) return;
  const bool was_gga = gga_primary_;
  // RMC must lead by 2 to take over, while GGA returns as soon as it draws level. With GGA at 5,
  // RMC at 7 switches to RMC, RMC at 6 changes nothing and RMC at 5 switches back. When RMC is
  // preferred, any RMC rate above 0 is enough.
  if (R >= G + 2 || (R > 0 && (G <= 0 || rmc_preferred_))) {
    gga_primary_ = false;
  } else if (G >= R && G > 0) {
    gga_primary_ = true;
  }
  if (was_gga != gga_primary_ && gps_mux_log_on()) {
    if (gga_primary_) {
      debug_printf(DLOG_TS "GPS Mux: GGA is primary packet - RMC[%d] GGA[%d]\n", get_current_time_us(), R, G);
    } else {
      debug_printf(DLOG_TS "GPS Mux: RMC is primary packet - RMC[%d] GGA[%d]\n", get_current_time_us(), R, G);
    }
  }
  const bool was_vtg = vtg_speed_;
  // While GGA is primary, VTG keeps the speed unless it is missing where RMC is present, or trails
  // RMC by more than 2: against RMC at 10, VTG at 8 stays and VTG at 7 loses to RMC. With RMC
  // primary, the speed comes from RMC too whenever its rate is above 0.
  vtg_speed_ = gga_primary_ ? !(V + 2 < R || (R > 0 && V <= 0)) : R <= 0;
  if ((gga_primary_ || was_vtg != vtg_speed_) && gps_mux_log_on()) {
    if (vtg_speed_) {
      debug_printf(DLOG_TS "GPS Mux: VTG is primary speed - RMC[%d] VTG[%d]\n", get_current_time_us(), R, V);
    } else {
      debug_printf(DLOG_TS "GPS Mux: RMC is primary speed - RMC[%d] VTG[%d]\n", get_current_time_us(), R, V);
    }
  }
}

// Copies a new GGA position into the fix, then adds speed and heading from the kind that select
// chose. The GGA rate must be above 0, because the freshness limit divides by it; run checks this
// before calling.
void GpsMux::take_gga(int64_t now, GpsFix& fix, GgaData& gga, RmcData& rmc, const VtgData& vtg) {
  const int G = gga.rate;
  fix.position_time = gga.receive_time;
  fix.latitude = gga.latitude;
  fix.longitude = gga.longitude;
  fix.average_satellites = gga.average_satellites;
  fix.satellites = static_cast<uint8_t>(gga.satellites);
  fix.fix_quality = static_cast<uint8_t>(gga.fix_quality);
  fix.altitude = gga.altitude;
  fix.hdop = gga.hdop;
  fix.position_rate = static_cast<uint8_t>(G);
  // The product is formed in 64 bits, since it passes the 32-bit range from 4295 seconds on.
  fix.gps_time = static_cast<int64_t>(uint64_t{gga.epoch_seconds} * 1'000'000 + gga.microseconds);
  gga.is_new = 0;
  // The RMC record is marked used as well, so a switch to RMC on the next run cannot present this
  // older sentence as a new position.
  if (rmc.rate > 0) rmc.is_new = 0;
  if (opt::d_gps_mux) {
    const int64_t t = get_current_time_us();
    debug_printf(DLOG_TS "GPS Mux: Latitude = GGA Latitude[%lf]\n", t, fix.latitude);
    debug_printf(DLOG_TS "GPS Mux: Longitude = GGA Longitude[%lf]\n", t, fix.longitude);
    debug_printf(DLOG_TS "GPS Mux: GPS Satellite Count = GGA Satellite Count[%d]\n", t, int{fix.satellites});
    debug_printf(DLOG_TS "GPS Mux: GPS Satellite Count Avg = GGA Satellite Count Avg[%d]\n", t,
                 int{fix.average_satellites});
    debug_printf(DLOG_TS "GPS Mux: Fix Quality = GGA Fix Quality[%d]\n", t, int{fix.fix_quality});
    debug_printf(DLOG_TS "GPS Mux: Altitude = GGA Altitude[%f]\n", t, double{fix.altitude});
    debug_printf(DLOG_TS "GPS Mux: HDOP = GGA HDOP[%f]\n", t, double{fix.hdop});
    debug_printf(DLOG_TS "GPS Mux: GPS Frequency = GGA GPS Frequency[%d]\n", t, G);
    debug_printf(DLOG_TS "GPS Mux: GPS Time  = GGA/RMC Time[%" PRId64 "]\n", t, fix.gps_time);
  }
  // The speed source may be at most one sentence per second slower than GGA and no older than
  // three GGA periods: at 5 Hz, a rate of 4 or more and an age up to 600'000 µs. If the chosen
  // source fails this, speed and heading keep their earlier values.
  if (vtg_speed_ && vtg.rate >= G - 1 && now - vtg.receive_time <= three_periods_us(G)) {
    fix.speed = vtg.mph;
    fix.heading = vtg.track_true;
    if (opt::d_gps_mux) {
      debug_printf(DLOG_TS "GPS Mux: GPS Speed = VTG Speed[%f]\n", get_current_time_us(), double{fix.speed});
      debug_printf(DLOG_TS "GPS Mux: GPS Heading = VTG Heading[%f]\n", get_current_time_us(), double{fix.heading});
    }
  } else if (!vtg_speed_ && rmc.rate >= G - 1 && now - rmc.receive_time <= three_periods_us(G)) {
    fix.speed = rmc.speed;
    fix.heading = rmc.course;
    if (opt::d_gps_mux) {
      debug_printf(DLOG_TS "GPS Mux: GPS Speed = RMC Speed[%f]\n", get_current_time_us(), double{fix.speed});
      debug_printf(DLOG_TS "GPS Mux: GPS Heading = RMC Heading[%f]\n", get_current_time_us(), double{fix.heading});
    }
  }
}

// Copies a new RMC position into the fix. RMC carries no satellite count, altitude or HDOP, so
// these are borrowed from a GGA sentence received close to it in time. The RMC rate must be above
// 0, which run ensures.
void GpsMux::take_rmc(int64_t now, GpsFix& fix, const GgaData& gga, RmcData& rmc, const VtgData& vtg) {
  const int G = gga.rate;
  const int R = rmc.rate;
  fix.position_time = rmc.receive_time;
  fix.latitude = rmc.latitude;
  fix.longitude = rmc.longitude;
  fix.gps_time = rmc.gps_time;
  fix.position_rate = static_cast<uint8_t>(R);
  rmc.is_new = 0;
  if (opt::d_gps_mux) {
    const int64_t t = get_current_time_us();
    debug_printf(DLOG_TS "GPS Mux: Latitude = RMC Latitude[%lf]\n", t, fix.latitude);
    debug_printf(DLOG_TS "GPS Mux: Longitude = RMC Longitude[%lf]\n", t, fix.longitude);
    debug_printf(DLOG_TS "GPS Mux: GPS Time = RMC GPS Time[%" PRId64 "]\n", t, fix.gps_time);
    debug_printf(DLOG_TS "GPS Mux: GPS Frequency = RMC Frequency[%d]\n", t, R);
  }
  const int64_t apart =
      gga.receive_time > rmc.receive_time ? gga.receive_time - rmc.receive_time : rmc.receive_time - gga.receive_time;
  if (G <= 0 || apart > 2'000'000 / G) {
    fix.satellites = 4;
    fix.average_satellites = 4;
    fix.fix_quality = 1;
    fix.altitude = 0.0f;
    fix.hdop = -1.0f;
    if (opt::d_gps_mux) {
      const int64_t t = get_current_time_us();
      debug_printf(DLOG_TS "GPS Mux: GPS Satellite Count = 4\n", t);
      debug_printf(DLOG_TS "GPS Mux: GPS Satellite Count Avg = 4\n", t);
      debug_printf(DLOG_TS "GPS Mux: Fix Quality = 1\n", t);
      debug_printf(DLOG_TS "GPS Mux: Altitude = 0\n", t);
      debug_printf(DLOG_TS "GPS Mux: HDOP = -1\n", t);
    }
  } else {
    fix.average_satellites = gga.average_satellites;
    fix.satellites = static_cast<uint8_t>(gga.satellites);
    fix.fix_quality = static_cast<uint8_t>(gga.fix_quality);
    fix.altitude = gga.altitude;
    fix.hdop = gga.hdop;
  }
  if (vtg_speed_ && now - vtg.receive_time <= three_periods_us(R)) {
    fix.speed = vtg.mph;
    fix.heading = vtg.track_true;
  } else {
    fix.speed = rmc.speed;
    fix.heading = rmc.course;
  }
}

bool GpsMux::run(int64_t now, GpsFix& fix, GgaData& gga, RmcData& rmc, VtgData& vtg) {
  const int G = gga.rate, R = rmc.rate, V = vtg.rate;
  // The choice comes before the assembly, so a change in rates already decides which record is
  // read in this call.
  select(G, R, V);
  if (gga_primary_ && G > 0 && gga.is_new != 0) {
    take_gga(now, fix, gga, rmc, vtg);
  } else if (!gga_primary_ && R > 0 && rmc.is_new != 0) {
    take_rmc(now, fix, gga, rmc, vtg);
  } else {
    const int rate = gga_primary_ ? G : R;
    const int64_t last = gga_primary_ ? gga.receive_time : rmc.receive_time;
    // Without a new primary sentence the old position is held for three periods, 300'000 µs at 10
    // Hz, and then cleared. A new sentence of the other kind does not extend this. A rate of 0
    // clears at once and must be tested before the division.
    if (rate <= 0 || now - last > three_periods_us(rate)) {
      no_position(now, fix);
      if (gps_mux_log_on()) {
        debug_printf(DLOG_TS "GPS Mux Error: GGA Freq[%d], RMC Freq[%d], VTG Freq[%d]\n", get_current_time_us(), G, R,
                     V);
      }
    }
    return false;
  }
  // The bit is added to those already set; clearing the events between posts is left to the
  // caller.
  fix.events |= kGpsEventNewPosition;
  return true;
}

void GpsMux::reset(GpsFix& fix, GgaData& gga, RmcData& rmc, VtgData& vtg) {
  // Read before the fix is overwritten. A time of one year or more is taken as real and dropped to
  // 0.
  const int64_t gps_time = fix.gps_time < kSimulatedGpsTimeLimitUs ? fix.gps_time : 0;
  // This also returns unit, status and baud_rate_index to 0, and heading becomes 0, not the -1
  // that no_position writes. The RMC preference is untouched and applies again at the next select.
  fix = GpsFix{};
  fix.gps_time = gps_time;
  gga = GgaData{};
  rmc = RmcData{};
  vtg = VtgData{};
  gga_primary_ = true;
  vtg_speed_ = true;
}

}  // namespace Comm
