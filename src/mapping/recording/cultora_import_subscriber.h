// CultoraImportSubscriber: brings what the companion delivers as files into
// the system on the "vt-rxupdate" dispatcher: prescription updates (a
// Terravo package), shapefile zips, tar.gz prescription bundles, the three
// configuration zips and swath coverage archives; answers the companion's
// swath coverage export request with an ASFieldFile (0xFEA5700E) in every
// case; and resets the unarchived-data counter when a sync completes.
//
// A delivered file is taken only when it lies directly in the inbox folder
// (fieldmap/delivered_file.h); once handled it is deleted, whether the
// import succeeded or not. A missing, empty or refused file is left alone,
// and so is the file of every handler but the configuration import when no
// work folder could be made. Archives unpack into a fresh work folder
// under "./temp", removed with its contents when the handler ends.
#pragma once

#include <memory>
#include <string>

#include "event/initializer.h"
#include "event/subscriber.h"

namespace veltrin::accessorysync::event {
class AccessoryRxUpdateEvent;
class AccessoryShapeFileInstallEvent;
class AccessoryPrescriptionBundleInstallEvent;
class AccessorySystemConfigFileImportEvent;
class AccessoryPlantingConfigFileImportEvent;
class AccessoryCropConfigFileImportEvent;
class AccessorySwathCoverageFileImportEvent;
class AccessorySyncExportSwathCoverageMapRequestEvent;
class AccessorySyncCompleteEvent;
}  // namespace veltrin::accessorysync::event

namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::subscriber {

class CultoraImportSubscriber : public event::Subscriber,
                                public event::Initializer,
                                public std::enable_shared_from_this<CultoraImportSubscriber> {
 public:
  static constexpr char kDispatcherName[] = "vt-rxupdate";
  // Where the file transfers put the downloads that the events name.
  static constexpr char kInboxFolder[] = "./temp";
  static constexpr char kWorkBase[] = "./temp";

  // What the imports ask of the configuration manager, replaceable in tests.
  class Links {
   public:
    virtual ~Links() = default;
    // Loads the configuration text alone and waits; *message gets the
    // manager's text for the operator.
    virtual bool load_configuration_text(const std::string& path, std::string* message);
  };

  explicit CultoraImportSubscriber(Links& links = default_links());
  ~CultoraImportSubscriber() override;

  // Subscribes the nine handlers.
  void preInitialize() override;
  void initialize() override;

  void processRxUpdate(accessorysync::event::AccessoryRxUpdateEvent* event);
  void processShapeFileInstall(accessorysync::event::AccessoryShapeFileInstallEvent* event);
  void processPrescriptionBundleInstall(accessorysync::event::AccessoryPrescriptionBundleInstallEvent* event);
  void processSystemConfigImport(accessorysync::event::AccessorySystemConfigFileImportEvent* event);
  void processPlantingConfigImport(accessorysync::event::AccessoryPlantingConfigFileImportEvent* event);
  void processCropConfigImport(accessorysync::event::AccessoryCropConfigFileImportEvent* event);
  void processSwathCoverageImport(accessorysync::event::AccessorySwathCoverageFileImportEvent* event);
  void processSwathCoverageExport(accessorysync::event::AccessorySyncExportSwathCoverageMapRequestEvent* event);
  void processSyncComplete(accessorysync::event::AccessorySyncCompleteEvent* event);

  static Links& default_links();

 private:
  void processConfigEvent(const std::string& path);
  void importSwath(const std::string& path, const std::string& work_folder);
  static bool fieldExists(protobuf::FieldConfig& field, std::string& folder);

  Links& links_;
};

}  // namespace veltrin::subscriber
