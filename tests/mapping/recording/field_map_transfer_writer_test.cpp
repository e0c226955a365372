// A copy to the drive through the writer's own command event: the field
// the writer recorded lands byte for byte in its client/farm folder of the
// drive, one item a pump step, and the debug log tells the transfer ended.
#include <glib.h>

#include <string>
#include <vector>

#include "mapping/recording/field_map_transfer.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "mapping/recording/field_map_writer_fixture.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

using veltrin::event::FieldMapTransferCommandEvent;

// Records a field with the fixture's writer, then copies it to a folder standing for the drive by
// handing command events straight to the writer. The constructor installs jobs_ as the transfer
// driver and the destructor takes it out again while jobs_ still exists. The callbacks from
// links() note what the jobs report in popups_ and counter_clears_, which the test reads once the
// last command has returned.
class FieldMapTransferWriterTest : public FieldMapWriterFixture {
 protected:
  // links() runs before popups_ and counter_clears_ are constructed. It may only build lambdas
  // that hold this; none of those touching the two members may be called before the constructor
  // body.
  FieldMapTransferWriterTest() : jobs_(links()) {
    g_mkdir_with_parents("usb", 0777);
    install_field_map_transfer_driver(&jobs_);
  }
  ~FieldMapTransferWriterTest() override { install_field_map_transfer_driver(nullptr); }

  FieldMapTransferLinks links() {
    FieldMapTransferLinks links;
    links.popup = [this](const std::string& text) { popups_.push_back(text); };
    links.clear_unarchived_counter = [this] { ++counter_clears_; };
    links.field_of_folder = [](const std::string& folder, FieldTransferItem* item) {
      item->clientName = "Smith Farms, Inc.";
      item->farmName = "North 40";
      item->uniqueName = folder == kField ? "North40" : "";
      return true;
    };
    links.item_pause_us = 0;
    return links;
  }

  void command(int32_t code, const std::vector<FieldTransferItem>& items = {}) {
    auto event = std::make_shared<FieldMapTransferCommandEvent>(code, 42u, 2017);
    event->items() = items;
    writer_->processEvent(event);
  }

  FieldMapTransferJobs jobs_;
  std::vector<std::string> popups_;
  int counter_clears_ = 0;
};

TEST_F(FieldMapTransferWriterTest, ARecordedFieldIsCopiedToTheDriveThroughTheCommandEvent) {
  ScopedOption transfer_log(opt::d_field_map_transfer, 1);
  start();
  send(located(1));
  send(located(2));
  stop();
  const std::string recorded = data_file(0);
  ASSERT_TRUE(g_file_test(recorded.c_str(), G_FILE_TEST_EXISTS));

  command(1);  // the list, as the screens ask for it first
  ASSERT_EQ(writer_->transferState(), TRANSFER_DONE);
  command(0);
  FieldTransferItem item;
  item.year = 2017;
  item.folder = kField;
  // Drops the lines logged so far, so the completion text searched for below can only come from
  // the copy.
  take_log_lines();
  command(2, {item});
  EXPECT_EQ(writer_->transferState(), TRANSFER_IDLE);
  EXPECT_EQ(popups_, std::vector<std::string>{"Field map data transfer complete."});
  EXPECT_EQ(counter_clears_, 1);
  // The comma and the space in "Smith Farms, Inc." each become an underscore and its last dot is
  // dropped; the command's 42 is padded to 00042.
  const std::string copied = "usb/Smith_Farms__Inc_North_40_00042/2017/North40/field_map_2017_04_28_000.dat";
  EXPECT_EQ(read_file_text(copied), read_file_text(recorded));
  bool complete = false;
  for (const std::string& line : take_log_lines())
    complete |= line.find("FieldMap: Transfer complete") != std::string::npos;
  EXPECT_TRUE(complete);
}
