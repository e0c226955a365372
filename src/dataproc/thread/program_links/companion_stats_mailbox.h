// The program's one mailbox of companion link statistics: the subscriber
// the program makes at start-up fills it, the data processing thread's
// status work empties it.
#pragma once

class CompanionLinkStatsMailbox;

CompanionLinkStatsMailbox& program_companion_link_stats();
