// Checking a member of a tar image against the MD5 digest of a check line.
#include "dataproc/software_update/update_image_check.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

#include "dataproc/software_update/update_image_signer.h"
#include "support/clean_options_test.h"
#include "support/temp_dir.h"

namespace {

constexpr char kCheckedMember[] = "rootfs.bin";
// The length is given because the bytes hold a null, at which a plain literal would end. The text
// has 18 characters and three bytes follow it, which makes 21.
const std::string kCheckedMemberBytes = std::string("update image bytes\0\x01\xff", 21);

}  // namespace

class UpdateImageCheckTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    image_ = dir_.file("image.img");
    write_tar_image(image_, kCheckedMember, kCheckedMemberBytes);
  }

  TempDir dir_;
  std::string image_;
};

TEST(UpdateCheckLine, TwoFieldsTheFirstAnMd5Digest) {
  struct Case {
    std::string line;
    std::string member;
  };
  const std::string md5 = "0123456789ABCDEF0123456789abcdef";
  // Blanks and tabs around and between the fields do not count, and a member name may be exactly
  // as long as the limit.
  const Case taken[] = {
      {md5 + "  rootfs.bin", "rootfs.bin"},
      {" \t" + md5 + "\trootfs.bin  ", "rootfs.bin"},
      {md5 + "  " + std::string(kCheckLineFieldLimit, 'm'), std::string(kCheckLineFieldLimit, 'm')},
  };
  for (const Case& c : taken) {
    SCOPED_TRACE(c.line);
    UpdateCheckLine check;
    ASSERT_TRUE(parse_update_check_line(c.line, &check));
    // The digest is stored in lower case, whatever the line had.
    EXPECT_EQ(check.md5, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(check.member, c.member);
  }
  // One character over the limit, one field, three fields, 31 digits, 33 digits, a character that
  // is not hexadecimal, and nothing at all.
  const std::string refused[] = {
      md5 + "  " + std::string(kCheckLineFieldLimit + 1, 'm'),
      md5,
      md5 + "  a b",
      md5.substr(1) + "  rootfs.bin",
      md5 + "0  rootfs.bin",
      "g" + md5.substr(1) + "  rootfs.bin",
      "",
  };
  for (const std::string& line : refused) {
    SCOPED_TRACE(line);
    UpdateCheckLine check;
    EXPECT_FALSE(parse_update_check_line(line, &check));
  }
}

TEST_F(UpdateImageCheckTest, TheMembersDigestMustEqualTheLines) {
  EXPECT_TRUE(verify_update_image(image_, check_line_for(kCheckedMember, kCheckedMemberBytes)));
  std::string upper = check_line_for(kCheckedMember, kCheckedMemberBytes);
  // The first 32 characters are the digest. The member name behind them keeps its case, as it has
  // to match the name in the archive.
  for (std::size_t i = 0; i < 32; ++i) upper[i] = g_ascii_toupper(upper[i]);
  EXPECT_TRUE(verify_update_image(image_, upper));

  EXPECT_FALSE(verify_update_image(image_, check_line_for(kCheckedMember, kCheckedMemberBytes + "x")));
  EXPECT_FALSE(verify_update_image(image_, check_line_for("other.bin", kCheckedMemberBytes)));
  EXPECT_FALSE(verify_update_image(dir_.file("missing.img"), check_line_for(kCheckedMember, kCheckedMemberBytes)));
  EXPECT_FALSE(verify_update_image(image_, "not a check line"));
}

TEST_F(UpdateImageCheckTest, NoArgumentReachesTarAsAnOptionOrAShell) {
  const std::string marker = dir_.file("ran");
  const std::string script = dir_.file("mark.sh");
  write_file_text(script, "#!/bin/sh\ntouch " + marker + "\n");
  // Executable, so that it would really run and leave the marker if tar took a member name as an
  // option.
  ASSERT_EQ(g_chmod(script.c_str(), 0755), 0);
  // The names begin like options of tar or hold shell syntax. ${IFS} takes the place of a space,
  // since a real one would split the line into three fields and have it refused before tar is
  // reached.
  const std::string members[] = {
      "--to-command=" + script,
      "--checkpoint=1",
      "--checkpoint-action=exec=" + script,
      "--use-compress-program=" + script,
      "$(touch${IFS}" + marker + ")",
      ";touch${IFS}" + marker,
  };
  for (const std::string& member : members) {
    SCOPED_TRACE(member);
    EXPECT_FALSE(verify_update_image(image_, check_line_for(member, "")));
  }
  // The checks above would fail for a missing member anyway; the absent marker is what shows that
  // nothing was run.
  EXPECT_FALSE(g_file_test(marker.c_str(), G_FILE_TEST_EXISTS));
}
