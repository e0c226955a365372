// Tests of the Terravo Express screen modes, headless: VTLML files written
// in place of the old file only when whole, read fields given the screen's
// client and farm, prescription shapefiles updated in place or in a copy,
// and the popups of failed reads, read from the GUI inbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "event/event_bus.h"
#include "fieldmap/field_map_file_events.h"
#include "geo/prescription/shapefile_fixture.h"
#include "gui/terravo/shape_screen_mode.h"
#include "gui/terravo/vtlml_screen_mode.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"
#include "io/safe_xml_input.h"
#include "mapping/terravo/sample_field.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace {

using terravo::persistence::FieldReadResult;
using terravo::persistence::FieldWriteResult;

// Stands in for the field-map writer: deletes what it is asked to delete
// and keeps the paths announced as created.
class FieldMapFilesStandIn {
 public:
  FieldMapFilesStandIn() {
    auto& bus = veltrin::event::EventBus::instance();
    // Removal errors go into the error code, so a failed removal does not throw out of the
    // handler. The event is completed after the last removal, so its answer means that the paths
    // have been dealt with.
    bus.subscribe<veltrin::event::FieldMapFileDeleteEvent>(
        owner_, std::function<void(veltrin::event::FieldMapFileDeleteEvent*)>([](auto* event) {
          std::error_code error;
          for (const std::string& path : event->paths()) std::filesystem::remove(path, error);
          event->complete(nullptr);
        }),
        "terravo-modes-deleter");
    bus.subscribe<veltrin::event::FieldMapFileCreatedEvent>(
        owner_, std::function<void(veltrin::event::FieldMapFileCreatedEvent*)>([this](auto* event) {
          {
            // The list is shared between the handler and the waiting test, which need not run on
            // the same thread. The lock ends before the notice, so the woken test can take it at
            // once.
            std::lock_guard<std::mutex> lock(mutex_);
            created_.push_back(event->path());
          }
          noticed_.notify_all();
        }),
        "terravo-modes-created");
  }
  // The created handler captures this, so it must leave the bus before the mutex and the list are
  // destroyed; members go after this body has run.
  ~FieldMapFilesStandIn() { veltrin::event::EventBus::instance().unsubscribeAll(owner_.get()); }
  // A copy would share owner_, and its destruction would unsubscribe the original's handlers.
  FieldMapFilesStandIn(const FieldMapFilesStandIn&) = delete;
  FieldMapFilesStandIn& operator=(const FieldMapFilesStandIn&) = delete;

  // The announced paths, sorted, once count of them arrived.
  std::vector<std::string> created(std::size_t count) {
    // Waits without a time limit, so count must be a number sure to arrive. It is the total since
    // the object was made, as created_ is never emptied, and the returned list can be longer than
    // count. Sorting works on a copy and frees the tests from the order of arrival.
    std::unique_lock<std::mutex> lock(mutex_);
    noticed_.wait(lock, [&] { return created_.size() >= count; });
    std::vector<std::string> paths = created_;
    std::sort(paths.begin(), paths.end());
    return paths;
  }

 private:
  std::shared_ptr<int> owner_ = std::make_shared<int>();
  std::mutex mutex_;
  std::condition_variable noticed_;
  std::vector<std::string> created_;
};

// Taking the inbox also empties it, so a call returns what was posted since the previous take and
// a case does not see the popups of the one before.
std::vector<std::string> popup_texts() {
  std::vector<std::string> texts;
  for (const PostedPopup& posted : take_gui_inbox().popups) texts.push_back(posted.popup.message);
  return texts;
}

class TerravoScreenModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(register_safe_xml_input());
    take_gui_inbox();
  }
  void TearDown() override { take_gui_inbox(); }

  ::logging::NullLogger logger;
  TempDir dir;
  // Declared after dir and so destroyed first: the handlers are gone before the folder is.
  FieldMapFilesStandIn files;
  terravo::model::vtlml::Client client{7, "Screen client"};
  terravo::model::vtlml::Farm farm{8, "Screen farm"};
  // Neither 0 nor 1, the values the write test expects, so a value left untouched shows.
  int32_t written = -1;
};

TEST_F(TerravoScreenModesTest, AVtlmlWriteReplacesTheOldFileOnlyWithAWholeNewOne) {
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(sample_field::make(&logger));
  struct Case {
    const char* name;
    std::string output;
    bool old_file;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {"new file", dir.file("new.xml"), false, FieldWriteResult::kWritten},
      {"over an old file", dir.file("old.xml"), true, FieldWriteResult::kWritten},
      {"into a missing folder", dir.file("missing/field.xml"), false, FieldWriteResult::kNotWritten},
      {"over a folder", dir.file("folder.xml"), false, FieldWriteResult::kNotWritten},
      {"over an old file, the new one unwritable", dir.file("kept.xml"), true, FieldWriteResult::kNotWritten},
  };
  std::filesystem::create_directories(dir.file("folder.xml/inside"));
  // The new file's temporary name is taken by a folder.
  std::filesystem::create_directories(dir.file("kept.xml.tmp/inside"));
  // Running total, because created() counts from the start of the test: 1 after the first case, 2
  // after the second.
  std::size_t announced = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.old_file) write_file_text(c.output, "old prescription");
    written = -1;
    Gui::VTLMLScreenMode mode("", c.output, &client, &farm, &written, &logger);
    const std::unique_ptr<FieldWriteResult> result(mode.write(field.get()));
    EXPECT_EQ(result->get_status(), c.status);
    if (c.status == FieldWriteResult::kWritten) {
      EXPECT_FALSE(std::filesystem::exists(c.output + ".tmp"));
      EXPECT_EQ(written, 1);
      const std::string text = read_file_text(c.output);
      EXPECT_EQ(text.rfind("<?xml", 0), 0u);
      EXPECT_NE(text.find(Gui::VTLMLScreenMode::kVersion), std::string::npos);
      ++announced;
      // Waits for the announcement; an equal size also shows that no extra one has come in by now.
      EXPECT_EQ(files.created(announced).size(), announced);
    } else {
      EXPECT_EQ(written, 0);
      if (c.old_file) {
        EXPECT_EQ(read_file_text(c.output), "old prescription");
      }
    }
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("folder.xml/inside")));
  EXPECT_EQ(files.created(announced), (std::vector<std::string>{dir.file("new.xml"), dir.file("old.xml")}));
}

TEST_F(TerravoScreenModesTest, AVtlmlReadGivesTheFieldTheScreensClientAndFarmOrShowsWhyNot) {
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(sample_field::make(&logger));
  Gui::VTLMLScreenMode writer("", dir.file("field.xml"), &client, &farm, &written, &logger);
  ASSERT_EQ(std::unique_ptr<FieldWriteResult>(writer.write(field.get()))->get_status(), FieldWriteResult::kWritten);
  write_file_text(dir.file("broken.xml"), "<VTLML><Field>");
  struct Case {
    const char* name;
    bool read;
  };
  for (const Case& c : {Case{"field.xml", true}, Case{"missing.xml", false}, Case{"broken.xml", false}}) {
    SCOPED_TRACE(c.name);
    Gui::VTLMLScreenMode mode(dir.file(c.name), "", &client, &farm, &written, &logger);
    const std::unique_ptr<FieldReadResult> result(mode.read());
    EXPECT_EQ(result->is_success(), c.read);
    // The cast is applied to failed reads too, so read() must return this kind of result in those
    // cases as well. The result does not free its field, which the next line takes over.
    const auto* vtlml = static_cast<const terravo::persistence::vtlml::VTLMLReadResult*>(result.get());
    const std::unique_ptr<terravo::model::vtlml::VTLMLField> read_field(vtlml->get_field());
    if (c.read) {
      ASSERT_NE(read_field, nullptr);
      EXPECT_EQ(read_field->get_client()->get_name(), "Screen client");
      EXPECT_EQ(read_field->get_client()->get_id(), 7);
      EXPECT_EQ(read_field->get_farm()->get_name(), "Screen farm");
      // The field needs a client of its own: it is destroyed at the end of the case, while the
      // fixture's client serves the next one.
      EXPECT_NE(read_field->get_client(), &client);
      EXPECT_TRUE(popup_texts().empty());
    } else {
      EXPECT_EQ(popup_texts(), std::vector<std::string>{"Unable to read Terravo prescription."});
    }
  }
}

std::vector<shapefile_fixture::Shape> plan_squares(int count) {
  std::vector<shapefile_fixture::Shape> shapes;
  for (int i = 0; i < count; ++i) {
    // Twenty squares to a row, 0.002 degrees apart in both directions with a size of 0.001. Square
    // 25 is at 41.002, -92.99.
    shapes.push_back(
        {shapefile_fixture::square_ring(41.0 + 0.002 * (i / 20), -93.0 + 0.002 * (i % 20), 0.001, true)});
  }
  return shapes;
}

TEST_F(TerravoScreenModesTest, AShapefileReadShowsTheMessageOfItsStatus) {
  // The four points share one longitude, so the ring closes but encloses no area.
  const shapefile_fixture::Ring flat{{41.0, -93.0}, {42.0, -93.0}, {43.0, -93.0}, {41.0, -93.0}};
  struct Case {
    const char* name;
    std::vector<shapefile_fixture::Shape> shapes;
    std::vector<shapefile_fixture::Field> fields;
    std::vector<std::vector<std::string>> rows;
    bool success;
    std::vector<std::string> popups;
  };
  // The hole case lists the inner ring before its outer one. The case without attributes still has
  // a column, of kind 'L', which does not count as one. The last case has 201 shapes and as many
  // rows, so that nothing but their number is at fault.
  const std::vector<Case> cases = {
      {"good", plan_squares(2), {{"RATE", 'C'}}, {{"30"}, {"31"}}, true, {}},
      {"holes ignored",
       {{shapefile_fixture::square_ring(41.0002, -92.9998, 0.0004, false), plan_squares(1)[0][0]}},
       {{"RATE", 'C'}},
       {{"30"}},
       true,
       {"One or more invalid interior boundaries (holes) were ignored."}},
      {"no shapes", {}, {{"RATE", 'C'}}, {}, false, {"No shapes present in the shape file."}},
      {"no attribute", plan_squares(1), {{"DONE", 'L'}}, {{"T"}}, false, {"No attributes present in the shape file."}},
      {"invalid shape",
       {plan_squares(1)[0], {flat}},
       {{"RATE", 'C'}},
       {{"30"}, {"31"}},
       false,
       {"An invalid shape was found in the shape file."}},
      {"too many shapes",
       plan_squares(201),
       {{"RATE", 'C'}},
       std::vector<std::vector<std::string>>(201, {"30"}),
       false,
       {"The shape file contains too many shapes."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = dir.file(std::string("plan ") + c.name);
    shapefile_fixture::write_shapes(base, c.shapes);
    shapefile_fixture::write_records(base, c.fields, c.rows);
    Gui::ShapeScreenMode mode(base + ".shp", base + ".shp", &logger);
    const std::unique_ptr<FieldReadResult> result(mode.read());
    EXPECT_EQ(result->is_success(), c.success);
    // The result leaves its field to the caller; where a failed read gives null, delete accepts
    // it.
    delete static_cast<const terravo::persistence::shape::ShapeReadResult*>(result.get())->get_field();
    EXPECT_EQ(popup_texts(), c.popups);
  }
  Gui::ShapeScreenMode missing(dir.file("missing.shp"), dir.file("missing.shp"), &logger);
  EXPECT_FALSE(std::unique_ptr<FieldReadResult>(missing.read())->is_success());
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"An error was encountered opening the shape file."});
}

// The RATE cells of the shapefile at path, as read back.
std::vector<double> plan_rates(const std::string& path) {
  ::logging::NullLogger logger;
  const std::unique_ptr<terravo::persistence::shape::ShapeReadResult> result(
      terravo::persistence::shape::TerravoShapeFileReader(path, &logger).read());
  const std::unique_ptr<terravo::model::TerravoField> field(result->get_field());
  std::vector<double> rates;
  // An empty list matches no expected rates, so a failed read fails the comparison in the caller.
  if (field == nullptr) return rates;
  for (const auto* value : field->get_rx()->get_attribute("RATE")->get_values()) rates.push_back(value->get_value());
  return rates;
}

TEST_F(TerravoScreenModesTest, AShapefileWriteUpdatesTheOutputsTableAndCopiesTheInputFirstWhenTheyDiffer) {
  struct Case {
    const char* name;
    std::string output;
    std::vector<std::string> announced;
  };
  const std::string input = dir.file("plan.shp");
  // copy.dbf stands twice: once as one of the three files copied and once when its table is
  // updated. In place, the table alone is announced.
  const std::vector<Case> cases = {
      {"in place", input, {dir.file("plan.dbf")}},
      {"into a copy",
       dir.file("copy.shp"),
       {dir.file("copy.dbf"), dir.file("copy.dbf"), dir.file("copy.shp"), dir.file("copy.shx")}},
  };
  std::size_t announced = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the case in place changes the plan's own table.
    shapefile_fixture::write_shapes(dir.file("plan"), plan_squares(2));
    shapefile_fixture::write_records(dir.file("plan"), {{"RATE", 'C'}, {"SOIL_TYPE", 'C'}}, {{"30", "A"}, {"31", "B"}});
    const std::string input_table = read_file_text(dir.file("plan.dbf"));
    Gui::ShapeScreenMode mode(input, c.output, &logger);
    const std::unique_ptr<FieldReadResult> read(mode.read());
    const std::unique_ptr<terravo::model::TerravoField> field(
        static_cast<const terravo::persistence::shape::ShapeReadResult*>(read.get())->get_field());
    ASSERT_NE(field, nullptr);
    // Cells of "30" and "31" are read as 30000 and 31000. Changing the second alone lets the first
    // show that other cells keep their value: 30000, 34000.
    field->get_rx()->get_attribute("RATE")->get_values()[1]->set_value(34000);
    const std::unique_ptr<FieldWriteResult> result(mode.write(field.get()));
    EXPECT_EQ(result->get_status(), FieldWriteResult::kWritten);
    EXPECT_EQ(plan_rates(c.output), (std::vector<double>{30000, 34000}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("plan.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("copy.tmp")));
    if (c.output != input) {
      EXPECT_EQ(read_file_text(dir.file("plan.dbf")), input_table);
    }
    // The stand-in keeps every announcement of the test; take this case's.
    const std::vector<std::string> all = files.created(announced + c.announced.size());
    // In the second case the wait is for 1 + 4 = 5 paths, plan.dbf among them; keeping the names
    // that start with "copy." leaves the four of this case.
    std::vector<std::string> mine;
    for (const std::string& path : all) {
      const std::string name = std::filesystem::path(path).filename().string();
      if (name.rfind(c.output == input ? "plan." : "copy.", 0) == 0) mine.push_back(path);
    }
    EXPECT_EQ(mine, c.announced);
    announced += c.announced.size();
  }
  // Covers both cases, as nothing takes the inbox between them.
  EXPECT_TRUE(popup_texts().empty());
}

}  // namespace
