/*
 * Hands out one shared mailbox, built on the first call.
 */
#include "dataproc/thread/program_links/companion_stats_mailbox.h"

#include "dataproc/system_info/companion_link_stats.h"

CompanionLinkStatsMailbox& program_companion_link_stats() {
  static CompanionLinkStatsMailbox mailbox;
  return mailbox;
}
