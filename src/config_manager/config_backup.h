// The daily backup set under "./config/backup/" and the export of a
// configuration set to a folder of the USB drive.
#pragma once

#include <string>
#include <vector>

namespace ThreadComm {

struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// The suffixes of a day's backup set behind "YYYY-MM-DD".
inline constexpr char kBackupTextSuffix[] = ".config";
inline constexpr char kBackupPlanterSuffix[] = ".planter_config";
inline constexpr char kBackupCffSuffix[] = ".cff_config";
inline constexpr char kBackupManifestSuffix[] = ".manifest";

// Today in local time.
CalendarDate local_date_today();

// "./config/backup/" followed by "YYYY-MM-DD" and the suffix.
std::string backup_path(const CalendarDate& date, const char* suffix);

// Writes the full set as the backup of the given day (".config",
// ".planter_config", ".cff_config"), replaced as one with its manifest
// (".manifest"); a later backup of the same day replaces that day's set,
// other days' sets stay. A plain file in the place of the backup folder is
// replaced by the folder. 1 on success.
int backup_config_files(const CalendarDate& date);
int backup_config_files();

// The days with a backup text, newest first.
std::vector<CalendarDate> backup_days_newest_first();

// Whether the day's backup set is whole: its manifest matches its files,
// or, for a set made before manifests, its three files are there. When it
// is not, *problem says why.
bool backup_complete(const CalendarDate& date, std::string* problem);

// Mounts the USB drive and writes the set of the mode into the folder of
// that name on it, created with its parents. The data file names are used
// in the full mode only. On success *message (may be null) names what was
// exported, followed by text_name. A save at work is waited for.
int export_config_files(int mode, const std::string& folder_name, const std::string& text_name,
                        const std::string& planter_name, const std::string& cff_name, std::string* message);

}  // namespace ThreadComm
