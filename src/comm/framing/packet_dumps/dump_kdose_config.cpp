// The kDose configuration the display sends a row module.
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "comm/framing/packet_log.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

constexpr double kConfigFiftieths = 50.0;
constexpr int kConfigTens = 10;

void append_kdose_control(const DumpPayload& p, std::string& text) {
  const uint32_t v = p.u16(0);
  const uint32_t style = dump_bits(v, 2, 1);
  const uint32_t pump = dump_bits(v, 3, 4);
  const uint32_t sensor = dump_bits(v, 8, 2);
  string_appendf(
      &text,
      " srm=%2d mod=%u ctrlstyl=%d=%s pump=%d=%s presvolt=%d=%s noseed=%d targpres=%dpsi holdpres=%dpsi "
      "minpres=%dpsi maxpres=%dpsi",
      p.srm_from_destination(), dump_bits(v, 0, 2), dump_int(style), style != 0 ? "HD    " : "non-HD", dump_int(pump),
      dump_name({"ELEC_DIAPHRM", "HYDR_DIAPHRM", "HYDR_PISTON ", "CONSTANT_PWM", "GROUND_DRIVE", "UNCONTROLLED"}, pump,
                "?      "),
      dump_int(sensor), dump_name({"NO SENSOR", "0-5V     ", "0.5-4.5V "}, sensor, "?       "),
      dump_int(dump_bits(v, 10, 1)), dump_int(p.d(2)), dump_int(p.d(3)), dump_int(p.d(4)), dump_int(p.d(5)));
}

void append_kdose_pump(const DumpPayload& p, std::string& text) {
  string_appendf(&text,
                 " pwm=%d-%d%% flow=%dpulse/gal motgpr=%d=%.4fgal/rev motppr=%dpuls/rev motmax=%d=%dRPM "
                 "pwmfre=%d=%dhz",
                 dump_int(p.d(6)), dump_int(p.d(7)), dump_int(p.u16(8)), dump_int(p.u16(10)),
                 p.u16(10) / kDumpTenThousandths, dump_int(p.u16(12)), dump_int(p.d(14)),
                 dump_int(p.d(14)) * kConfigTens, dump_int(p.d(15)), dump_int(p.d(15)) * kConfigTens);
}

void append_kdose_offsets(const DumpPayload& p, std::string& text) {
  const uint32_t v = p.u32(16);
  string_appendf(&text, " start_off=%d stop_off=%d sensmax=%upsi pos=%d min_rate=%d=%.2fgpm max_rate=%d=%.2fgpm",
                 signed12(dump_bits(v, 0, 12)), signed12(dump_bits(v, 12, 12)), p.d(19),
                 signed12(dump_bits(p.u16(20), 0, 12)), dump_int(p.d(22)), p.d(22) / kConfigFiftieths,
                 dump_int(p.d(23)), p.d(23) / kConfigFiftieths);
}

void append_kdose_calibration(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " pump_cal_dc=%u%%,%u%% pump_cal_flow=%u,%u=%.2f,%.2f overspray=%u%% manpwm=%u%%", p.d(24),
                 p.d(25), p.u16(26), p.u16(28), p.u16(26) / kDumpHundredths, p.u16(28) / kDumpHundredths, p.d(30),
                 p.d(31));
}

}  // namespace

void dump_kdose_config(const DumpPayload& p, std::string& text) {
  if (p.direction() == kPacketReceived) {
    string_appendf(&text, " srm=%2d", p.srm_from_source());
    return;
  }
  if (p.direction() != kPacketSent) return;
  append_kdose_control(p, text);
  append_kdose_pump(p, text);
  append_kdose_offsets(p, text);
  append_kdose_calibration(p, text);
}

}  // namespace Comm
