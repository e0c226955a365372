/*
 * Answers the page requests of the system log screen by moving the store's cursor through the
 * visible entries and posting a page to the GUI. The request functions place the cursor, some also
 * the follow flag, and then hand over to syslog_send_page, which collects the records and leaves
 * the cursor after the last one. Cursor and flag live in the store, so they carry over from one
 * request to the next.
 */
#include "syslog/event_paging.h"

#include <deque>
#include <iterator>
#include <new>
#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "packets/gui_syslog_page_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

void trace_page(const GuiSyslogPagePacket& page, std::size_t stored) {
  std::string summary = page.head != 0 ? " <Head>" : "";
  for (const SyslogEventRecord& record : page.records) {
    summary += ' ';
    summary += std::to_string(record.event_code);
    if (record.active) summary += "[A]";
  }
  if (page.tail != 0) summary += " <Tail>";
  debug_printf(DLOG_TS "SYSLOG: Sending %u events (of %u) to the GUI:%s\n", get_current_time_us(),
               static_cast<unsigned>(page.records.size()), static_cast<unsigned>(stored), summary.c_str());
}

}  // namespace

// With five visible entries, the cursor on the third and four wanted, entries 2 and 1 are taken
// backwards, then 3 and 4 forwards, and the cursor ends on 5: head is set, tail is not.
void syslog_send_page(SyslogEventStore& store, const SyslogFilter& filter, int32_t entries) {
  const SyslogView view(store, filter);
  // A negative count becomes 0; cast directly, it would turn into a huge size.
  const std::size_t wanted = entries > 0 ? static_cast<std::size_t>(entries) : 0;
  std::deque<SyslogEventRecord> records;

  SyslogView::Position before = store.cursor();
  if (!before.before_first) before = view.syslog_view_prev(before);
  while (records.size() < wanted && !before.before_first) {
    records.push_front(view.syslog_view_record(*before.entry));
    before = view.syslog_view_prev(before);
  }
  // The cursor may stand on an entry that the filter hides.
  SyslogView::Position after =
      store.cursor().before_first ? view.syslog_view_next(store.cursor()) : view.settled(store.cursor());
  while (records.size() < wanted && !view.at_end(after)) {
    records.push_back(view.syslog_view_record(*after.entry));
    after = view.syslog_view_next(after);
  }
  store.set_cursor(after);

  auto* page = new (ThreadComm::gui_in_alloc(sizeof(GuiSyslogPagePacket))) GuiSyslogPagePacket{};
  page->head = before.before_first ? 1 : 0;
  page->tail = view.at_end(after) ? 1 : 0;
  page->records.assign(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
  // The trace must come before the post, which hands the page over to the GUI.
  if (opt::d_system_log) trace_page(*page, store.events().size());
  ThreadComm::gui_in_post(page);
}

void syslog_send_last_page(SyslogEventStore& store, const SyslogFilter& filter) {
  store.set_cursor(store.end());
  store.set_follow_tail(true);
  syslog_send_page(store, filter, kSyslogLastPageEntries);
}

void syslog_send_page_at_offset(SyslogEventStore& store, const SyslogFilter& filter, int32_t offset,
                                int32_t entries) {
  const SyslogView view(store, filter);
  SyslogView::Position cursor = store.cursor();
  // This loop leaves a negative offset at 0 or below, even when it stops early at the front, so
  // the next loop runs only for a positive one.
  for (; offset < 0 && !cursor.before_first; ++offset) cursor = view.syslog_view_prev(cursor);
  for (; offset > 0 && !view.at_end(cursor); --offset) cursor = view.syslog_view_next(cursor);
  store.set_cursor(cursor);
  store.set_follow_tail(false);
  syslog_send_page(store, filter, entries);
}

void syslog_send_event_page(SyslogEventStore& store, const SyslogFilter& filter, int32_t event_code) {
  const SyslogView view(store, filter);
  SyslogView::Position found = view.syslog_view_prev(store.end());
  while (!found.before_first && found.entry->event_code != event_code) found = view.syslog_view_prev(found);
  if (found.before_first) {
    // Zero entries give a page without records that still carries its head and tail marks.
    syslog_send_page(store, filter, 0);
    return;
  }
  // The cursor goes one past the match, because a page of one takes the entry before the cursor.
  store.set_cursor(view.syslog_view_next(found));
  syslog_send_page(store, filter, 1);
}
