// The pairing key command of the dealer's screen: making, showing and
// clearing the program's key, and the key kept out of backups and exports.
#include "config_manager/pairing_key_request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config_manager/config_backup.h"
#include "config_manager/config_writer.h"
#include "manager_test_support.h"

namespace config_test {
namespace {

namespace fs = std::filesystem;
using ThreadComm::PairingKeyCommand;
using ThreadComm::config_manager_pairing_key;

constexpr char kKeyFile[] = "config/companion_pairing.key";

class PairingKeyRequestTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    load_factory_defaults();
  }
};

TEST_F(PairingKeyRequestTest, TheCommandMakesShowsAndClearsTheProgramsKey) {
  EXPECT_EQ(config_manager_pairing_key(PairingKeyCommand::kShow).hex, "");
  const ThreadComm::PairingKeyAnswer made = config_manager_pairing_key(PairingKeyCommand::kMake);
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(made.hex.size(), 64u);
  EXPECT_EQ(fs::file_size(kKeyFile), 32u);
  EXPECT_EQ(fs::status(kKeyFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const ThreadComm::PairingKeyAnswer shown = config_manager_pairing_key(PairingKeyCommand::kShow);
  EXPECT_TRUE(shown.ok);
  EXPECT_EQ(shown.hex, made.hex);
  EXPECT_NE(config_manager_pairing_key(PairingKeyCommand::kMake).hex, made.hex);

  const ThreadComm::PairingKeyAnswer cleared = config_manager_pairing_key(PairingKeyCommand::kClear);
  EXPECT_TRUE(cleared.ok);
  EXPECT_EQ(cleared.hex, "");
  EXPECT_FALSE(fs::exists(kKeyFile));
  EXPECT_EQ(config_manager_pairing_key(PairingKeyCommand::kShow).hex, "");
  EXPECT_TRUE(config_manager_pairing_key(PairingKeyCommand::kClear).ok);
}

TEST_F(PairingKeyRequestTest, WithoutTheConfigurationFolderNoKeyIsMade) {
  fs::remove_all("config");
  const ThreadComm::PairingKeyAnswer made = config_manager_pairing_key(PairingKeyCommand::kMake);
  EXPECT_FALSE(made.ok);
  EXPECT_EQ(made.hex, "");
}

TEST_F(PairingKeyRequestTest, TheKeyStaysOutOfBackupsAndExports) {
  ASSERT_TRUE(config_manager_pairing_key(PairingKeyCommand::kMake).ok);
  const std::string key = text_of(kKeyFile);
  ASSERT_EQ(ThreadComm::backup_config_files(ThreadComm::CalendarDate{2024, 4, 1}), 1);
  ASSERT_EQ(ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FULL, "export", "config.txt", "planter.dat",
                                            "cff.dat", nullptr),
            1);
  int files = 0;
  for (const char* folder : {"config/backup", "usb/export"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      EXPECT_EQ(entry.path().filename().string().find("pairing"), std::string::npos) << entry.path();
      EXPECT_EQ(text_of(entry.path().string()).find(key), std::string::npos) << entry.path();
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace config_test
