#include "gui/test_stand/counter_detail_screen.h"

#include <memory>

#include "gui/sections/service/counter_status.h"
#include "gui/sections/service/field_counter_status.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

// Every second, display settings and unit changes, the current field, the
// system mode; the field summary and the counters arriving.
constexpr SectionListScreenTraits kCounterDetailTraits{"Counter Details",
                                                       "Enter",
                                                       kSectionLinesBetweenColumns | kSectionLinesBetweenRows,
                                                       {4, 54, 532, 422},
                                                       0x10 | 0x800 | 0x1000 | 0x8000 | 0x80000,
                                                       0x200 | 0x400};

}  // namespace

CounterDetailScreen::CounterDetailScreen(int32_t window_id) : SectionListConfigScreen(window_id, kCounterDetailTraits) {
  add_producer(std::make_unique<CounterStatus>());
  add_producer(std::make_unique<FieldCounterStatus>());
}

void CounterDetailScreen::browse_enter() { show_previous_window(1); }

}  // namespace Gui
