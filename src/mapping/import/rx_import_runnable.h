// RxImportRunnable: brings prescriptions (VTLML ".xml"), shapefile members
// and Terravo packages from a USB drive or a delivered folder into
// "./mapping", makes boundary shapefiles named "<unique name>_B<digits>.shp"
// that field's boundary, and ties each prescription to the client, farm and
// field it names, asking the operator before it creates a field. A
// shapefile that does not read whole, its attribute table included when it
// brings one, is not imported, and named.
//
// run() works on the caller's thread. Popups are answered on the GTK
// thread, whose callbacks only hand the pressed button over through a GLib
// asynchronous queue; run() waits there and goes on itself, so the GTK
// thread never waits for the import nor touches its state.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "mapping/import/import_folder_scan.h"
#include "util/threading/runner.h"

typedef struct _GAsyncQueue GAsyncQueue;

namespace Mapping {

inline constexpr char kRxImportUsbRoot[] = "./usb";
inline constexpr char kRxImportFolder[] = "./mapping";

// A copied prescription waiting to be tied to its field.
struct RxImportEntry {
  std::string reference;                                 // "M/<file name>"
  std::string attribute;                                 // the file's only attribute, else empty
  veltrin::protobuf::ClientFarmFieldSingleConfig names;  // client, farm and field names only
};

class RxImportRunnable : public threading::Runnable {
 public:
  // Null root: the USB drive, mounted by run() unless the option x86 is
  // set. report false: no summary popup when everything succeeded.
  RxImportRunnable(const char* root, bool report);
  ~RxImportRunnable() override;
  RxImportRunnable(const RxImportRunnable&) = delete;
  RxImportRunnable& operator=(const RxImportRunnable&) = delete;

  // The whole import; returns once every question has been answered.
  void run() override;

 private:
  // What one folder scan changed of the active field's maps.
  struct FolderChanges {
    bool prescription = false;
    bool boundary = false;
    std::map<std::string, std::string> boundaries;  // field uuid -> boundary reference
  };

  void import_all();
  void unpack_packages(const std::vector<std::string>& packages, const std::string& work_folder);
  // False when the folder cannot be opened or a copy or boundary failed.
  bool scan_folder(const std::string& folder, std::vector<std::string>* folders, std::vector<std::string>* packages);
  bool copy_in(const std::string& folder, const veltrin::mapping::ImportFile& file);
  // The names without extension of the folder's shapefiles that do not
  // read whole, or whose attribute table beside them does not, which are
  // named among the refused and not copied.
  std::set<std::string> refuse_unreadable_shapefiles(const std::string& folder,
                                                     const std::vector<veltrin::mapping::ImportFile>& files);
  void note_shape(const std::string& name, FolderChanges* changes);
  void note_prescription(const std::string& name, FolderChanges* changes);

  // Association of the pending entries with their fields.
  void associate_all();
  // False when the entry is done (tied, refused or dropped); true when a
  // field was created for it and it is looked up again.
  bool associate_front();
  bool tie_to_field(const RxImportEntry& entry, const veltrin::protobuf::ClientFarmFieldSingleConfig& field);
  bool ask_to_create(const RxImportEntry& entry);
  bool create_field_for(const RxImportEntry& entry);
  // Posts the popup and waits for the button pressed on the GTK thread.
  int ask(const std::string& markup, bool yes_all_no);
  void show_summary() const;

  std::string root_;
  bool mount_needed_;
  bool report_;
  bool yes_to_all_ = false;
  bool all_ok_ = true;
  int prescriptions_imported_ = 0;
  int shapefiles_imported_ = 0;
  std::vector<std::string> refused_shapefiles_;  // names, in the order found
  std::deque<RxImportEntry> pending_;
  std::shared_ptr<GAsyncQueue> answers_;
  // The active field's references the scan compares copies with.
  std::string active_prescription_;
  std::string active_boundary_;
};

}  // namespace Mapping
