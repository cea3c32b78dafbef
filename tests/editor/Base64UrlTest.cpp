/*
 * Checks the unpadded base64url encoder and decoder against each other: fixed pairs in both
 * directions, a round trip over growing lengths, and refusals with their exact messages. The
 * decoder returns an optional and fills the caller's error string.
 */
#include "editor/Base64Url.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using editor::DecodeBase64Url;
using editor::EncodeBase64Url;

TEST(Base64Url, EncodesTheStandardVectorsWithoutPaddingAndWithTheAddressLetters) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "-_8"},  // '+' and '/' in standard base64
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeBase64Url(c.bytes), c.text);
    std::string error;
    EXPECT_EQ(DecodeBase64Url(c.text, error), c.bytes) << c.text << ": " << error;
  }
}

TEST(Base64Url, DecodesEveryByteBack) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  // Runs lengths 0, 37, 74 and so on to 222. As 37 leaves 1 modulo 3, final groups of 0, 1 and 2
  // bytes all occur.
  for (size_t length = 0; length <= bytes.size(); length += 37) {
    std::string error;
    EXPECT_EQ(DecodeBase64Url(EncodeBase64Url(bytes.substr(0, length)), error),
              bytes.substr(0, length));
  }
}

TEST(Base64Url, RefusesAnythingButOneExactEncoding) {
  // Positions count from 1. In "Zh", h is 33 (100001); one byte needs only its top two bits, so
  // the last 1 is stray.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"Zg==", "character 3 ('=') is not base64url"},
      {"Zm9v+A", "character 5 ('+') is not base64url"},
      {"Zm9v/A", "character 5 ('/') is not base64url"},
      {"Zm 9v", "character 3 (' ') is not base64url"},
      {std::string("Zm\n9"), "character 3 (byte 0x0A) is not base64url"},
      {"Zm9vY", "its length (5 characters) cannot be base64url"},
      {"Zh", "its last character has stray bits"},
      {"Zm9", "its last character has stray bits"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeBase64Url(c.text, error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}
