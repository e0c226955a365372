// Fendrix prescriptions: an activation files the shapefile of the delivered
// zip (and of a zip inside it) in the field's Fendrix folder under rx_name
// with the message beside it and assigns "S/<rx_name>"; each failure posts
// event 106 and leaves the field as it was; a deactivation removes only a
// Fendrix prescription.
#include "mapping/recording/fendrix_subscribers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "accessorysync.pb.h"
#include "accessorysync2.pb.h"
#include "companion/accessory_import_events.h"
#include "config/cff/store/cff_store.h"
#include "config/field_data/gps_position.h"
#include "mapping/recording/companion_delivery_fixture.h"
#include "support/named_log_capture.h"
#include "support/running_system_event_log.h"

namespace veltrin::subscriber {
namespace {

namespace fs = std::filesystem;
namespace ev = veltrin::accessorysync::event;
using companion_delivery_test::CompanionDeliveryTest;
using companion_delivery_test::kFieldUuid;
using companion_delivery_test::write_zip;

// Every activation uses this one id, and the tests look for it in the stored message, in the
// field's fendrix_rx_id and at the start of the event details.
constexpr char kRxId[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::string field_folder() { return "./data/" + std::string(kFieldUuid); }
std::string fendrix_folder() { return field_folder() + "/fendrix_maps"; }

// Returns a copy made under the store's lock, so the expectations read it after the lock is
// released. Client, farm and field 0 must exist.
veltrin::protobuf::FieldConfig selected_field() {
  std::lock_guard<std::mutex> lock(cff_store().lock);
  return cff_store().config.client(0).farm(0).field(0);
}

class FendrixSubscribersTest : public CompanionDeliveryTest {
 protected:
  // A known position makes the event details predictable. It is set through a free function and
  // would outlive the fixture, so the destructor resets it.
  FendrixSubscribersTest() { set_gps_monitor_last_position({41.87812345678, -93.60123456789}); }
  ~FendrixSubscribersTest() override { set_gps_monitor_last_position({}); }

  // Calls the subscriber directly, so all effects are in place when it returns. An empty rx_name
  // leaves the message field unset instead of storing an empty string.
  void activate(const std::string& path, const std::string& rx_name) {
    ev::AccessoryFendrixsActivateEvent event;
    event.message().set_file_path(path);
    event.message().set_rx_id(kRxId);
    if (!rx_name.empty()) event.message().set_rx_name(rx_name);
    event.message().set_crop_name("Corn");
    activator_.processActivate(&event);
  }

  // Members are built in this order: the event log runs before the subscriber exists and is torn
  // down after it.
  RunningSystemEventLog system_log_;
  FendrixActivateSubscriber activator_;
  NamedLogCapture log_{"com.veltrin.orv.FendrixActivateSubscriber", 1};
};

TEST_F(FendrixSubscribersTest, AZipInsideTheZipIsUnpackedTooAndItsShapefileIsFiledUnderTheName) {
  // The upper-case extension and the "parts" folder are deliberate: filing must keep the
  // extension's case and drop the folder and the old stem.
  write_zip("temp/inner.zip", {{"parts/plan.SHP", "shp"}, {"parts/plan.dbf", "dbf"}, {"parts/plan.shx", "shx"}});
  write_zip("temp/rx.zip", {{"inner.zip", read_file_text("temp/inner.zip")}, {"notes.txt", "n"}});
  // With the loose copy gone, the shapefile can come only from the zip inside rx.zip, and the
  // later check for an empty temp folder is meaningful.
  fs::remove("temp/inner.zip");
  activate("./temp/rx.zip", "Corn 2027");

  // The three parts of the shapefile plus the message as .mpb; neither notes.txt nor inner.zip may
  // end up here.
  EXPECT_EQ(folder_tree(fendrix_folder()),
            (std::vector<std::string>{"Corn 2027.SHP", "Corn 2027.dbf", "Corn 2027.mpb", "Corn 2027.shx"}));
  EXPECT_EQ(read_file_text(fendrix_folder() + "/Corn 2027.SHP"), "shp");
  veltrin::accessorysync2::protobuf::ASFendrix stored;
  ASSERT_TRUE(stored.ParseFromString(read_file_text(fendrix_folder() + "/Corn 2027.mpb")));
  EXPECT_EQ(stored.rx_id(), kRxId);
  EXPECT_EQ(stored.crop_name(), "Corn");
  EXPECT_EQ(selected_field().prescription_name(), "S/Corn 2027");
  EXPECT_EQ(selected_field().fendrix_rx_id(), kRxId);
  // Success consumes the delivery: neither rx.zip nor anything unpacked from it stays behind.
  EXPECT_TRUE(folder_tree("temp").empty());
  EXPECT_TRUE(log_.take().empty());
  EXPECT_TRUE(RunningSystemEventLog::events().empty());
}

TEST_F(FendrixSubscribersTest, EachFailurePostsEvent106AndLeavesTheFieldAsItWas) {
  const std::string work_text = "No prescription files found in ./temp/";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // of the delivered zip; none: a damaged one
    const char* path;
    const char* rx_name;
    const char* record;  // the fatal record's start
    // True where the zip must still be there after the failure: one that cannot be unpacked and
    // one outside the inbox.
    bool delivery_kept;
  } kCases[] = {
      {"no shapefile", {{"plan.xml", "<x/>"}}, "./temp/rx.zip", "Rx", "No prescription files found in ", false},
      {"no name", {{"plan.shp", "s"}}, "./temp/rx.zip", "", "No prescription name was specified", false},
      {"a folder in the name", {{"plan.shp", "s"}}, "./temp/rx.zip", "../../../x", "Refused prescription name ", false},
      {"a hidden name", {{"plan.shp", "s"}}, "./temp/rx.zip", ".Rx", "Refused prescription name ", false},
      {"a backslash", {{"plan.shp", "s"}}, "./temp/rx.zip", "a\\b", "Refused prescription name ", false},
      {"a damaged zip", {}, "./temp/rx.zip", "Rx", "Failed to extract zip file: ./temp/rx.zip", true},
      {"outside the inbox",
       {{"plan.shp", "s"}},
       "./data/rx.zip",
       "Rx",
       "Refused zip file outside the download folder: ./data/rx.zip",
       true},
  };
  // The last case writes its zip to ./data, which has to exist by then.
  fs::create_directory("data");
  for (const auto& failure : kCases) {
    SCOPED_TRACE(failure.what);
    // An empty list stands for the damaged archive: plain text under a zip's name.
    if (failure.files.empty()) {
      write_file_text(failure.path, "damaged");
    } else {
      write_zip(failure.path, failure.files);
    }
    activate(failure.path, failure.rx_name);
    // Exactly one record per case also relies on take() clearing what earlier cases logged.
    const std::vector<std::string> records = log_.take();
    ASSERT_EQ(records.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(records[0].rfind(failure.record, 0), 0u) << records[0];
    const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
    ASSERT_FALSE(events.empty());
    // Only the newest event is compared, so events from earlier cases do not matter.
    EXPECT_EQ(events.back().event_code, 106);
    // The position is rounded to seven decimals: 41.87812345678 becomes 41.8781235. A refused name
    // is reported as delivered, and a missing one leaves two semicolons in a row.
    EXPECT_EQ(events.back().details,
              std::string(kRxId) + ";" + failure.rx_name + ";" + kFieldUuid + ";41.8781235;-93.6012346");
    EXPECT_EQ(fs::exists(failure.path), failure.delivery_kept);
    EXPECT_TRUE(folder_tree("temp").empty() || failure.delivery_kept);
    // Clears a kept delivery before the next case; removing a file that is already gone is no
    // error.
    fs::remove(failure.path);
    EXPECT_EQ(selected_field().prescription_name(), "");
    EXPECT_FALSE(fs::exists(fendrix_folder() + "/x.shp"));
  }
  // Where "../../../x" would lead: three levels up from ./data/<uuid>/fendrix_maps is the working
  // folder.
  EXPECT_FALSE(fs::exists("x.shp"));
}

TEST_F(FendrixSubscribersTest, DeactivationRemovesOnlyAFendrixPrescription) {
  FendrixDeactivateSubscriber deactivator;
  // The prefix decides: "S/" marks a Fendrix prescription and is cleared, while "M/" has to
  // survive unchanged.
  const struct {
    const char* reference;
    const char* after;
  } kCases[] = {{"S/Corn 2027", ""}, {"M/plan.shp", "M/plan.shp"}};
  for (const auto& reference_case : kCases) {
    SCOPED_TRACE(reference_case.reference);
    {
      // The inner block frees the lock before the checks: selected_field() takes the same mutex,
      // which one thread cannot lock twice.
      std::lock_guard<std::mutex> lock(cff_store().lock);
      cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_prescription_name(
          reference_case.reference);
    }
    // The event is left empty, so the outcome depends on the field's stored reference alone.
    ev::AccessoryFendrixsDeactivateEvent event;
    deactivator.processDeactivate(&event);
    EXPECT_EQ(selected_field().prescription_name(), reference_case.after);
  }
}

}  // namespace
}  // namespace veltrin::subscriber
