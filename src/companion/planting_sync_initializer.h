// PlantingSyncInitializer: the companion services of the running program,
// made in the start-up passes: the file transfer service with its lists,
// the gateway, with the program's gateway links, and the accessory sync
// service with the gateway as its delegate. All end with it, in the
// reverse order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace veltrin::subscriber {
class CompanionAppGateway;
}
namespace veltrin::accessorysync {
class AccessorySyncService;
}
namespace veltrin::filetransfer {
class FileTransferService;
}

namespace veltrin::companion {

class PlantingSyncInitializer {
 public:
  static constexpr char kSystemDescriptionPath[] = "./config/du-system.txt";

  PlantingSyncInitializer();
  ~PlantingSyncInitializer();
  PlantingSyncInitializer(const PlantingSyncInitializer&) = delete;
  PlantingSyncInitializer& operator=(const PlantingSyncInitializer&) = delete;

  void preInitialize() {}
  // Makes the services, fills the transfer lists and starts them.
  void initialize();
  void postInitialize() {}

  // The folders whose files the companion may pull, and those the service
  // is given: its root, its temporary folder and its lists, in order; the
  // screenshots are paths beginning "./". Writes the system description.
  static std::vector<std::string> monitored_folders();
  static void configure(filetransfer::FileTransferService& service, const std::vector<std::string>& screenshots);

 private:
  std::shared_ptr<filetransfer::FileTransferService> transfers_;
  std::shared_ptr<subscriber::CompanionAppGateway> gateway_;
  std::shared_ptr<accessorysync::AccessorySyncService> service_;
};

}  // namespace veltrin::companion
