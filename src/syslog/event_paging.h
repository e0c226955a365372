// The pages of the system log screen: the page requests move the store's
// cursor through the visible entries and send the page that ends there to
// the GUI.
#pragma once

#include <cstdint>

#include "syslog/event_store.h"
#include "syslog/event_view.h"

// The size of a last page.
inline constexpr int32_t kSyslogLastPageEntries = 12;

// Sends the entries visible before the cursor, up to entries of them, going
// on past the cursor when fewer lie before it; the cursor moves after the
// last entry sent.
void syslog_send_page(SyslogEventStore& store, const SyslogFilter& filter, int32_t entries);

// The newest entries, following new ones from now on.
void syslog_send_last_page(SyslogEventStore& store, const SyslogFilter& filter);

// Moves the cursor by offset visible entries (as far as they go), stops
// following new entries and sends a page of entries.
void syslog_send_page_at_offset(SyslogEventStore& store, const SyslogFilter& filter, int32_t offset, int32_t entries);

// Sends the newest visible entry with the event code alone, with the cursor
// after it; an empty page and the cursor unmoved when there is none.
void syslog_send_event_page(SyslogEventStore& store, const SyslogFilter& filter, int32_t event_code);
