#pragma once

// zlib, the reference DEFLATE, to show ours speaks the standard format; and a writer of
// hand-made streams.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

// Raw DEFLATE (no zlib header) of `data` by zlib.
inline std::string ZlibDeflate(const std::string& data, int level, int strategy) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
  std::string out(deflateBound(&stream, uLong(data.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// What zlib unpacks a raw DEFLATE stream to; "<zlib error>" when it refuses it.
inline std::string ZlibInflate(const std::string& compressed) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = uInt(compressed.size());
  std::string out;
  char buffer[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : "<zlib error>";
}

// Fields packed least significant bit first, as DEFLATE's headers are; a Huffman code is
// given with its bits already reversed.
inline std::string Bits(std::initializer_list<std::pair<uint32_t, int>> fields) {
  std::string bytes;
  uint32_t pending = 0;
  int count = 0;
  for (const auto& [value, bits] : fields) {
    for (int i = 0; i < bits; ++i) {
      pending |= ((value >> i) & 1) << count;
      if (++count == 8) {
        bytes += char(pending);
        pending = 0;
        count = 0;
      }
    }
  }
  if (count > 0) bytes += char(pending);
  return bytes;
}
