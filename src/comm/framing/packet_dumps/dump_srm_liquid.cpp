// The kDose and insecticide messages of the row modules and the liquid
// overrides the display sends them.
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "comm/framing/packet_log.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

unsigned liquid_seq(const DumpPayload& p) { return dump_bits(p.d(0), 0, 6); }
int liquid_product(const DumpPayload& p) { return dump_int(dump_bits(p.d(0), 6, 2)); }
const char* liquid_present_text(int state, uint32_t bit) { return state != 0 ? "---" : (bit != 0 ? "YES" : "NO "); }

}  // namespace

void dump_kdose_hd_diagnostics(const DumpPayload& p, std::string& text) {
  const uint32_t w1 = p.w1();
  string_appendf(&text,
                 " srm=%2d seq=%2u prod=%d volt=%3d=%4.1fV temp=%2udegF flow_stab=%2u%% press_stab=%2u%% low=%4d "
                 "total=%4d",
                 p.srm_from_source(), liquid_seq(p), liquid_product(p), dump_int(p.d(1)), p.d(1) / kDumpTenths, p.d(2),
                 dump_bits(p.d(3), 0, 7), dump_bits(p.d(4), 0, 7), dump_int(dump_bits(w1, 8, 12)),
                 dump_int(dump_bits(w1, 20, 12)));
}

void dump_kdose_diagnostics2(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d seq=%2u prod=%d pwm_dc=%2u%%", p.srm_from_source(), liquid_seq(p), liquid_product(p),
                 dump_bits(p.d(1), 0, 7));
}

void dump_kdose_status(const DumpPayload& p, std::string& text) {
  const uint32_t w1 = p.w1();
  const uint32_t flow = dump_bits(w1, 0, 18);
  const uint32_t status = dump_bits(w1, 18, 3);
  string_appendf(&text, " srm=%2d mod=%2d seq=%2u pres=%3dpsi motor=%5d=%.2fRPM flow=%6d=%.6fgal/ft stat=%d=%s",
                 p.srm_from_source(), liquid_product(p), liquid_seq(p), dump_int(p.d(1)), dump_int(p.u16(2)),
                 p.u16(2) / kDumpHundredths, dump_int(flow), flow / kDumpMillionths, dump_int(status),
                 kdose_status_name(status));
}

void dump_kdose_diagnostics(const DumpPayload& p, std::string& text) {
  const uint32_t w1 = p.w1();
  string_appendf(&text, " srm=%2d seq=%2u prod=%d volt=%3d=%4.1fV flow_stab=%2u%% pres_stab=%2u%% flow=%4d motor=%4d",
                 p.srm_from_source(), liquid_seq(p), liquid_product(p), dump_int(p.d(1)), p.d(1) / kDumpTenths,
                 dump_bits(p.d(3), 0, 7), dump_bits(p.d(4), 0, 7), dump_int(dump_bits(w1, 8, 12)),
                 dump_int(dump_bits(w1, 20, 12)));
}

void dump_liquid_detection(const DumpPayload& p, std::string& text) {
  if (p.direction() == kPacketSent) {
    string_appendf(&text, " srm=%2d", p.srm_from_destination());
    return;
  }
  if (p.direction() != kPacketReceived) return;
  const int state = dump_int(dump_bits(p.d(0), 0, 3));
  const uint32_t liquid1 = dump_bits(p.d(0), 3, 1);
  const uint32_t liquid2 = dump_bits(p.d(0), 4, 1);
  const uint32_t liquid = dump_bits(p.d(0), 5, 1);
  string_appendf(&text, " srm=%2d state=%d=%s liq_1_pres=%d=%s liq_2_pres=%d=%s liquid_pres=%d=%s", p.srm_from_source(),
                 state, dump_name({"COMPLETE  ", "INCOMPLETE"}, static_cast<uint32_t>(state), "?         "),
                 dump_int(liquid1), liquid_present_text(state, liquid1), dump_int(liquid2),
                 liquid_present_text(state, liquid2), dump_int(liquid), liquid_present_text(state, liquid));
}

void dump_kdose_events(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d prod=%d", p.srm_from_source(), dump_int(dump_bits(p.d(0), 0, 2)));
  append_dump_events(text, p, 1, 7, 1308);
}

void dump_insecticide_status(const DumpPayload& p, std::string& text) {
  const uint32_t status = dump_bits(p.d(1), 0, 4);
  string_appendf(&text, " srm=%2d seq=%2u motor=%d status=%d=", p.srm_from_source(), liquid_seq(p), liquid_product(p),
                 dump_int(status));
  string_appendf(&text, "%s act=%d=%.2flb/ac", dump_name({"NO_FLOW", "NORMAL ", "BLOCKED"}, status, "?      "),
                 dump_int(p.u16(2)), p.u16(2) / kDumpHundredths);
}

void dump_kdose_hd_status(const DumpPayload& p, std::string& text) {
  const uint32_t w0 = p.w0();
  const uint32_t w1 = p.w1();
  const uint32_t ball_cmd = dump_bits(w0, 8, 12);
  const uint32_t ball_act = dump_bits(w0, 20, 12);
  const uint32_t flow = dump_bits(w1, 0, 18);
  const uint32_t status = dump_bits(w1, 18, 3);
  string_appendf(&text,
                 " srm=%2d mod=%2d seq=%2u ball_cmd=%4u=%6.1fdeg ball_act=%4u=%6.1fdeg flow=%6d=%.6fgal/ft stat=%d=%s",
                 p.srm_from_source(), dump_int(dump_bits(w0, 6, 2)), dump_bits(w0, 0, 6), ball_cmd,
                 signed12(ball_cmd) / kDumpTenths, ball_act, signed12(ball_act) / kDumpTenths, dump_int(flow),
                 flow / kDumpMillionths, dump_int(status), kdose_hd_status_name(status));
  string_appendf(&text, " limit_low=%d row_fail=%d pres=%upsi", dump_int(dump_bits(w1, 22, 1)),
                 dump_int(dump_bits(w1, 23, 1)), p.d(7));
}

void dump_liquid_partial_override(const DumpPayload& p, std::string& text) {
  const auto command = static_cast<int32_t>(p.w1());
  string_appendf(&text, " srm=%2d cmd_type=%d=%s mode=%d cmd=%d=%.4f%s", p.srm_from_destination(), dump_int(p.d(0)),
                 liquid_command_type_name(p.d(0)), dump_int(p.d(1)), command, command / kDumpTenThousandths,
                 liquid_command_type_unit(p.d(0)));
}

void dump_liquid_override(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d cmd_type=%d=%s mode=%d cmd=%d=%.2f%s", p.srm_from_destination(), dump_int(p.d(0)),
                 liquid_command_type_name(p.d(0)), dump_int(p.d(1)), dump_int(p.u16(2)), p.u16(2) / kDumpHundredths,
                 liquid_command_type_unit(p.d(0)));
}

}  // namespace Comm
