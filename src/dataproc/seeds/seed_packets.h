// The data processing thread's handling of the row modules' seed packets
// other than the row calculation: new seeds (type 1), nominal spacing (2),
// row status (3), singulation adjustments (4) and the SRM new seeds (66).
// Each turns the packet into the seed-report bookkeeping of seed_reports.h.
#pragma once

#include <cstdint>

namespace ThreadComm {
struct DcTkNewSeedPacket;
struct DcNominalSpacingPacket;
struct DcTkRowStatusPacket;
struct DcNewSeedPacket;
}  // namespace ThreadComm

struct SeedContext;

void handle_new_seed_packet(SeedContext& ctx, const ThreadComm::DcTkNewSeedPacket& packet, int64_t now_us);
void handle_nominal_spacing_packet(SeedContext& ctx, const ThreadComm::DcNominalSpacingPacket& packet, int64_t now_us);
void handle_row_status_packet(SeedContext& ctx, const ThreadComm::DcTkRowStatusPacket& packet, int64_t now_us);
// The adjustments themselves are not read: the packet marks that the rows'
// population samples from their nominal seed rates are due.
void handle_singulation_adj_packet(SeedContext& ctx);
void handle_srm_new_seed_packet(SeedContext& ctx, const ThreadComm::DcNewSeedPacket& packet, int64_t now_us);
