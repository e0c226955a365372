// The kRotor drive, module status, event and down-force test messages of
// the row modules.
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "comm/framing/packet_log.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

constexpr double kDriveHalf = 0.5;
constexpr double kDriveVoltSteps = 40.0;
constexpr double kDriveDutyFullScale = 1024.0;
constexpr double kDriveSpeedSteps = 5.0;
constexpr double kDriveAuxFullScaleVolts = 5.0;
constexpr double kDriveAuxSteps = 4096.0;
constexpr uint32_t kDriveFeetSpeedDevice = 12;

// One high-speed field: its two values shown raw and scaled by type.
void append_high_speed_field(std::string& text, uint32_t type, uint32_t a, uint32_t b, bool first, uint32_t device) {
  switch (type) {
    case 0:
      text += "none                                ";
      break;
    case 1:
      string_appendf(&text, first ? "volt min=%3xh=%5.2fV avg=%3xh=%5.2fV" : "volt min=%3xh=%5.2fV max=%3xh=%5.2fV", a,
                     a / kDriveVoltSteps, b, b / kDriveVoltSteps);
      break;
    case 2:
      string_appendf(&text, "curr avg=%3xh=%5.2fA max=%3xh=%5.2fA", a, a / kDumpHundredths, b, b / kDumpHundredths);
      break;
    case 3:
      string_appendf(&text, "duty min=%3xh=%4.1f%%  max=%3xh=%4.1f%% ", a, a * 100.0 / kDriveDutyFullScale, b,
                     b * 100.0 / kDriveDutyFullScale);
      break;
    case 4: {
      const char* unit = device == kDriveFeetSpeedDevice ? "FPS" : "RPS";
      string_appendf(&text, "speed min=%3xh=%4.1f%s max=%3xh=%4.1f%s", a, a / kDriveSpeedSteps, unit, b,
                     b / kDriveSpeedSteps, unit);
      break;
    }
    default:
      string_appendf(&text, "unknown=%d                           ", dump_int(type));
      break;
  }
}

double drive_aux_volts(uint32_t raw) { return raw * kDriveAuxFullScaleVolts / kDriveAuxSteps; }

}  // namespace

void dump_krotor_detection(const DumpPayload& p, std::string& text) {
  const uint32_t state = dump_bits(p.d(0), 0, 4);
  string_appendf(&text, " srm=%2d vdm1=%d vdm2=%d vdm3=%d lnm=%d wprism=%d tessikfirm=%d detection_state=%d=%s",
                 p.srm_from_source(), dump_int(dump_bits(p.d(0), 4, 1)), dump_int(dump_bits(p.d(0), 5, 1)),
                 dump_int(dump_bits(p.d(0), 7, 1)), dump_int(dump_bits(p.d(0), 6, 1)),
                 dump_int(dump_bits(p.d(1), 0, 1)), dump_int(dump_bits(p.d(1), 1, 1)), dump_int(state),
                 dump_name({"COMPLETE", "INCOMPLETE"}, state, "?"));
}

void dump_krotor_status(const DumpPayload& p, std::string& text) {
  const uint32_t state = dump_bits(p.d(1), 0, 4);
  string_appendf(&text, " srm=%2d motor=%d seq=%2u state=%d=", p.srm_from_source(), dump_int(dump_bits(p.d(0), 6, 2)),
                 dump_bits(p.d(0), 0, 6), dump_int(state));
  string_appendf(&text, "%s cmd=%4d=%5.2fRPS act=%4d=%5.2fRPS", krotor_state_name(state), dump_int(p.u16(4)),
                 p.u16(4) / kDumpHundredths, dump_int(p.u16(2)), p.u16(2) / kDumpHundredths);
}

void dump_krotor_diagnostics(const DumpPayload& p, std::string& text) {
  const uint32_t w0 = p.w0();
  const uint32_t stability = dump_bits(w0, 12, 10);
  const uint32_t current = dump_bits(w0, 22, 10);
  string_appendf(&text, " srm=%2d seq=%2u motor=%d stab=%d=%.1f%% curr=%d=%.2fA volt=%d=%.1fV duty=%d=%.1f%%",
                 p.srm_from_source(), dump_bits(w0, 0, 6), dump_int(dump_bits(w0, 6, 2)), dump_int(stability),
                 stability / kDumpTenths, dump_int(current), current / kDumpHundredths, dump_int(p.d(4)),
                 p.d(4) / kDumpTenths, dump_int(p.d(5)), p.d(5) * kDriveHalf);
  append_dump_events(text, p, 6, 2, 1032);
}

void dump_event_status(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d", p.srm_from_source());
  append_dump_events(text, p, 0, 8, 900);
}

void dump_krotor_events(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d", p.srm_from_source());
  append_dump_events(text, p, 0, 4, 1000);
}

void dump_ravelt_events(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d", p.srm_from_source());
  append_dump_events(text, p, 0, 8, 1200);
}

void dump_applied_force_test_response(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d id=%d status=%d=%s complete=%d%%", p.srm_from_source(), dump_int(p.d(0)),
                 dump_int(p.d(1)), down_force_test_status_name(p.d(1)), dump_int(p.d(2)));
}

void dump_high_speed_data(const DumpPayload& p, std::string& text) {
  if (p.direction() == kPacketSent) {
    const uint32_t fields = p.u16(3);
    string_appendf(&text, " srm=%2d dev=%02xh fields=%02xh=", p.srm_from_destination(), p.d(5), fields);
    const char* names[] = {" volt", " curr", " duty", " speed"};
    for (unsigned bit = 0; bit < 4; ++bit) {
      if ((p.d(3) >> bit & 1u) != 0) text += names[bit];
    }
    return;
  }
  if (p.direction() != kPacketReceived) return;
  const uint32_t w0 = p.w0();
  const uint32_t w1 = p.w1();
  const uint32_t device = dump_bits(w0, 0, 8);
  const uint32_t first_type = dump_bits(w0, 8, 4);
  const uint32_t second_type = dump_bits(w0, 12, 4);
  string_appendf(&text, " srm=%2d dev=%02xh f1t=%d=", p.srm_from_source(), device, dump_int(first_type));
  append_high_speed_field(text, first_type, dump_bits(w0, 16, 12), dump_bits(w0, 28, 4) + 16 * p.d(4), true, device);
  string_appendf(&text, " f2t=%d=", dump_int(second_type));
  append_high_speed_field(text, second_type, dump_bits(w1, 8, 12), dump_bits(w1, 20, 12), false, device);
}

void dump_srm_status(const DumpPayload& p, std::string& text) {
  const uint32_t speed_word = p.u16(4);
  const uint32_t source = dump_bits(speed_word, 12, 4);
  const uint32_t speed = dump_bits(speed_word, 0, 12);
  string_appendf(&text, " srm=%2d", p.srm_from_source());
  string_appendf(&text, " seq=%2u voltage=%3u=%.1fV velocity_high=%u source=%u=%s", dump_bits(p.d(0), 0, 6), p.d(1),
                 p.d(1) / kDumpTenths, p.d(2), source, speed_source_name(source));
  string_appendf(&text, " speed=%3u=%.2fFPS planter_can_error=%u%% row_can_error=%u%%", speed, speed / kDumpHundredths,
                 p.d(6), p.d(7));
}

void dump_aux_status(const DumpPayload& p, std::string& text) {
  const uint32_t w0 = p.w0();
  const uint32_t s1 = dump_bits(w0, 8, 12);
  const uint32_t s2 = dump_bits(w0, 20, 12);
  const uint32_t s3 = dump_bits(p.u16(6), 0, 12);
  string_appendf(&text, " srm=%2d valid=%d s1=%4d=%.3fV s2=%4d=%.3fV s3=%4d=%.3fV type1=%2d=%s type2=%2d",
                 p.srm_from_source(), dump_int(dump_bits(w0, 6, 1)), dump_int(s1), drive_aux_volts(s1), dump_int(s2),
                 drive_aux_volts(s2), dump_int(s3), drive_aux_volts(s3), dump_int(p.d(4)), aux_input_type_name(p.d(4)),
                 dump_int(p.d(5)));
}

}  // namespace Comm
