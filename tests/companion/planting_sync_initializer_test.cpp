// The lists the companion services' initializer gives the file transfer
// service, and the system description it writes.
#include "companion/planting_sync_initializer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "companion/file_transfer_service.h"
#include "companion/monitored_folders.h"
#include "support/temp_dir.h"

namespace {

using veltrin::companion::MonitoredFolders;
using veltrin::companion::PlantingSyncInitializer;
using veltrin::filetransfer::FileTransferService;

// Configures a FileTransferService with PlantingSyncInitializer inside a temporary working
// directory, then reads back the support files, system files, resume patterns and checksum rule it
// registered. The screenshot path passed to configure has to appear in both file lists, between
// the fixed logs and the entries that close them. Order matters throughout, because whole vectors
// and fixed positions are compared.
TEST(PlantingSyncInitializerTest, TheListsAreRegisteredInOrderWithTheScreenshotsAndTheDescription) {
  TempDir folder;
  const ScopedWorkingDir working(folder.path());
  // The paths are relative and the temporary folder starts without a config directory, which the
  // description file read at the end needs.
  mkdir("config", 0755);
  FileTransferService service{MonitoredFolders(PlantingSyncInitializer::monitored_folders())};
  PlantingSyncInitializer::configure(service, {"./log/screenshots/diagnose/diagnose.png"});

  const std::vector<std::string> support = service.supportFiles();
  EXPECT_EQ(support, (std::vector<std::string>{
                         "./config/planter_config.dat", "./config/cff_config.dat", "./config/config.txt",
                         "./log/orv.log", "./log/Orvane_DetailedSystemLog.txt", "./system_log.txt",
                         "./log/screenshots/diagnose/diagnose.png", "./log/orv_mfi.log", "./config/du-system.txt"}));
  const std::vector<std::string> system = service.systemFiles();
  // Of the 18 entries the test pins the first, index 14 and the last three, 15 to 17, so an
  // insertion before index 14 shows up.
  ASSERT_EQ(system.size(), 18u);
  EXPECT_EQ(system.front(), "./config/planter_config.dat");
  EXPECT_EQ(system[14], "./data/srm_devices.txt");
  EXPECT_EQ(std::vector<std::string>(system.end() - 3, system.end()),
            (std::vector<std::string>{"./log/screenshots/diagnose/diagnose.png", "./log/orv_mfi.log",
                                      "./config/du-system.txt"}));
  EXPECT_EQ(service.resumePatterns(),
            (std::vector<std::string>{R"((.*)field_map_(.*)\.dat)", R"((.*)field_map_(.*)\.dat.lz)"}));
  EXPECT_FALSE(service.validatesChecksum("./log/orv.log"));
  EXPECT_EQ(read_file_text("config/du-system.txt"), "");
}

}  // namespace
