/*
 * Translates seed packets into calls on the seed report functions, which keep their results in the
 * shared SeedAccumulators. The two new-seed handlers record the sample first, then count, then
 * update the planting figures: counting passes on the sample just stored, and the update consumes
 * and clears the counts just added. The nominal spacing handler stores spacing words and rates per
 * row, and the row status and singulation adjustment handlers later work from that stored state
 * because their own packets supply none.
 */
#include "dataproc/seeds/seed_packets.h"

#include <algorithm>
#include <array>
#include <span>

#include "PlanterConfig.pb.h"
#include "dataproc/seeds/seed_reports.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/dc_tk_packets.h"

namespace {

// The drive of each of the ten sections: six drive sections, then four
// serial drives; drives 3 and up take the second half's scale.
constexpr std::array<int, 10> kSeedPacketSectionDrive = {0, 1, 2, 3, 4, 5, 0, 1, 3, 4};
// Section 7 maps to drive 1 and uses scale 0, while section 8 maps to drive 3 and uses scale 1.
constexpr int kSeedPacketSecondHalfDrive = 3;
// Keeps the low 14 bits of a spacing word, so 0x8190 yields 0x0190, which is 400.
constexpr uint16_t kSeedPacketSpacingValueMask = 0x3FFF;

}  // namespace

void handle_new_seed_packet(SeedContext& ctx, const ThreadComm::DcTkNewSeedPacket& packet, int64_t now_us) {
  const int32_t kind = ThreadComm::DC_PACKET_TYPE_NEW_SEED;
  // Cleared for the new report; add_population_samples sets it to 1 again once it has run through
  // the rows.
  ctx.seeds.singulation_adj_received = 0;
  record_seed_sample(ctx, now_us, packet.shaft_word, packet.flag, packet.average_time, packet.highest_tier);
  ctx.seeds.nominal_spacing_pending = 1;
  // The row seconds serve twice, as weights and as counting times. Flags are left empty, so each
  // active row's weight counts.
  count_new_seeds(ctx, now_us, kind, packet.seconds, packet.new_seeds, {}, packet.average_s,
                  {packet.seconds, packet.average_s});
  update_planting_figures(ctx, {.time_us = now_us,
                                .kind = kind,
                                .packet_time_us = packet.header.time,
                                .row_data = packet.new_seeds,
                                .spacing_words = packet.shaft_word,
                                .elapsed_s = packet.seconds,
                                .planting = packet.flag,
                                .sample = packet.average_time,
                                .extra = packet.highest_tier});
}

void handle_nominal_spacing_packet(SeedContext& ctx, const ThreadComm::DcNominalSpacingPacket& packet, int64_t now_us) {
  SeedAccumulators& seeds = ctx.seeds;
  const auto& sections = ctx.config.variable_rate().row_section();
  // Rows past the configured section list keep the word and rate they had before.
  const int rows = std::min(sections.size(), kSeedRows);
  for (int row = 0; row < rows; ++row) {
    const int32_t section = sections.Get(row);
    // The range check protects the table lookup below. A row with a section outside 0 to 9 is
    // passed over and also keeps its earlier word and rate.
    if (section < 0 || section >= static_cast<int32_t>(kSeedPacketSectionDrive.size())) continue;
    const int drive = kSeedPacketSectionDrive[static_cast<std::size_t>(section)];
    const int half = drive >= kSeedPacketSecondHalfDrive ? 1 : 0;
    const auto r = static_cast<std::size_t>(row);
    seeds.row_spacing_words[r] = packet.nominal[drive];
    const uint16_t scale = packet.extra[half];
    const uint16_t value = seeds.row_spacing_words[r] & kSeedPacketSpacingValueMask;
    // With a value of 400 and a scale of 80 the rate is 1000 / 400 / 80 * 100 = 3.125. A zero
    // value or scale would divide by zero, so the rate becomes 0.0, which add_population_samples
    // takes as unusable.
    seeds.row_nominal_rate[r] = scale != 0 && value != 0 ? 1000.0f / value / scale * 100.0f : 0.0f;
  }
  // Hands over the accumulator's own words, already updated above; record_seed_sample recognises
  // the same storage and does not copy it onto itself.
  record_seed_sample(ctx, now_us, seeds.row_spacing_words, packet.flag, packet.smallest, packet.zero);
  seeds.nominal_spacing_pending = 0;
}

// Spacing words, sample and planting flag come from what earlier packets left behind. No seeds are
// counted here, but the update still consumes the counts gathered since the last one. The row flag
// is bit 1 of the packet flags, so 0b10 gives 1.
void handle_row_status_packet(SeedContext& ctx, const ThreadComm::DcTkRowStatusPacket& packet, int64_t now_us) {
  update_planting_figures(ctx, {.time_us = now_us,
                                .kind = ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA,
                                .packet_time_us = packet.header.time,
                                .row_data = packet.status,
                                .spacing_words = ctx.seeds.row_spacing_words,
                                .elapsed_s = packet.seconds,
                                .row_flag = (packet.flags >> 1) & 1,
                                .planting = ctx.info.planting,
                                .sample = ctx.seeds.last_spacing_sample,
                                .extra = ctx.seeds.last_sample_extra});
}

void handle_singulation_adj_packet(SeedContext& ctx) {
  // Empty flags and populations rule out the reported path, so a row gets a sample only from its
  // stored spacing word and nominal rate.
  add_population_samples(ctx, ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA, {}, {}, true);
}

void handle_srm_new_seed_packet(SeedContext& ctx, const ThreadComm::DcNewSeedPacket& packet, int64_t now_us) {
  const int32_t kind = ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA;
  record_seed_sample(ctx, now_us, packet.seed_period, packet.planting, packet.summary_value, packet.summary_level);
  ctx.seeds.nominal_spacing_pending = 0;
  // Without weights, an active row whose status has the planting bit gains 1.0; the zero area
  // leaves total_area unchanged.
  count_new_seeds(ctx, now_us, kind, {}, packet.seed_count, packet.status, 0.0f,
                  {packet.window_s, packet.packet_window_s});
  // The populations arrive divided by 5 and are scaled back when summed. Spacings are not used as
  // a substitute, so a row that is not planting or reports zero gets no sample.
  add_population_samples(ctx, kind, packet.status, packet.population_div5, false);
  update_planting_figures(ctx, {.time_us = now_us,
                                .kind = kind,
                                .packet_time_us = packet.header.time,
                                .row_data = packet.status,
                                .spacing_words = packet.seed_period,
                                .elapsed_s = packet.window_s,
                                .planting = packet.planting,
                                .sample = packet.summary_value,
                                .extra = packet.summary_level});
}
