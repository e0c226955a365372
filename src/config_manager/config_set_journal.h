// A configuration set replaced as one, and the start-up work that keeps the
// last complete set whatever a kill or a power cut interrupted.
//
// A write (config_writer): every file of the set, then the manifest, then
// the journal naming each temporary with its size and CRC-32 are written
// under temporary names and synced together; the temporaries are renamed
// over their files, the manifest last; the folder is synced and the
// journal removed. No rename starts before the journal and every file it
// names are on the disk, so a journal that is not whole means nothing of
// the set has changed, and a whole one names every file to put in place.
//
// At start-up, before anything loads, recover_journal finishes a journal
// whose every file matches (still a temporary, or already renamed) and
// discards any other journal together with its temporaries: the set it
// would have replaced was not touched. A load then checks a set against its
// manifest, which finds a set damaged even where each file parses.
#pragma once

#include <string>
#include <vector>

#include "config_manager/config_set_record.h"

namespace ThreadComm {

// The journal's name in the folder of the set being written.
inline constexpr char kJournalName[] = "config.journal";

// The size and CRC-32 of a file; false when it cannot be read.
bool digest_file(const std::string& path, FileDigest* digest);

// The journal of a set write in folder.
std::string journal_path(const std::string& folder);

enum class JournalRecovery {
  kNone,        // no journal
  kFinished,    // the renames were redone
  kDiscarded,   // journal and temporaries removed; the set stayed as it was
  kUnfinished,  // a rename failed; the journal stays for the next start
};
JournalRecovery recover_journal(const std::string& folder);

enum class ManifestCheck {
  kNoManifest,  // a set from before manifests, an import or a factory set
  kMatches,
  kDamaged,     // *problem says what differs
};
// The files a manifest lists; false, with *entries emptied, when it cannot
// be read whole.
bool read_manifest(const std::string& manifest_path, std::vector<SetFileEntry>* entries);

// Checks the files a manifest lists, in the manifest's folder.
ManifestCheck check_manifest(const std::string& manifest_path, std::string* problem);

// Removes every file whose name begins with kTemporaryPrefix in folder.
void remove_temporaries(const std::string& folder);

}  // namespace ThreadComm
