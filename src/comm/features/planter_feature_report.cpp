/*
 * Turns the planter feature flags into the three forms in which they leave the record. The status
 * packet carries the code of each system and row entry, the summary carries a handful of system
 * values, and the log line shows one symbol per entry. The functions only read the flags they are
 * given and keep no state. Confirmed flags of systems must therefore be brought up to date first,
 * which PlanterFeatureStatus::send does before calling them.
 */
#include "comm/features/planter_feature_report.h"

#include <cstddef>

namespace Comm {

namespace {

void features_append_rows(std::string& text, const FeatureRows& rows) {
  // Symbols follow entry order with no separator, so the position in the run is the entry number
  // and the first symbol is the bar.
  for (const FeatureEntry& entry : rows) text += feature_symbol(entry);
}

void features_append_system(std::string& text, const char* label, const FeatureEntry& entry) {
  text += label;
  text += feature_symbol(entry);
}

void features_append_row_list(std::string& text, const char* label, const FeatureRows& rows) {
  text += label;
  features_append_rows(text, rows);
}

}  // namespace

// Present and confirmed select the case, and expected picks one of two symbols within it. An
// expected entry goes from ~ to + when it reports and to 1 once confirmed; if it then falls silent
// it shows X.
char feature_symbol(const FeatureEntry& entry) {
  if (entry.confirmed && entry.present) return entry.expected ? '1' : '!';
  // Present is false from here on: X is a confirmed entry that is expected but missing, 0 one that
  // is neither expected nor there.
  if (entry.confirmed) return entry.expected ? 'X' : '0';
  if (entry.present) return '+';
  // Neither seen nor confirmed, so only the expectation can be shown.
  return entry.expected ? '~' : '-';
}

ThreadComm::DcPlanterFeatureStatusPacket feature_status_packet(const PlanterFeatures& f, int64_t time_us) {
  // Value initialisation zeroes the packet, so a field not assigned below goes out as 0.
  ThreadComm::DcPlanterFeatureStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS, 0, time_us};
  packet.srm = f.srm.code();
  packet.kv = f.kv.code();
  packet.ed = f.ed.code();
  packet.in = f.in.code();
  packet.sb = f.sb.code();
  packet.kdose = f.kdose.code();
  packet.pc = f.pc.code();
  packet.cpm = f.cpm.code();
  packet.pdm = f.pdm.code();
  packet.sdrm = f.sdrm.code();
  packet.kssfr = f.kssfr.code();
  packet.kssbc = f.kssbc.code();
  packet.wprism = f.wprism.code();
  packet.firmer = f.firmer.code();
  packet.retrovel = f.retrovel.code();
  for (std::size_t e = 0; e < kFeatureRowEntries; ++e) {
    ThreadComm::DcPlanterFeatureRow& row = packet.rows[e];
    row.srm = f.srms[e].code();
    row.kv_down = f.kv_down[e].code();
    row.kv_lift = f.kv_lift[e].code();
    row.jc = f.jc_rows[e].code();
    row.seed_sensor = f.ss_rows[e].code();
    row.pdm = f.pdm_rows[e].code();
    // The record is indexed by drive and then entry, the packet by entry and then drive; the
    // liquid products are turned round in the same way.
    for (std::size_t d = 0; d < kFeatureDrives; ++d) row.drive[d] = f.ed_srms[d][e].code();
    row.insecticide = f.insct_rows[e].code();
    for (std::size_t p = 0; p < kFeatureLiquidProducts; ++p) row.kdose[p] = f.kdose_rows[p][e].code();
    row.wprism = f.wprism_rows[e].code();
    row.firmer = f.firmer_rows[e].code();
    row.retrovel = f.retrovel_rows[e].code();
  }
  return packet;
}

ThreadComm::PlanterControlFeatureSummaryPacket feature_summary_packet(const PlanterFeatures& f) {
  ThreadComm::PlanterControlFeatureSummaryPacket packet{};
  packet.type = PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS;
  // Here srm is a plain 1 or 0 for present, while the other fields carry the full code.
  packet.srm_present = f.srm.present ? 1 : 0;
  packet.kv = f.kv.code();
  packet.ed = f.ed.code();
  packet.in = f.in.code();
  packet.pc = f.pc.code();
  return packet;
}

std::string feature_log_text(const PlanterFeatures& f) {
  std::string text = "Planter Features";
  features_append_system(text, " SRM: ", f.srm);
  features_append_system(text, " KV: ", f.kv);
  features_append_system(text, " ED: ", f.ed);
  features_append_system(text, " IN: ", f.in);
  features_append_system(text, " SB: ", f.sb);
  features_append_system(text, " PDM: ", f.pdm);
  features_append_system(text, " PC: ", f.pc);
  features_append_system(text, " CPM: ", f.cpm);
  features_append_row_list(text, " SRMs: ", f.srms);
  features_append_row_list(text, " KVDown: ", f.kv_down);
  features_append_row_list(text, " KVLift: ", f.kv_lift);
  features_append_row_list(text, " EDSRMs: ", f.ed_srms[0]);
  // The lists with a blank label continue the one before: here the second drive, and after KDOSE
  // the second product.
  features_append_row_list(text, " ", f.ed_srms[1]);
  features_append_row_list(text, " InsctRows: ", f.insct_rows);
  features_append_row_list(text, " JCRows: ", f.jc_rows);
  features_append_row_list(text, " SSRows: ", f.ss_rows);
  // The PDM label occurs twice in the line: the earlier one has the single system symbol, this one
  // the row entries.
  features_append_row_list(text, " PDM: ", f.pdm_rows);
  text += " TK: ";
  for (const FeatureEntry& connector : f.tk) text += feature_symbol(connector);
  features_append_system(text, " SDRM: ", f.sdrm);
  features_append_system(text, " KSSFR: ", f.kssfr);
  features_append_system(text, " KSSBC: ", f.kssbc);
  features_append_row_list(text, " KDOSE: ", f.kdose_rows[0]);
  features_append_row_list(text, " ", f.kdose_rows[1]);
  features_append_row_list(text, " WPRISM: ", f.wprism_rows);
  features_append_row_list(text, " FIRMER: ", f.firmer_rows);
  features_append_row_list(text, " RETROVEL: ", f.retrovel_rows);
  return text;
}

}  // namespace Comm
