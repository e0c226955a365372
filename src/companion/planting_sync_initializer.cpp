#include "companion/planting_sync_initializer.h"

#include <cstdio>
#include <utility>

#include "companion/accessory_sync_service.h"
#include "companion/companion_app_gateway.h"
#include "companion/companion_gateway_links.h"
#include "companion/file_transfer_service.h"
#include "companion/monitored_folders.h"
#include "options/options.h"

namespace veltrin::companion {
namespace {

constexpr const char* kSystemFiles[] = {
    "/config/planter_config.dat",
    "/config/cff_config.dat",
    "/config/config.txt",
    "/system_log.txt",
    "/data/Orvane_LintrelTests.csv",
    "/data/Orvane_SwathClutchCal.csv",
    "/data/Orvane_kRotor_Voltage_Current_No_Load_Test.csv",
    "/data/Orvane_kRotor_Voltage_Current_Full_Load_Test.csv",
    "/data/Orvane_Kalvorn_Voltage_Current_Tests.csv",
    "/data/Orvane_Kalvorn_Applied_Force_Tests.csv",
    "/data/Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv",
    "/data/Orvane_System_Voltage_Current_Test.csv",
    "/data/Orvane_Gyro_Acceleration_Test.csv",
    "/data/Orvane_Vellox_Voltage_Current_Test.csv",
    "/data/srm_devices.txt",
};
constexpr const char* kSupportFiles[] = {
    "/config/planter_config.dat",        "/config/cff_config.dat", "/config/config.txt", "/log/orv.log",
    "/log/Orvane_DetailedSystemLog.txt", "/system_log.txt",
};
constexpr const char* kResumePatterns[] = {R"((.*)field_map_(.*)\.dat)", R"((.*)field_map_(.*)\.dat.lz)"};

}  // namespace

PlantingSyncInitializer::PlantingSyncInitializer() = default;

PlantingSyncInitializer::~PlantingSyncInitializer() {
  service_.reset();
  gateway_.reset();
  transfers_.reset();
}

std::vector<std::string> PlantingSyncInitializer::monitored_folders() {
  return {"./config", "./data", "./log", "./mapping"};
}

void PlantingSyncInitializer::configure(filetransfer::FileTransferService& service,
                                        const std::vector<std::string>& screenshots) {
  service.setRootFolder(".");
  service.setTempFolder("./temp");
  service.addChecksumExclusion(".log");
  for (const char* file : kSystemFiles) service.addSystemFile(file);
  for (const char* file : kSupportFiles) service.addSupportFile(file);
  for (const char* pattern : kResumePatterns) service.addResumePattern(pattern);
  for (const std::string& screenshot : screenshots) {
    service.addSupportFile(screenshot.substr(1));
    service.addSystemFile(screenshot.substr(1));
  }
  service.addSystemFile("/log/orv_mfi.log");
  service.addSupportFile("/log/orv_mfi.log");
  // This build embeds no description of the display's system.
  if (std::FILE* description = std::fopen(kSystemDescriptionPath, "w")) std::fclose(description);
  service.addSystemFile("/config/du-system.txt");
  service.addSupportFile("/config/du-system.txt");
}

void PlantingSyncInitializer::initialize() {
  if (gateway_) return;
  transfers_ = std::make_shared<filetransfer::FileTransferService>(MonitoredFolders(monitored_folders()));
  subscriber::GatewaySetup setup;
  setup.port = opt::companion_port;
  gateway_ = subscriber::CompanionAppGateway::create(companion_gateway_links(), std::move(setup));
  service_ = std::make_shared<accessorysync::AccessorySyncService>(gateway_);
  configure(*transfers_, companion_gateway_links().screenshot_tour_paths());
  service_->start();
  transfers_->registerCallbacks();
}

}  // namespace veltrin::companion
