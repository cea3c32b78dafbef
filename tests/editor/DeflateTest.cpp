#include "editor/Deflate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "DeflateFixtures.h"

using editor::Deflate;
using editor::Inflate;

namespace {

constexpr size_t kNoLimit = size_t(64) << 20;

std::string RandomBytes(size_t count, uint32_t seed, int alphabet = 256) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, alphabet - 1);
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += char(byte(random));
  return bytes;
}

// Letters as often as the Fibonacci numbers, shuffled: their best code is deeper than the
// 15 bits a code may take.
std::string SkewedLetters() {
  std::string letters;
  uint32_t previous = 1;
  uint32_t count = 1;
  for (char letter = 'A'; letter < 'A' + 28; ++letter) {
    letters.append(count, letter);
    count = std::exchange(previous, previous + count);
  }
  std::shuffle(letters.begin(), letters.end(), std::mt19937(5));
  return letters;
}

// Inputs that reach every kind of code: none, literals only, overlapping copies, the
// longest match, distances up to the window and beyond it.
std::vector<std::pair<std::string, std::string>> Samples() {
  const std::string block = RandomBytes(40000, 7, 16);
  return {
      {"empty", ""},
      {"one byte", "x"},
      {"every byte", RandomBytes(5000, 1)},
      {"a long run", std::string(100000, 'a')},
      {"a short period",
       [] {
         std::string text;
         for (int i = 0; i < 3000; ++i) text += "abc";
         return text;
       }()},
      {"a level", R"({"name":"Mini","bases":[{"name":"A","position":[0,0]}]})"},
      {"repeats past the window", block + block},
      {"few letters", RandomBytes(100000, 3, 4)},
      {"skewed letters", SkewedLetters()},
  };
}

}  // namespace

TEST(Deflate, RoundTripsAndIsStandardRawDeflate) {
  for (const auto& [name, data] : Samples()) {
    const std::string stream = Deflate(data);
    std::string error;
    EXPECT_EQ(Inflate(stream, data.size(), error), data) << name << ": " << error;
    EXPECT_EQ(ZlibInflate(stream), data) << name;
  }
}

TEST(Deflate, CompressesRepeatedText) {
  EXPECT_LT(Deflate(std::string(100000, 'a')).size(), 1000u);
  const std::string level = R"({"name":"B1","position":[1,2],"Ntropas":300},)";
  std::string levels;
  for (int i = 0; i < 40; ++i) levels += level;
  EXPECT_LT(Deflate(levels).size(), levels.size() / 10);
}

TEST(Inflate, OpensWhatZlibWritesAtEveryLevelAndStrategy) {
  for (const auto& [name, data] : Samples()) {
    for (int level : {0, 1, 6, 9}) {
      for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) {
        std::string error;
        EXPECT_EQ(Inflate(ZlibDeflate(data, level, strategy), kNoLimit, error), data)
            << name << " at level " << level << ", strategy " << strategy << ": " << error;
      }
    }
  }
}

TEST(Inflate, RefusesDamagedStreamsWithTheirReason) {
  const std::string text = "Conquista, Conquista, Conquista!";
  const std::string stream = Deflate(text);
  const struct {
    std::string name;
    std::string stream;
    std::string error;
  } cases[] = {
      {"nothing", "", "its data ends early"},
      {"cut short", stream.substr(0, stream.size() - 2), "its data ends early"},
      {"bytes after the end", stream + '\0', "1 bytes follow its end"},
      {"block type 3", Bits({{1, 1}, {3, 2}}), "it has a block of unknown type 3"},
      {"stored length check", Bits({{1, 1}, {0, 2}, {0, 5}, {1, 16}, {1, 16}}) + "x",
       "a stored block's length fails its check"},
      {"stored block cut short", Bits({{1, 1}, {0, 2}, {0, 5}, {4, 16}, {0xFFFB, 16}}) + "ab",
       "its data ends early"},
      // Fixed codes: a copy of length 3 from distance 1 before anything was written.
      {"back before the start", Bits({{1, 1}, {1, 2}, {0b1000000, 7}, {0, 5}}),
       "it refers back before its start"},
      // Fixed codes: literal-length symbol 286, which has no length.
      {"unknown length", Bits({{1, 1}, {1, 2}, {0b01100011, 8}}),
       "it holds an unknown length code"},
      // Fixed codes: literal 'a', then a copy from distance code 30.
      {"unknown distance", Bits({{1, 1}, {1, 2}, {0b10001001, 8}, {0b1000000, 7}, {0b01111, 5}}),
       "it holds an unknown distance code"},
      // Dynamic: four code-length codes, all of length 1.
      {"over-subscribed table",
       Bits({{1, 1}, {2, 2}, {0, 5}, {0, 5}, {0, 4}, {1, 3}, {1, 3}, {1, 3}, {1, 3}}),
       "a block's code table is damaged"},
      // Dynamic: 287 literal-length codes.
      {"table too long", Bits({{1, 1}, {2, 2}, {30, 5}, {0, 5}, {0, 4}}),
       "a block's code table is too long"},
      // Dynamic: code-length code 16 (repeat the previous) comes first.
      {"repeat before the first",
       Bits({{1, 1}, {2, 2}, {0, 5}, {0, 5}, {0, 4}, {1, 3}, {0, 3}, {0, 3}, {1, 3}, {1, 1}}),
       "a block's code table repeats before its first length"},
      // Dynamic: lengths only for literals 0 and 1 (code-length codes 1 and 18), none
      // for the end-of-block code.
      {"no end code",
       Bits({{1, 1}, {2, 2}, {0, 5}, {0, 5}, {14, 4}, {0, 3}, {0, 3},   {1, 3}, {0, 3},  {0, 3},
             {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3},  {0, 3}, {0, 3},   {0, 3}, {0, 3},  {0, 3},
             {0, 3}, {0, 3}, {1, 3}, {0, 1}, {0, 1},  {1, 1}, {127, 7}, {1, 1}, {107, 7}}),
       "a block has no end code"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Inflate(c.stream, kNoLimit, error), std::nullopt) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(Inflate, StopsABombAtItsLimit) {
  const std::string bomb = ZlibDeflate(std::string(size_t(32) << 20, ' '), 9, Z_DEFAULT_STRATEGY);
  ASSERT_LT(bomb.size(), 64u << 10);
  std::string error;
  EXPECT_EQ(Inflate(bomb, 256 << 10, error), std::nullopt);
  EXPECT_EQ(error, "it unpacks to more than 262144 bytes");
  // Exactly at the limit is fine.
  const std::string text(1000, 'z');
  EXPECT_EQ(Inflate(Deflate(text), text.size(), error), text);
  EXPECT_EQ(Inflate(Deflate(text), text.size() - 1, error), std::nullopt);
}
