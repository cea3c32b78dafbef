#pragma once

// Raw DEFLATE (RFC 1951, no zlib or gzip wrapper), our own so that the desktop and the page
// share one tested code path: the page's emscripten has no zlib without a download. The
// output of Deflate opens in any inflater and Inflate opens any raw DEFLATE stream.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// `data` compressed as one block, back-references found through hash chains, with the
// block's own Huffman codes or the fixed ones, whichever is shorter. Never fails.
std::string Deflate(std::string_view data);

// The bytes `stream` unpacks to. Refuses, with nullopt and a short reason in `error` (e.g.
// "its data ends early"), a stream that is damaged, has bytes after its last block, or
// would unpack to more than `maxSize` bytes (checked as it goes: a bomb never fills memory).
std::optional<std::string> Inflate(std::string_view stream, size_t maxSize, std::string& error);

}  // namespace editor
