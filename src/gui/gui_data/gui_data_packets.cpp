/*
 * Applies the packets sent to the GUI to its data model. apply_gui_packet reads the type word at
 * the front of a packet, finds the handler in an array built once from kHandlers, runs it, then
 * releases the packet unless the handler hands it on. A typical handler copies or moves the
 * payload into a member of the model and raises a bit in one of the change words 0 to 3, which
 * tells readers what is new. Handlers that look for a change compare before they overwrite the
 * held record. Others act outside the model, on popups, windows, screenshots or a callback.
 */
#include "gui/gui_data/gui_data_packets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config_manager/config_manager.h"
#include "dataproc/system_info/system_info_shared.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_links.h"
#include "gui/gui_data/planting_outside_map.h"
#include "gui/gui_data/screenshot_schedule.h"
#include "gui/navigation/window_switch.h"
#include "gui/popups/popup_manager.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_test_names.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr int kLayoutRows = 54;  // rows 0..53 take part in the row-layout comparison

// A block packet: the type, then the record at offset 4 (which need not be
// aligned for it).
template <typename Record>
void read_block(const void* packet, Record* out) {
  // The record is filled by a raw byte copy, so a type that owns memory, such as a string, has to
  // be refused at compile time.
  static_assert(std::is_trivially_copyable_v<Record>);
  // An empty struct still has a sizeof of 1. Without this test the copy would take one byte from
  // behind the type word, although such a packet need carry nothing there.
  if constexpr (!std::is_empty_v<Record>) {
    std::memcpy(out, static_cast<const unsigned char*>(packet) + sizeof(int32_t), sizeof(Record));
  }
}

// A block packet of the kDose tests and the insecticide calibration: the
// type, a zero word, then the record at offset 8.
template <typename Record>
void read_block_after_zero_word(const void* packet, Record* out) {
  static_assert(std::is_trivially_copyable_v<Record>);
  // The word at offset 4 is skipped unchecked. Reading such a packet with read_block instead would
  // shift every field of the record by four bytes.
  std::memcpy(out, static_cast<const unsigned char*>(packet) + 2 * sizeof(int32_t), sizeof(Record));
}

// Shared by the handlers whose packet carries a single number: the summary event, the planting
// outside map event, the ends of the swath transfers and the deletion of a log row.
int32_t packet_value(const void* packet) { return static_cast<const GuiValuePacket*>(packet)->value; }

// Every flag of rows 0..53 that both lists and the new row count reach is
// compared; lists of different lengths differ as well.
bool row_layout_changed(const veltrin::config::PlanterConfig& held, const veltrin::config::PlanterConfig& next) {
  const auto& old_active = held.planter().row_active();
  const auto& new_active = next.planter().row_active();
  // The row count is capped at 54 while still unsigned, so a huge value cannot turn negative in
  // the cast to int. Taking the shortest of the three bounds keeps both Get calls inside their
  // lists. With 16 rows and two lists of 24 flags, only flags 0 to 15 are compared.
  const int rows = std::min({static_cast<int>(std::min<uint32_t>(next.planter().num_rows(), kLayoutRows)),
                             new_active.size(), old_active.size()});
  for (int i = 0; i < rows; ++i) {
    if (old_active.Get(i) != new_active.Get(i)) return true;
  }
  // Reached when the flags compared are all equal. Lists of 16 and 24 flags that agree on the
  // first 16 still count as a changed layout, and so does going from an empty list to a filled
  // one.
  return old_active.size() != new_active.size();
}

}  // namespace

// The handlers, with the model's members at hand.
class GuiPacketApplier {
 public:
  // Area is a pointer to a member of the live data, and its type sets how many bytes read_block
  // copies. The row for GUI_DATA_IN_ROW_POPULATION, for example, fills population and raises bit
  // 0x100000 of word 0. The bit is raised on every packet, even when the values are the same as
  // before.
  template <auto Area, int Word, uint32_t Bit>
  static void live_block(GuiDataImpl& m, void* packet) {
    // The packet is untyped, so the compiler cannot check that it holds this area's record. The
    // pairing of type and area in kHandlers has to match what the sender fills in.
    read_block(packet, &((*m.live_).*Area));
    m.set_change_bits(Word, Bit);
  }

  // Areas that hold the producer's whole packet record, type word included.
  template <auto Area, int Word, uint32_t Bit>
  static void live_packet(GuiDataImpl& m, void* packet) {
    using Record = std::remove_reference_t<decltype((*m.live_).*Area)>;
    (*m.live_).*Area = *static_cast<const Record*>(packet);
    m.set_change_bits(Word, Bit);
  }

  // The counterpart of live_block for the areas in tests_, which are kept apart from the live
  // data. The test handlers further down call it first and then log from the stored record.
  template <auto Area, int Word, uint32_t Bit>
  static void test_block(GuiDataImpl& m, void* packet) {
    read_block(packet, &(m.tests_.*Area));
    m.set_change_bits(Word, Bit);
  }

  // As test_block, for packets whose record starts at offset 8. Which of the two a test needs
  // depends on the layout of its packet, and choosing the wrong one still compiles.
  template <auto Area, int Word, uint32_t Bit>
  static void test_block_after_zero_word(GuiDataImpl& m, void* packet) {
    read_block_after_zero_word(packet, &(m.tests_.*Area));
    m.set_change_bits(Word, Bit);
  }

  // The histogram is a member of the model itself and not an area of live_ or tests_, so the block
  // templates cannot reach it.
  static void cx_histogram(GuiDataImpl& m, void* packet) {
    read_block(packet, &m.cx_histogram_);
    m.set_change_bits(2, 0x20);
  }

  static void system_stats(GuiDataImpl& m, void* packet) {
    read_block(packet, &m.system_stats_);
    m.set_change_bits(1, 0x100000);
  }

  // nimbrel_logs_ is held through a pointer, and get() gives read_block the object to fill. The
  // copy goes into the existing object, so the model must have allocated it before the first such
  // packet.
  static void nimbrel_logs(GuiDataImpl& m, void* packet) {
    read_block(packet, m.nimbrel_logs_.get());
    m.set_change_bits(3, 0x8000);
  }

  // For a packet that only announces a change. Its contents are ignored and no member is updated.
  template <int Word, uint32_t Bit>
  static void bit_only(GuiDataImpl& m, void*) {
    m.set_change_bits(Word, Bit);
  }

  // The order of steps matters here: compare with the held config, replace it, then run what reads
  // the new one. The separate layout bit lets a reader tell a change of active rows from any other
  // config packet, which raises only 0x400.
  static void config(GuiDataImpl& m, void* packet) {
    auto* p = static_cast<GuiConfigDataPacket*>(packet);
    // Has to come before the assignment to config_ below. Afterwards both sides would be the same
    // data and no layout change would ever be seen.
    if (row_layout_changed(m.config_.config.config(), p->data.config.config())) m.set_change_bits(0, 0x20000);
    m.test_print_.update_config(p->data.test_stand);
    m.config_ = p->data;
    // Passes on the copy just stored, so it must follow the assignment. When there is no manager
    // instance this step is skipped, and the rest of the packet still takes effect.
    if (const auto manager = ThreadComm::DUConfigManagerImpl::instance()) manager->set_thread_config(m.config_.config);
    m.config_received_ = 1;
    m.set_change_bits(0, 0x400);
    // Reads the strip statuses from config_.selected_field, so it has to run after config_ has
    // been replaced. Earlier it would decide on the previous selection.
    m.show_benchmark_strip_prompts();
  }

  static void display_config(GuiDataImpl& m, void* packet) {
    const auto* p = static_cast<const GuiDisplayConfigPacket*>(packet);
    // Compared while the old units are still held. A packet that changes the units raises 0x1000
    // and 0x800, any other only 0x800.
    if (p->config.display_units != m.display_config_.display_units) m.set_change_bits(0, 0x1000);
    m.display_config_ = p->config;
    m.display_config_received_ = 1;
    m.set_change_bits(0, 0x800);
  }

  static void client_farm_field(GuiDataImpl& m, void* packet) {
    // CopyFrom clears the held message before copying, so fields missing from the new selection do
    // not linger from the old one.
    m.cff_selection_->CopyFrom(static_cast<const GuiClientFarmFieldPacket*>(packet)->current);
    m.field_record_received_ = true;
    m.set_change_bits(0, 0x8000);
  }

  static void system_info(GuiDataImpl& m, void* packet) {
    const system_info_data& record = static_cast<const GuiSystemInfoPacket*>(packet)->record;
    // The old mode is still in live_ at this point. Bit 0x80000 marks a change of mode, while
    // 0x40000 below is raised for every system info packet.
    if (record.system_mode != m.live_->system_info.system_mode) m.set_change_bits(0, 0x80000);
    m.live_->system_info = record;
    m.system_info_received_ = 1;
    m.set_change_bits(0, 0x40000);
  }

  // Not a plain live_block because the print data has to follow each new test record.
  static void cx_test_data(GuiDataImpl& m, void* packet) {
    read_block(packet, &m.live_->cx_test_data);
    // Is given the stored record and not the packet, so the copy above has to be done first.
    m.test_print_.update_test(m.live_->cx_test_data);
    m.set_change_bits(2, 0x4);
  }

  static void summary_data(GuiDataImpl& m, void* packet) {
    // Moves the summary out of the packet, which avoids a copy. The packet is released afterwards,
    // so its emptied summary is not needed again.
    m.summary_data_ = std::move(static_cast<GuiSummaryDataPacket*>(packet)->summary);
    m.set_change_bits(1, 0x100);
  }

  // Raises the same bit as summary_data, so a reader that sees it cannot tell from the bit alone
  // whether the summary or the event is new.
  static void summary_event(GuiDataImpl& m, void* packet) {
    m.summary_event_ = packet_value(packet);
    m.set_change_bits(1, 0x100);
  }

  // Leaves the model alone: the event goes straight to PlantingOutsideMap and no change bit is
  // raised here.
  static void planting_outside_map(GuiDataImpl&, void* packet) {
    PlantingOutsideMap::handle_event(packet_value(packet));
  }

  // Newest at the head; at most ten wait, the oldest dropped first.
  template <int Queue>
  static void result(GuiDataImpl& m, void* packet) {
    // Queue counts from 1 and the array from 0. GUI_DATA_IN_SOIL_SURVEY_RESULT uses result<1>,
    // which is result_queues_[0], and GUI_DATA_IN_MULTI_PART_RESULT uses result<3>, which is
    // result_queues_[2].
    auto& results = m.result_queues_[Queue - 1];
    std::unique_ptr<GuiResult>& posted = static_cast<GuiResultPacket*>(packet)->result;
    // A packet without a result must not put a null entry in the queue, and it raises no bit
    // either.
    if (posted == nullptr) return;
    // Ownership moves from the packet to the queue and leaves the packet's pointer null, so
    // releasing the packet later cannot destroy the queued result.
    results.push_front(std::move(posted));
    // All three queues share this bit, so a reader has to look into each of them to find the new
    // result.
    m.set_change_bits(1, 0x2000);
    while (results.size() > kMaxQueuedResults) results.pop_back();
  }

  static void swath_export(GuiDataImpl&, void* packet) {
    // With no links installed the outcome is dropped. It is not kept for links that are set later.
    if (GuiDataLinks* links = gui_data_links()) links->swath_export_done(packet_value(packet));
  }
  static void swath_import(GuiDataImpl&, void* packet) {
    if (GuiDataLinks* links = gui_data_links()) links->swath_import_done(packet_value(packet));
  }

  static void planting_data_state(GuiDataImpl& m, void* packet) {
    // Read into a local first, because the held kind is still needed for the comparison below.
    // Reading straight into planting_data_record_ would lose it.
    ReplayState state;
    read_block(packet, &state);
    // Bit 0x40000 is raised only when the kind differs from the held one, and 0x10000 on every
    // packet of this type.
    if (state.kind != m.planting_data_record_.kind) m.set_change_bits(1, 0x40000);
    m.planting_data_record_ = state;
    m.set_change_bits(1, 0x10000);
  }

  // Only stores the level. No change bit is raised here, so a reader has to look at the value
  // itself.
  static void light_level(GuiDataImpl& m, void* packet) {
    m.light_level_ = static_cast<const GuiLightLevelPacket*>(packet)->level;
  }

  static void transfer_state(GuiDataImpl& m, void* packet) {
    // The state is moved and not copied, like the summary above, and the packet is left for
    // release only.
    m.transfer_status_ = std::move(static_cast<GuiTransferStatePacket*>(packet)->state);
    m.set_change_bits(1, 0x8000);
  }

  static void log_row(GuiDataImpl& m, void* packet) {
    // The row's key is a field of the record, so the record is read into a local before its place
    // in the map is known.
    CalvexUltraTestSummary summary;
    read_block(packet, &summary);
    // Adds a row for a new test number or replaces the row already held for it, so a test sent
    // again does not appear twice.
    m.test_log_rows_[summary.test_number] = summary;
    ++m.test_log_changes_;
    m.set_change_bits(2, 0x8);
  }

  static void log_delete(GuiDataImpl& m, void* packet) {
    const int32_t test_number = packet_value(packet);
    // Erasing a number that has no row leaves the map as it was. The counter and the bit below
    // still move, so readers may refresh without a visible change.
    m.test_log_rows_.erase(test_number);
    m.test_print_.delete_test(test_number);
    ++m.test_log_changes_;
    m.set_change_bits(2, 0x8);
  }

  static void log_clear(GuiDataImpl& m, void*) {
    m.test_log_rows_.clear();
    // The print data keeps tests of its own and has to be emptied along with the rows, just as
    // log_delete removes a single test from both.
    m.test_print_.clear_tests();
    ++m.test_log_changes_;
    m.set_change_bits(2, 0x8);
  }

  static void replay_config(GuiDataImpl& m, void* packet) {
    const auto* replay = static_cast<const GuiReplayConfigPacket*>(packet);
    m.replay_config_ = replay->data;
    // Data and header are stored together before the bit is raised, so a reader acting on it finds
    // the two from the same packet.
    m.replay_file_header_ = replay->header;
    if (opt::d_replay) {
      // The precision limits the output to the size of the array, so a file name that fills it
      // without a closing zero is not read past its end.
      debug_printf(DLOG_TS "GUI: replaying %.*s\n", get_current_time_us(),
                   static_cast<int>(sizeof replay->header.file_name), replay->header.file_name);
    }
    m.set_change_bits(1, 0x20000);
  }

  // Lines are gathered without a signal until a packet with end set arrives, and only then is the
  // bit raised. A packet with empty text and end set closes a batch without adding a line.
  static void text_line(GuiDataImpl& m, void* packet) {
    const auto* p = static_cast<const GuiRawGpsTextPacket*>(packet);
    if (!p->text.empty()) m.append_text_line(p->text);
    if (p->end != 0) m.set_change_bits(1, 0x80000);
  }

  static void syslog_count(GuiDataImpl& m, void* packet) {
    m.syslog_count_ = static_cast<const GuiSyslogActiveEventsPacket*>(packet)->active;
    m.set_change_bits(2, 0x8000);
  }

  static void syslog_page(GuiDataImpl& m, void* packet) {
    // Moves the whole packet into the model, because the model keeps the page in the form of the
    // packet itself.
    m.syslog_page_ = std::move(*static_cast<GuiSyslogPagePacket*>(packet));
    m.set_change_bits(2, 0x10000);
  }

  static void active_periph_config(GuiDataImpl& m, void* packet) {
    const auto* p = static_cast<const GuiActivePeriphConfigPacket*>(packet);
    // The copy below takes its length from the packet's table, so a difference in size from the
    // model's array has to stop the build.
    static_assert(sizeof p->table == sizeof m.active_periph_config_);
    std::memcpy(m.active_periph_config_.data(), p->table, sizeof p->table);
    // Marks the table as filled. Zeros in it are then real contents, unlike those left by
    // periph_config_clear, which resets this flag.
    m.active_periph_valid_ = 1;
    m.set_change_bits(2, 0x20000);
  }

  // Zeroes the active table and marks it invalid. The saved table is not touched. The bit is the
  // one also used for a new active or saved table, so readers have to check the flag.
  static void periph_config_clear(GuiDataImpl& m, void*) {
    m.active_periph_config_.fill(0);
    m.active_periph_valid_ = 0;
    m.set_change_bits(2, 0x20000);
  }

  static void saved_periph_config(GuiDataImpl& m, void* packet) {
    const auto* p = static_cast<const GuiSrmPeriphTablePacket*>(packet);
    static_assert(sizeof p->table == sizeof m.saved_periph_config_);
    std::memcpy(m.saved_periph_config_.data(), p->table, sizeof p->table);
    m.set_change_bits(2, 0x20000);
  }

  static void detailed_log_state(GuiDataImpl& m, void* packet) {
    // Compares the new state with the one held and replaces it, so it must be called for every
    // such packet and not just when a notice is wanted.
    m.show_detailed_log_notice(static_cast<const GuiDetailedLogStatePacket*>(packet)->on);
    m.set_change_bits(2, 0x40000);
  }

  // The packet itself is handed to the popup list, so its row in kHandlers sets releases_packet.
  // With false there, apply_gui_packet would release it a second time.
  static void popup(GuiDataImpl&, void* packet) { update_popup_list(packet); }

  static void commit_verdict(GuiDataImpl&, void* packet) {
    const auto* p = static_cast<const GuiCommitVerdictPacket*>(packet);
    // A packet without a handler is dropped. The handler runs here, before the packet is released,
    // so p is still valid during the call.
    if (p->handler) p->handler(p->verdict);
  }

  // The Kalvorn tests' lines, by the test's packet type.
  template <auto Area, int Word, uint32_t Bit, int32_t Type>
  static void kalvorn_test(GuiDataImpl& m, void* packet) {
    // The record is stored and its bit raised first. The lines below then read the model's copy,
    // which is properly aligned, while the record inside the packet need not be.
    test_block<Area, Word, Bit>(m, packet);
    const auto& r = m.tests_.*Area;
    // Type is a template argument, so each instance is built with just its own log line. Every
    // record used here must have test_state and percent_complete.
    if constexpr (Type == GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST) {
      if (opt::d_kv_applied_force_test != 0) {
        debug_printf(DLOG_TS
                     "KalvornAdvancedAppliedForcePurgeTest GuiData received "
                     "GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST test_state=%d percent_complete=%d\n",
                     get_current_time_us(), r.test_state, r.percent_complete);
      }
    } else if constexpr (Type == GUI_DATA_IN_KALVORN_AIR_PURGE_TEST) {
      if (opt::d_kv_air_purge_test != 0) {
        debug_printf(DLOG_TS
                     "KalvornAirPurgeTest GuiData received GUI_DATA_IN_KALVORN_AIR_PURGE_TEST test_state=%d "
                     "percent_complete=%d\n",
                     get_current_time_us(), r.test_state, r.percent_complete);
      }
    } else if constexpr (Type == GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST) {
      if (opt::d_kv_applied_force_test != 0) {
        debug_printf(DLOG_TS
                     "KalvornAppliedForceTest GuiData received GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST test_state=%d "
                     "percent_complete=%d\n",
                     get_current_time_us(), r.test_state, r.percent_complete);
      }
    } else {
      // Takes any Type not named above, so a new test routed through kalvorn_test would log as a
      // voltage and current test until it gets a branch of its own.
      if (opt::d_kv_voltage_current_test != 0) {
        debug_printf(DLOG_TS
                     "KalvornVoltageCurrentTest GuiData received GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST "
                     "test_state=%d percent_complete=%d\n",
                     get_current_time_us(), r.test_state, r.percent_complete);
      }
    }
  }

  static void krotor_voltage_current(GuiDataImpl& m, void* packet) {
    // Area, word and bit are fixed here and not in kHandlers, because this test needs its own
    // handler for the log line. To see which bits are taken, look at both places.
    test_block<&GuiTestAreas::krotor_voltage_current, 2, 0x4000000>(m, packet);
    const auto& r = m.tests_.krotor_voltage_current;
    // The option governs the log line only. The record is stored and the bit raised whether or not
    // it is on.
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "KRotorVoltageCurrentTest GuiData rec GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST state=%s stage=%s \n",
                   get_current_time_us(), test_names::name_of(test_names::kKRotorStates, r.state),
                   test_names::name_of(test_names::kKRotorStages, r.stage));
    }
  }

  static void krotor_insecticide_voltage_current(GuiDataImpl& m, void* packet) {
    // Uses the same state and stage names as krotor_voltage_current, but a separate area and a bit
    // in word 3, so the two tests do not overwrite each other.
    test_block<&GuiTestAreas::krotor_insecticide_voltage_current, 3, 0x8>(m, packet);
    const auto& r = m.tests_.krotor_insecticide_voltage_current;
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "KRotorInsecticideVoltageCurrentTest GuiData rec "
                   "GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST state=%s stage=%s \n",
                   get_current_time_us(), test_names::name_of(test_names::kKRotorStates, r.state),
                   test_names::name_of(test_names::kKRotorStages, r.stage));
    }
  }

  static void krotor_insecticide_calibration(GuiDataImpl& m, void* packet) {
    // This packet has the zero word before its record, unlike the two K rotor voltage and current
    // packets above, so the plain test_block would misread it.
    test_block_after_zero_word<&GuiTestAreas::krotor_insecticide_calibration, 3, 0x10>(m, packet);
    const auto& r = m.tests_.krotor_insecticide_calibration;
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "KRotorInsecticideVoltageCurrentTest GuiData rec GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST "
                   "state=%s \n",
                   get_current_time_us(),
                   test_names::name_of(test_names::kKRotorInsecticideCalibrationStates, r.state));
    }
  }

  static void vellox_voltage_current(GuiDataImpl& m, void* packet) {
    test_block<&GuiTestAreas::vellox_voltage_current, 2, 0x20000000>(m, packet);
    const auto& r = m.tests_.vellox_voltage_current;
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest GuiData rec GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST state=%s stage=%s "
                   "ssft=%d\n",
                   get_current_time_us(), test_names::name_of(test_names::kVelloxStates, r.state),
                   test_names::name_of(test_names::kVelloxStages, r.stage), r.ssft);
    }
  }

  static void kdose_quick_test(GuiDataImpl& m, void* packet) {
    // The record begins after a zero word here as well, at offset 8.
    test_block_after_zero_word<&GuiTestAreas::kdose_quick, 3, 0x80>(m, packet);
    const auto& r = m.tests_.kdose_quick;
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_QUICK_TEST state=%s stage=%s ssft=%d\n",
                   get_current_time_us(), test_names::name_of(test_names::kKDoseQuickStates, r.state),
                   test_names::name_of(test_names::kKDoseQuickStages, r.stage), static_cast<int>(r.switches_ok));
    }
  }

  static void kdose_pump_calibration(GuiDataImpl& m, void* packet) {
    test_block_after_zero_word<&GuiTestAreas::kdose_pump_calibration, 3, 0x200>(m, packet);
    const auto& r = m.tests_.kdose_pump_calibration;
    // Either option is enough to get the line, so the calibration can be followed without turning
    // on the detailed log for the other tests.
    if (opt::d_kdose_health_check != 0 || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_PUMP_CALIBRATION state=%u=%s rate_stage=%u=%s "
                   "cycle=%u/%u duty_cycle_stage=%u=%s\n",
                   get_current_time_us(), r.state,
                   test_names::name_of(test_names::kKDosePumpCalibrationStates, r.state), r.rate_stage,
                   test_names::name_of(test_names::kKDosePumpCalibrationRateStages, r.rate_stage), r.cycle, r.steps,
                   r.duty_cycle_stage,
                   test_names::name_of(test_names::kKDosePumpCalibrationDutyCycleStages, r.duty_cycle_stage));
    }
  }

  static void system_voltage_current(GuiDataImpl& m, void* packet) {
    test_block<&GuiTestAreas::system_voltage_current, 2, 0x40000000>(m, packet);
    const auto& r = m.tests_.system_voltage_current;
    if (opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS
                   "SystemVoltageCurrentTest GuiData rec GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST state=%s stage=%s \n",
                   get_current_time_us(), test_names::name_of(test_names::kSystemStates, r.state),
                   test_names::name_of(test_names::kSystemStages, r.stage));
    }
  }

  static void new_field_prompt(GuiDataImpl& m, void*) { m.show_new_field_prompt(); }

  static void jump_to_window(GuiDataImpl&, void* packet) {
    // Window and both parameters go on as they came, with no check made here.
    const auto* jump = static_cast<const GuiJumpToWindowPacket*>(packet);
    window_switch().do_jump_to_window(jump->window, jump->param1, jump->param2);
  }

  static void schedule(GuiDataImpl&, void* packet) {
    schedule_screenshots(static_cast<const GuiScheduleScreenshotsPacket*>(packet)->delay_us);
  }

  // The arrival of the packet is the whole message, so its contents are not read.
  static void screenshot_saved(GuiDataImpl&, void*) { on_screenshot_saved(); }
};

namespace {

using A = GuiPacketApplier;
using D = GuiDisplayData;
using T = GuiTestAreas;

// Each row gives a type, its handler and whether the handler hands the packet on, which is true
// for GUI_DATA_IN_POPUP alone. The order of rows does not affect dispatch, since handlers_by_type
// indexes them by type. Keep one row per type, as a later row would replace an earlier one there.
// A type without a row is logged as unknown. For a block, the area named must have the layout the
// sender uses, and word and bit must be those its readers test.
constexpr GuiPacketHandler kHandlers[] = {
    {GUI_DATA_IN_CONFIG, &A::config, false},
    {GUI_DATA_IN_DISPLAY_CONFIG, &A::display_config, false},
    {GUI_DATA_IN_CLIENT_FARM_FIELD, &A::client_farm_field, false},
    {GUI_DATA_IN_SYSTEM_INFO, &A::system_info, false},
    {GUI_DATA_IN_ROW_POPULATION, &A::live_block<&D::population, 0, 0x100000>, false},
    {GUI_DATA_IN_ROW_SINGULATION, &A::live_block<&D::singulation, 0, 0x200000>, false},
    {GUI_DATA_IN_ROW_SPACING, &A::live_block<&D::spacing, 0, 0x400000>, false},
    {GUI_DATA_IN_HEX_SHAFT, &A::live_block<&D::hex_shaft, 0, 0x800000>, false},
    {GUI_DATA_IN_AUTOLOAD_STATUS, &A::live_block<&D::autoload_status, 0, 0x1000000>, false},
    {GUI_DATA_IN_RIDE_QUALITY, &A::live_block<&D::ride_quality, 0, 0x2000000>, false},
    {GUI_DATA_IN_DOWN_FORCE, &A::live_block<&D::down_force, 0, 0x4000000>, false},
    {GUI_DATA_IN_DOWN_FORCE_CONTROL, &A::live_block<&D::down_force_control_block, 0, 0x8000000>, false},
    {GUI_DATA_IN_VACUUM, &A::live_block<&D::vacuum, 0, 0x10000000>, false},
    {GUI_DATA_IN_ECONOMIC_LOSS, &A::live_block<&D::economic_loss, 0, 0x20000000>, false},
    {GUI_DATA_IN_CXULTRA_TEST_STATE, &A::live_block<&D::cx_test_state, 2, 0x2>, false},
    {GUI_DATA_IN_CXULTRA_TEST_DATA, &A::cx_test_data, false},
    {GUI_DATA_IN_GPS_STATE, &A::live_block<&D::gps_state, 0, 0x40000000>, false},
    {GUI_DATA_IN_GPS_GYRO_DATA, &A::live_block<&D::cab_switches, 1, 0x1>, false},
    {GUI_DATA_IN_MOTION_DATA, &A::live_block<&D::motion, 1, 0x2>, false},
    {GUI_DATA_IN_MANUAL_RATE, &A::live_block<&D::drive_section_block, 1, 0x4>, false},
    {GUI_DATA_IN_DRIVE_CONTROL_STATUS, &A::live_block<&D::drive_control_status, 1, 0x8>, false},
    {GUI_DATA_IN_SUMMARY_DATA, &A::summary_data, false},
    {GUI_DATA_IN_SUMMARY_FIGURES, &A::live_block<&D::summary_figures, 1, 0x200>, false},
    {GUI_DATA_IN_SUMMARY_EVENT, &A::summary_event, false},
    {GUI_DATA_IN_FIELD_COUNTERS, &A::live_block<&D::field_counters, 1, 0x400>, false},
    {GUI_DATA_IN_PLANTER_CONTROL_STATUS, &A::live_packet<&D::planter_control_status, 1, 0x800>, false},
    {GUI_DATA_IN_RADAR_CALIBRATION, &A::live_packet<&D::radar_calibration, 2, 0x40>, false},
    {GUI_DATA_IN_VR_CALIBRATION, &A::live_block<&D::vr_calibration, 2, 0x80>, false},
    {GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION, &A::live_block<&D::swath_clutch_calibration, 2, 0x100>, false},
    {GUI_DATA_IN_PLANTING_OUTSIDE_MAP, &A::planting_outside_map, false},
    {GUI_DATA_IN_SOIL_SURVEY_RESULT, &A::result<1>, false},
    {GUI_DATA_IN_NEW_FIELD_RESULT, &A::result<2>, false},
    {GUI_DATA_IN_MULTI_PART_RESULT, &A::result<3>, false},
    {GUI_DATA_IN_SWATH_EXPORT_DONE, &A::swath_export, false},
    {GUI_DATA_IN_SWATH_IMPORT_DONE, &A::swath_import, false},
    {GUI_DATA_IN_PLANTING_DATA_STATE, &A::planting_data_state, false},
    {GUI_DATA_IN_LIGHT_LEVEL, &A::light_level, false},
    {GUI_DATA_IN_LNM_POWER_TEST, &A::test_block<&T::lnm_power, 2, 0x200>, false},
    {GUI_DATA_IN_LNM_STABILITY_TEST, &A::test_block<&T::lnm_stability, 2, 0x400>, false},
    {GUI_DATA_IN_LNM_WIRING_TEST, &A::test_block<&T::lnm_wiring, 2, 0x800>, false},
    {GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, &A::test_block<&T::lnm_manual_swath, 2, 0x1000>, false},
    {GUI_DATA_IN_LNM_ORIENTATION_TEST, &A::test_block<&T::lnm_orientation, 2, 0x4000>, false},
    {GUI_DATA_IN_LINTREL_MOTOR_PURGE, &A::test_block<&T::lintrel_motor_purge, 2, 0x4000>, false},
    {GUI_DATA_IN_LINTREL_TEST_LOG, &A::test_block<&T::lintrel_test_log, 2, 0x2000>, false},
    {GUI_DATA_IN_TRANSFER_STATE, &A::transfer_state, false},
    {GUI_DATA_IN_DIAGNOSTIC_DATA, &A::live_block<&D::diagnostics, 0, 0x80000000>, false},
    {GUI_DATA_IN_CXULTRA_LOG_ROW, &A::log_row, false},
    {GUI_DATA_IN_CXULTRA_LOG_DELETE, &A::log_delete, false},
    {GUI_DATA_IN_CXULTRA_LOG_CLEAR, &A::log_clear, false},
    {GUI_DATA_IN_CXULTRA_PRINT_CHANGED, &A::bit_only<2, 0x10>, false},
    {GUI_DATA_IN_CXULTRA_HISTOGRAM, &A::cx_histogram, false},
    {GUI_DATA_IN_LIQUID_STATUS, &A::live_block<&D::liquid_status, 1, 0x10>, false},
    {GUI_DATA_IN_SIDEDRESS_STATUS, &A::live_block<&D::sidedress_lintrel_liquid_block, 1, 0x20>, false},
    {GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT, &A::live_block<&D::liquid_motor_cal, 1, 0x10>, false},
    {GUI_DATA_IN_REPLAY_CONFIG, &A::replay_config, false},
    {GUI_DATA_IN_TEXT_LINE, &A::text_line, false},
    {GUI_DATA_IN_WEIGHT_MANAGEMENT, &A::live_block<&D::weight_management, 1, 0x40>, false},
    {GUI_DATA_IN_CCS_PRESSURE, &A::live_block<&D::ccs_vacuum_record, 1, 0x80>, false},
    {GUI_DATA_IN_LIFT_STATE, &A::live_block<&D::lift_state, 1, 0x400000>, false},
    {GUI_DATA_IN_SYSTEM_STATS, &A::system_stats, false},
    {GUI_DATA_IN_SYSLOG_COUNT, &A::syslog_count, false},
    {GUI_DATA_IN_SYSLOG_PAGE, &A::syslog_page, false},
    {GUI_DATA_IN_ACTIVE_PERIPH_CONFIG, &A::active_periph_config, false},
    {GUI_DATA_IN_PERIPH_CONFIG_CLEAR, &A::periph_config_clear, false},
    {GUI_DATA_IN_SAVED_PERIPH_CONFIG, &A::saved_periph_config, false},
    {GUI_DATA_IN_VELLOX_STATUS, &A::live_block<&D::vellox_status, 1, 0x200000>, false},
    {GUI_DATA_IN_DETAILED_LOG_STATE, &A::detailed_log_state, false},
    {GUI_DATA_IN_POPUP, &A::popup, true},
    {GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
     &A::kalvorn_test<&T::kalvorn_advanced_applied_force, 2, 0x2000000,
                      GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST>,
     false},
    {GUI_DATA_IN_KALVORN_AIR_PURGE_TEST,
     &A::kalvorn_test<&T::kalvorn_air_purge, 2, 0x80000, GUI_DATA_IN_KALVORN_AIR_PURGE_TEST>, false},
    {GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST,
     &A::kalvorn_test<&T::kalvorn_applied_force, 2, 0x1000000, GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST>, false},
    {GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST,
     &A::kalvorn_test<&T::kalvorn_voltage_current, 2, 0x100000, GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST>, false},
    {GUI_DATA_IN_SRM_STATUS, &A::live_block<&D::srm_status, 2, 0x200000>, false},
    {GUI_DATA_IN_SRM_EVENTS, &A::live_block<&D::srm_events, 2, 0x400000>, false},
    {GUI_DATA_IN_SEED_COUNTERS, &A::live_block<&D::seed_counters, 2, 0x800000>, false},
    {GUI_DATA_IN_TANK_LEVELS, &A::live_block<&D::kdose_tank_record, 3, 0x100>, false},
    {GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, &A::krotor_voltage_current, false},
    {GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, &A::krotor_insecticide_voltage_current, false},
    {GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, &A::krotor_insecticide_calibration, false},
    {GUI_DATA_IN_SNAPSHOT_STATUS, &A::live_block<&D::snapshot_status, 2, 0x8000000>, false},
    {GUI_DATA_IN_GYRO_OFFSET, &A::test_block<&T::gyro_offset, 2, 0x10000000>, false},
    {GUI_DATA_IN_NEW_FIELD_PROMPT, &A::new_field_prompt, false},
    {GUI_DATA_IN_JUMP_TO_WINDOW, &A::jump_to_window, false},
    {GUI_DATA_IN_SCHEDULE_SCREENSHOTS, &A::schedule, false},
    {GUI_DATA_IN_SCREENSHOT_SAVED, &A::screenshot_saved, false},
    {GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, &A::vellox_voltage_current, false},
    {GUI_DATA_IN_KDOSE_QUICK_TEST, &A::kdose_quick_test, false},
    {GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, &A::kdose_pump_calibration, false},
    {GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, &A::system_voltage_current, false},
    {GUI_DATA_IN_ROW_MODULE_DATA, &A::live_block<&D::row_module_data, 3, 0x40>, false},
    {GUI_DATA_IN_FLOW_REDUCER_STATUS, &A::live_packet<&D::flow_reducer_status, 3, 0x1>, false},
    {GUI_DATA_IN_KDOSE_FLOW_DATA, &A::live_block<&D::kdose_flow, 3, 0x2>, false},
    {GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, &A::live_block<&D::insecticide_status, 3, 0x4>, false},
    {GUI_DATA_IN_BLOWER_CONTROL_STATUS, &A::live_packet<&D::blower_control_status, 3, 0x20>, false},
    {GUI_DATA_IN_ROW_STATUS_DATA, &A::live_block<&D::row_status_data, 3, 0x400>, false},
    {GUI_DATA_IN_COMMIT_VERDICT, &A::commit_verdict, false},
    {GUI_DATA_IN_TK_NEW_SEED, &A::live_packet<&D::tk_new_seed, 3, 0x800>, false},
    {GUI_DATA_IN_TK_ROW_STATUS, &A::live_packet<&D::tk_row_status, 3, 0x1000>, false},
    {GUI_DATA_IN_SEED_SENSOR_COUNTS, &A::live_block<&D::seed_sensor_counts, 3, 0x2000>, false},
    {GUI_DATA_IN_AUX_SENSORS, &A::live_block<&D::aux_sensors, 3, 0x4000>, false},
    {GUI_DATA_IN_NIMBREL_LOGS, &A::nimbrel_logs, false},
};

// The handler of each type, by type.
const std::array<const GuiPacketHandler*, kLastGuiDataInType + 1>& handlers_by_type() {
  // Built on the first call and kept, so later packets cost one array access and no search through
  // the rows. The entries point into kHandlers, which lasts for the whole run.
  static const auto table = [] {
    // The braces set every entry to null, which is how apply_gui_packet recognises a type that has
    // no handler.
    std::array<const GuiPacketHandler*, kLastGuiDataInType + 1> by_type{};
    // The index is not checked, so every type in kHandlers has to lie between 0 and
    // kLastGuiDataInType. A new highest type needs that constant raised with it.
    for (const GuiPacketHandler& handler : kHandlers) by_type[static_cast<std::size_t>(handler.type)] = &handler;
    return by_type;
  }();
  return table;
}

}  // namespace

// The span looks at the table itself, so it stays valid for the whole run. Rows come in the order
// written above.
std::span<const GuiPacketHandler> gui_packet_handlers() { return kHandlers; }

void apply_gui_packet(GuiDataImpl& model, void* packet) {
  // Relies on every packet starting with its type as an int32_t. This is read before the handler
  // runs, because the packet may be gone afterwards.
  const int32_t type = *static_cast<const int32_t*>(packet);
  const auto& table = handlers_by_type();
  // The range is checked before the lookup. A type of -1 would otherwise become a huge index in
  // the cast and read far outside the array.
  const GuiPacketHandler* handler =
      type >= 0 && type <= kLastGuiDataInType ? table[static_cast<std::size_t>(type)] : nullptr;
  if (handler == nullptr) {
    debug_printf(DLOG_TS "Unknown GUI data packet type:  %d\n", get_current_time_us(), type);
    // The packet is popped already and nobody else will free it, so this early return has to
    // release it too.
    release_gui_packet(packet);
    return;
  }
  handler->apply(model, packet);
  // Asks the table and not the packet, since a handler that handed the packet on may have left it
  // invalid. For the other types, whatever was not copied or moved out ends here.
  if (!handler->releases_packet) release_gui_packet(packet);
}

}  // namespace Gui
