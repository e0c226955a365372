// Where the configuration sets lie: the working set the user's changes are
// saved to, the read-only factory set, the daily backups and the demo files.
#pragma once

namespace ThreadComm {

inline constexpr char kConfigFolder[] = "./config";
inline constexpr char kWorkingTextPath[] = "./config/config.txt";
inline constexpr char kWorkingPlanterPath[] = "./config/planter_config.dat";
inline constexpr char kWorkingCffPath[] = "./config/cff_config.dat";
// The sizes and CRC-32s of the working set's files, written last.
inline constexpr char kWorkingManifestPath[] = "./config/config.manifest";
// The manifest's name in the folder of any set.
inline constexpr char kManifestName[] = "config.manifest";
// Where the files of a working set that failed its check are kept.
inline constexpr char kDamagedFolder[] = "./config/damaged";
// The older client/farm/field data file, read once by the migration.
inline constexpr char kOldCffPath[] = "./config/cff_config.txt";

inline constexpr char kFactoryTextPath[] = "./etc/config.txt";
inline constexpr char kFactoryPlanterPath[] = "./etc/planter_config.dat";
inline constexpr char kFactoryCffPath[] = "./etc/cff_config.dat";

inline constexpr char kBackupFolder[] = "./config/backup";
inline constexpr char kSimulationFolder[] = "./simdata";

// Written beside the configuration text, then renamed over the real files.
inline constexpr char kTemporaryTextName[] = "temporary-config.txt";
inline constexpr char kTemporaryPlanterName[] = "temporary-planter_config.dat";
inline constexpr char kTemporaryCffName[] = "temporary-cff_config.dat";
inline constexpr char kTemporaryManifestName[] = "temporary-config.manifest";

}  // namespace ThreadComm
