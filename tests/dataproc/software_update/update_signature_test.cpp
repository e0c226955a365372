// The signature file beside an update image: its parser on damaged input and
// the Ed25519 check under the configured key.
#include "dataproc/software_update/update_signature.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "dataproc/software_update/update_image_signer.h"
#include "support/temp_dir.h"

namespace {

// 128 digits stand for 64 signature bytes. No key made them, so they serve the parsing tests and
// are not put to a verification.
const std::string kSignatureDigits(128, 'a');
// Has the shape check_line_for gives: 32 digits, two spaces, a member name. No image stands behind
// it, as these tests sign made-up digests.
const std::string kSignedCheckLine = "0123456789abcdef0123456789abcdef  rootfs.bin";

// Stands in for an image's hash: two different fill bytes give two different digests without any
// file.
Sha512Digest digest_of(uint8_t fill) {
  Sha512Digest digest{};
  digest.fill(fill);
  return digest;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT; after a refused text the
// caller goes on with whatever the record holds.
UpdateSignature parsed(const std::string& text) {
  UpdateSignature signature;
  EXPECT_TRUE(parse_update_signature(text, &signature)) << text;
  return signature;
}

}  // namespace

TEST(UpdateSignatureFile, TwoLinesOfDigitsAndCheckLineAreTaken) {
  struct Case {
    std::string text;
    std::string check_line;
  };
  // The accepted variations: a missing last line end, CR LF line ends that must not show up in the
  // check line, upper-case digits, and a check line of exactly the limit. The refusal test below
  // takes the same line one character longer.
  const Case cases[] = {
      {kSignatureDigits + "\n" + kSignedCheckLine + "\n", kSignedCheckLine},
      {kSignatureDigits + "\n" + kSignedCheckLine, kSignedCheckLine},  // no end after the last line
      {kSignatureDigits + "\r\n" + kSignedCheckLine + "\r\n", kSignedCheckLine},
      {std::string(128, 'F') + "\n" + kSignedCheckLine + "\n", kSignedCheckLine},
      {kSignatureDigits + "\n" + std::string(kUpdateCheckLineLimit, 'x') + "\n",
       std::string(kUpdateCheckLineLimit, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsed(c.text).check_line, c.check_line);
  }
  // The 126 zeros fill bytes 0 to 62, so "fe" lands in byte 63, the last. Expecting 0xFE and not
  // 0xEF also pins the first digit of a pair as the high half.
  EXPECT_EQ(parsed(std::string(126, '0') + "fe\n" + kSignedCheckLine).signature[63], 0xFE);
}

TEST(UpdateSignatureFile, DamagedFilesAreRefusedAndLeaveTheRecord) {
  // The explicit length 5 keeps the zero byte inside "ab\0cd"; built from the bare literal, the
  // string would end after "ab". In the last entry the 129 characters of the first line come on
  // top of a full file limit, so the text as a whole is too long.
  const std::string cases[] = {
      "",
      "\n",
      kSignatureDigits,         // no check line
      kSignatureDigits + "\n",  // empty check line
      kSignatureDigits + "\n\n",
      std::string(127, 'a') + "\n" + kSignedCheckLine,   // short signature
      std::string(129, 'a') + "\n" + kSignedCheckLine,   // long signature
      std::string(127, 'a') + "g\n" + kSignedCheckLine,  // not hexadecimal
      " " + kSignatureDigits + "\n" + kSignedCheckLine,
      kSignatureDigits + " \n" + kSignedCheckLine,
      kSignatureDigits + "\n" + kSignedCheckLine + "\nmore\n",  // a third line
      kSignatureDigits + "\n" + kSignedCheckLine + "\n\n",
      kSignatureDigits + "\n" + std::string(kUpdateCheckLineLimit + 1, 'x'),  // long check line
      kSignatureDigits + "\n" + kSignedCheckLine + "\t",                      // a control character
      kSignatureDigits + "\n" + std::string("ab\0cd", 5),
      kSignatureDigits + "\n" + std::string(kUpdateSignatureFileLimit, 'x'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    UpdateSignature signature;
    // A marker that has to survive the refusal: a parser that filled in the check line before it
    // had finished checking the text would overwrite it.
    signature.check_line = "kept";
    EXPECT_FALSE(parse_update_signature(text, &signature));
    EXPECT_EQ(signature.check_line, "kept");
  }
}

TEST(UpdateSignatureFile, AFileIsReadWithinItsLimit) {
  TempDir dir;
  UpdateSignature signature;
  // A file that does not exist is reported by the return value, just as a damaged one is.
  EXPECT_FALSE(read_update_signature(dir.file("missing.sig"), &signature));
  write_file_text(dir.file("good.sig"), kSignatureDigits + "\n" + kSignedCheckLine + "\n");
  EXPECT_TRUE(read_update_signature(dir.file("good.sig"), &signature));
  EXPECT_EQ(signature.check_line, kSignedCheckLine);
  // A valid start followed by more than the limit allows.
  write_file_text(dir.file("long.sig"), kSignatureDigits + "\n" + kSignedCheckLine + "\n" + std::string(4096, '\n'));
  // The valid part is 128 + 1 + 44 + 1 = 174 bytes, and the 4096 newlines bring the file to 4270.
  // The record still holds the good file's values, so the return value alone tells the outcome.
  EXPECT_FALSE(read_update_signature(dir.file("long.sig"), &signature));
}

TEST(UpdateSignatureCheck, OnlyTheKeysOwnSignatureOfDigestAndCheckLinePasses) {
  // Two independent key pairs. The check after signing is the passing one; each refusal below
  // departs from it in one respect: key, digest, check line, signature bytes or signer.
  const UpdateImageSigner maker;
  const UpdateImageSigner other;
  const Sha512Digest digest = digest_of(0x5A);
  const UpdateSignature signed_image = parsed(maker.signature_hex(digest, kSignedCheckLine) + "\n" + kSignedCheckLine);
  EXPECT_TRUE(update_signature_valid(maker.public_key_hex(), digest, signed_image));

  EXPECT_FALSE(update_signature_valid(other.public_key_hex(), digest, signed_image));
  EXPECT_FALSE(update_signature_valid(maker.public_key_hex(), digest_of(0x5B), signed_image));
  UpdateSignature changed_line = signed_image;
  // Still a well-formed check line, set directly in the copy. The refusal therefore comes from the
  // signature covering the line, not from the parser.
  changed_line.check_line = "ffffffffffffffffffffffffffffffff  rootfs.bin";
  EXPECT_FALSE(update_signature_valid(maker.public_key_hex(), digest, changed_line));
  UpdateSignature flipped = signed_image;
  // Byte 10 lies in the first half of the signature, the r value; a single changed bit there must
  // be enough.
  flipped.signature[10] ^= 0x01;
  EXPECT_FALSE(update_signature_valid(maker.public_key_hex(), digest, flipped));
  // A genuine signature of the same message, but by the other key. It mirrors the earlier case in
  // which the maker's signature met the other's public key.
  const UpdateSignature by_other = parsed(other.signature_hex(digest, kSignedCheckLine) + "\n" + kSignedCheckLine);
  EXPECT_FALSE(update_signature_valid(maker.public_key_hex(), digest, by_other));
}

TEST(UpdateSignatureCheck, AMissingOrMalformedKeyRefusesEverySignature) {
  const UpdateImageSigner maker;
  const Sha512Digest digest = digest_of(1);
  const UpdateSignature signature = parsed(maker.signature_hex(digest, kSignedCheckLine) + "\n" + kSignedCheckLine);
  const std::string key = maker.public_key_hex();
  // In order: no key, 62 digits, 66 digits, and the right 64 with two that are not hexadecimal.
  // The signature was made with the unaltered key, so it is the key text that has to cause the
  // refusal.
  const std::string keys[] = {
      "",
      key.substr(2),
      key + "00",
      "zz" + key.substr(2),
  };
  for (const std::string& bad : keys) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(update_signature_valid(bad, digest, signature));
  }
}

// Keys that abort libgcrypt 1.10 when it verifies with them, and keys that
// are no point of the curve: each is refused and the process goes on.
TEST(UpdateSignatureCheck, AKeyTheLibraryCannotComputeWithIsRefused) {
  const UpdateImageSigner maker;
  const Sha512Digest digest = digest_of(2);
  const UpdateSignature signature = parsed(maker.signature_hex(digest, kSignedCheckLine) + "\n" + kSignedCheckLine);
  // A key is y in little-endian order with the sign of x in the top bit of the last byte. The
  // prime p = 2^255 - 19 has the low byte ed, so ec...7f is p - 1, that is -1, and ee...7f is p +
  // 1, a second spelling of 1. A last byte of 80 is the sign bit alone.
  const struct {
    const char* what;
    const char* key;
  } cases[] = {
      {"(0, -1)", "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
      {"the neutral point (0, 1)", "0100000000000000000000000000000000000000000000000000000000000000"},
      {"y = 0", "0000000000000000000000000000000000000000000000000000000000000000"},
      {"y = 2", "0200000000000000000000000000000000000000000000000000000000000000"},
      {"x = 2", "3126711e11ef574692935381d2cd2bbab5dd113c4010f91fd7c4dd7b12bf431a"},
      {"x = 6", "aa9239e819ad147f9f634c535d82d85717a872ef0ae6c71c72571510cc4ba362"},
      {"x = 0 with the sign of x set", "0100000000000000000000000000000000000000000000000000000000000080"},
      {"y = p + 1, not reduced", "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"},
      {"y = 2^256 - 1", "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"},
      {"off the curve", "000000000000000000000000000000000000000000000000000000000000001f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(update_signature_valid(c.key, digest, signature));
  }
  // A good key must still verify after the refusals, so they have left the library usable and the
  // signature was valid all along.
  EXPECT_TRUE(update_signature_valid(maker.public_key_hex(), digest, signature));
}

// About one key in 256 ends in 0x00 (the high byte of y): such a key is as
// good as any.
TEST(UpdateSignatureCheck, AKeyWhoseLastByteIsZeroVerifiesItsOwnSignature) {
  // The predicate makes the constructor redraw until the last byte is zero, about 256 pairs on
  // average.
  const UpdateImageSigner maker([](std::span<const uint8_t> key) { return key.back() == 0; });
  // Digits 62 and 63 spell byte 31. Without that zero the rest would prove nothing, hence ASSERT.
  ASSERT_EQ(maker.public_key_hex().substr(62), "00");
  const Sha512Digest digest = digest_of(3);
  const UpdateSignature signature = parsed(maker.signature_hex(digest, kSignedCheckLine) + "\n" + kSignedCheckLine);
  EXPECT_TRUE(update_signature_valid(maker.public_key_hex(), digest, signature));
  // The refusal of another digest shows that such a key is really computed with and not just waved
  // through.
  EXPECT_FALSE(update_signature_valid(maker.public_key_hex(), digest_of(4), signature));
}
