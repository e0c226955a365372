/*
 * Gives the seed count screen its single producer and turns Enter into a posted reset command.
 */
#include "gui/test_stand/seed_diagnostics_screen.h"

#include <memory>

#include "ConnectCommands.pb.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/service/seed_counter_section.h"

namespace Gui {

namespace {

// The one-second tick.
constexpr SectionListScreenTraits kSeedDataTraits{
    "Seed Tube Data", "Reset", kSectionLinesBetweenRows, {4, 54, 532, 422}, 0x10, 0};

}  // namespace

void post_seed_counter_reset() {
  veltrin::protobuf::SystemCommand command;
  command.add_reset_counter(veltrin::protobuf::SystemCommand::SEED_COUNTER);
  post_system_command(command);
}

SeedDiagnosticsScreen::SeedDiagnosticsScreen(int32_t window_id) : SectionListConfigScreen(window_id, kSeedDataTraits) {
  auto producer = std::make_unique<SeedCounterProducer>();
  // The raw pointer must be taken before the move empties the unique_ptr; counters() hands it out,
  // so it is usable only while the added producer lives.
  counters_ = producer.get();
  add_producer(std::move(producer));
}

void SeedDiagnosticsScreen::browse_enter() { post_seed_counter_reset(); }

}  // namespace Gui
