// The motor, kRotor configuration, speed and down-force test commands the
// display sends the row modules, and the gateway's bus statistics.
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

constexpr double kCommandFifths = 5.0;
constexpr double kCommandPercentSteps = 2.55;
constexpr uint32_t kCommandManualMode = 7;
constexpr int kCommandCanBuses = 3;

struct CommandScale {
  int decimals;
  double divisor;
  const char* unit;
};

}  // namespace

void dump_motor_command(const DumpPayload& p, std::string& text) {
  const uint32_t w0 = p.w0();
  const uint32_t w1 = p.w1();
  const uint32_t motor = dump_bits(w0, 0, 3);
  const uint32_t mode = dump_bits(w0, 3, 3);
  const uint32_t distance = dump_bits(w1, 18, 14);
  const int current = dump_int(dump_bits(w0, 14, 18));
  const int future = dump_int(dump_bits(w1, 0, 18));
  string_appendf(&text, " srm=%2d", p.srm_from_destination());
  string_appendf(&text, " motor=%d=%s", dump_int(motor),
                 dump_name({"seed_A", "seed_B", "insect", "liqd_A", "liqd_B"}, motor, "?     "));
  const char* mode_name = mode == kCommandManualMode
                              ? "=manual"
                              : dump_name({"=idle  ", "=start ", "=auto  ", "=creep ", "=quick "}, mode, "=?     ");
  string_appendf(&text, " mode=%d%s", dump_int(mode), mode_name);
  string_appendf(&text, " dist=%5d=%6.2fft", dump_int(distance), distance / kDumpHundredths);
  if (motor > 4) {
    string_appendf(&text, " curr=%4d fut=%4d", current, future);
    return;
  }
  CommandScale scale{4, kDumpTenThousandths, "ft/rev  "};
  if (motor == 2) scale = {2, kDumpHundredths, mode == kCommandManualMode ? "rev/min   " : "lbs/ac    "};
  if (motor >= 3) scale = {6, 1000000.0, "gal/ft"};
  string_appendf(&text, " curr=%4d=%.*f %s fut=%4d=%.*f %s", current, scale.decimals, current / scale.divisor,
                 scale.unit, future, scale.decimals, future / scale.divisor, scale.unit);
}

void dump_krotor_config(const DumpPayload& p, std::string& text) {
  const uint32_t type = dump_bits(p.d(36), 0, 4);
  if (type != 0) {
    const int adjust = signed8(p.d(35));
    // The adjustment shows as unsigned and as signed, as the module's log always did.
    string_appendf(&text, " mass=%u=%.4f adjust=%u=%d%%", p.u16(32), p.u16(32) / kDumpTenThousandths,
                   static_cast<unsigned>(adjust), adjust);
  }
  string_appendf(&text, " type=%u=%s", type,
                 dump_name({"NONE              ", "kRotor Insecticide", "SmartBox high     ", "SmartBox low      ",
                            "VT Low Flow       "},
                           type, "?                 "));
  const uint32_t flow_word = p.u16(20);
  if (dump_bits(flow_word, 13, 1) != 0) {
    string_appendf(&text, " flow mode=%u offset=%d", dump_bits(flow_word, 14, 2), signed8(p.d(22)));
  }
}

void dump_load_speed(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " speed=%u=%.1f ft/sec", p.d(0), p.d(0) / kDumpTenths);
}

void dump_applied_force_test(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " id=%d enabled=%d hold=%dpsi lift_delay=%d=%.1fS ramp_time=%d=%.1fS row_delay=%d=%.1fS",
                 dump_int(p.d(0)), dump_int(p.d(1)), dump_int(p.u16(2)), dump_int(p.d(4)), p.d(4) / kCommandFifths,
                 dump_int(p.d(5)), p.d(5) / kCommandFifths, dump_int(p.d(6)), p.d(6) / kCommandFifths);
}

void dump_adv_applied_force_test(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " id=%d enabled=%d hold=%dpsi ramp_time=%d=%.1fS", dump_int(p.d(0)), dump_int(p.d(1)),
                 dump_int(p.u16(2)), dump_int(p.d(4)), p.d(4) / kCommandFifths);
}

void dump_can_stats(const DumpPayload& p, std::string& text) {
  for (std::size_t bus = 0; bus < kCommandCanBuses; ++bus) {
    string_appendf(&text, " tx=%.1f rx=%.1f util=%.1f", p.d(2 * bus) / kCommandPercentSteps,
                   p.d(2 * bus + 1) / kCommandPercentSteps, p.d(6 + bus) * 0.5);
  }
}

}  // namespace Comm
