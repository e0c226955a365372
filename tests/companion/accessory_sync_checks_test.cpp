// Received uuids and names that could leave a folder are refused; a
// prescription's archive must lie in the download folder.
#include "companion/accessory_sync_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "accessorysync.pb.h"
#include "accessorysync2.pb.h"
#include "support/temp_dir.h"

namespace {

namespace as = veltrin::accessorysync::protobuf;
using veltrin::companion::accept_fendrix;
using veltrin::companion::is_acceptable;
using veltrin::companion::kMaxPrescriptionNameLength;

struct TextCase {
  std::string text;
  bool accepted;
};

// One table serves uuids and names alike. Empty text passes, so a message that leaves a field
// unset is not refused. Either kind of slash, a bare "..", a control character and 300 letters are
// each refused on their own.
const TextCase kTexts[] = {
    {"", true},
    {"5F2C8D1E-0A4B-4C6D-9E8F-001122334455", true},
    {"North 40", true},
    {"../../etc", false},
    {"a/b", false},
    {"a\\b", false},
    {"..", false},
    {"tab\tname", false},
    {std::string(300, 'u'), false},
};

// Goes through the three message types in turn: a field request for its uuid, an info for its user
// name, and a configuration for the names and uuids in its tree.
TEST(AccessorySyncChecksTest, EveryUuidAndNameOfAReceivedMessageIsChecked) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.text);
    as::ASFieldRequest request;
    request.mutable_field()->set_uuid(c.text);
    EXPECT_EQ(is_acceptable(request), c.accepted);

    as::ASInfo info;
    info.set_username(c.text);
    EXPECT_EQ(is_acceptable(info), c.accepted);

    // Each place of the tree in turn, the others plain.
    for (int place = 0; place < 7; ++place) {
      // At most one of the seven places holds the tested text. Places 0 to 4 are in the current
      // tree and 5 and 6 in the old client list, so a place the check skips shows up as a failure
      // with its number in the trace.
      SCOPED_TRACE(place);
      as::ASConfig config;
      auto* client = config.mutable_cff_config()->add_client();
      client->set_name(place == 0 ? c.text : "C");
      auto* farm = client->add_farm();
      farm->set_name(place == 1 ? c.text : "F");
      auto* field = farm->add_field();
      field->set_name(place == 2 ? c.text : "Field");
      field->set_uuid(place == 3 ? c.text : "U");
      field->set_unique_name(place == 4 ? c.text : "Field");
      auto* old_client = config.add_old_client_config();
      old_client->set_name(place == 5 ? c.text : "C");
      old_client->add_farm_config()->add_field_config()->set_uuid(place == 6 ? c.text : "U");
      EXPECT_EQ(is_acceptable(config), c.accepted);
    }
  }
}

TEST(AccessorySyncChecksTest, APrescriptionArchiveMustLieInTheDownloadFolder) {
  TempDir folder;
  // The relative paths below resolve in the temporary folder. It is declared first and so
  // destroyed last, after the working directory object.
  ScopedWorkingDir working(folder.path());
  mkdir("download", 0755);
  mkdir("download/sub", 0755);
  mkdir("other", 0755);
  for (const char* file : {"download/rx.zip", "download/sub/rx.zip", "other/rx.zip"}) write_file_text(file, "z");
  // A link's relative target is read from the link's own folder, so download/out.zip leads to
  // other/rx.zip. Its path looks right and only resolving it shows that the file lies elsewhere.
  ASSERT_EQ(symlink("../other/rx.zip", "download/out.zip"), 0);
  struct Case {
    std::string path;
    bool accepted;
  };
  // Different spellings of the same place are accepted, relative or absolute. The file must exist
  // and lie directly in the folder: one in a subfolder is refused, and so is the folder itself.
  const Case cases[] = {
      {"download/rx.zip", true},
      {"./download/rx.zip", true},
      {folder.path() + "/download/rx.zip", true},
      {"download/sub/rx.zip", false},
      {"other/rx.zip", false},
      {"download/../other/rx.zip", false},
      {"download/out.zip", false},
      {"download/missing.zip", false},
      {"download", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    veltrin::accessorysync2::protobuf::ASFendrix fendrix;
    fendrix.set_file_path(c.path);
    // A plain name, so that the path alone decides the result.
    fendrix.set_rx_name("Rx 1");
    EXPECT_EQ(accept_fendrix(fendrix, "download"), c.accepted);
  }
}

TEST(AccessorySyncChecksTest, ThePrescriptionNameBecomesAPlainFileName) {
  TempDir folder;
  ScopedWorkingDir working(folder.path());
  mkdir("download", 0755);
  write_file_text("download/rx.zip", "z");
  // The last letter takes two bytes in UTF-8, which makes the name one byte longer than the limit.
  // Cutting at the limit would leave half a letter, so the whole letter must go and the limit less
  // one remains.
  const std::string long_name = std::string(kMaxPrescriptionNameLength - 1, 'n') + "\xC3\xA9";
  struct Case {
    std::string rx_name;
    std::string name;  // empty: refused
  };
  // In "../../etc/passwd" each dot of a pair and each slash becomes an underscore: six before
  // "etc" and one after it. A single dot inside a name stays, as in "v1.2", but a run of dots or a
  // name that is just a dot is replaced.
  const Case cases[] = {
      {"Corn 2017", "Corn 2017"},
      {"../../etc/passwd", "______etc_passwd"},
      {"a\\b\nc", "a_b_c"},
      {"v1.2...3", "v1.2___3"},
      {".", "_"},
      {long_name, std::string(kMaxPrescriptionNameLength - 1, 'n')},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rx_name);
    veltrin::accessorysync2::protobuf::ASFendrix fendrix;
    fendrix.set_file_path("download/rx.zip");
    fendrix.set_rx_name(c.rx_name);
    // The call also rewrites the name inside the message, so it is read back only afterwards and
    // only when accepted. An empty name is refused, not replaced.
    EXPECT_EQ(accept_fendrix(fendrix, "download"), !c.name.empty());
    if (!c.name.empty()) {
      EXPECT_EQ(fendrix.rx_name(), c.name);
    }
  }
}

}  // namespace
