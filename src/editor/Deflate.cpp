/*
 * Packs bytes into a raw DEFLATE stream and unpacks such streams again. Writing goes through
 * Tokens once, which turns the data into literals and back-references; FixedBlock and DynamicBlock
 * then encode those same tokens, and Deflate keeps the shorter result. Reading goes through
 * Inflater, which takes bits from BitReader, rebuilds each block's codes with BuildCode and
 * appends to one output string that also serves as the window for copies. Both directions share
 * the tables and limits at the top, so a change there has to suit the writer and the reader alike.
 */
#include "editor/Deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace editor {

namespace {

// The length and distance codes of RFC 1951 section 3.2.5: each code's first value and the
// extra bits that follow it.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
// Parallel to kLengthBase. Length 20 falls under index 12 (base 19, 2 extra bits) and is sent as
// symbol 269 with extra value 1. Index 28 covers 258 alone, so it needs no extra bits.
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// Parallel to kDistanceBase: distance 100 falls under index 13 (base 97, 5 extra bits, so 97 to
// 128) with extra value 3.
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block gives the lengths of its code-length code.
constexpr std::array<uint8_t, 19> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
// Literals are symbols 0 to 255 and length codes start at 257, so this one symbol separates the
// two in the shared alphabet.
constexpr int kEndOfBlock = 256;
constexpr int kMaxCodeLength = 15;
// The farthest distance the tables can express: base 24577 plus 13 extra bits of ones, 8191, is
// 32768.
constexpr size_t kWindow = 32768;
// The shortest and longest copies kLengthBase can express; MatchFinder must stay within both or
// PutTokens would have no code for a token.
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;

// The largest index whose base is at most `value`.
template <size_t N>
size_t CodeFor(const std::array<uint16_t, N>& bases, size_t value) {
  size_t code = 0;
  while (code + 1 < N && bases[code + 1] <= value) ++code;
  return code;
}

// ---- writing ------------------------------------------------------------------------------

class BitWriter {
 public:
  // Fields other than Huffman codes go least significant bit first.
  void Put(uint32_t bits, int count) {
    // `bits` must have nothing set above `count`, or it would spill into the next field. Fewer
    // than 8 bits stay pending between calls, so the 64-bit buffer has ample room. Put(1, 1)
    // followed by Put(2, 2) leaves binary 101 pending.
    pending_ |= uint64_t(bits) << pendingCount_;
    pendingCount_ += count;
    while (pendingCount_ >= 8) {
      bytes_ += char(pending_ & 0xFF);
      pending_ >>= 8;
      pendingCount_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void PutCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Put sends the lowest bit first, so the code is mirrored beforehand: 110 of length 3 becomes
    // 011 and leaves as 1, 1, 0.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Put(reversed, length);
  }
  std::string Finish() {
    // The last partial byte is padded with zero bits. The string is moved out, so this is the
    // final call on a writer.
    if (pendingCount_ > 0) bytes_ += char(pending_ & 0xFF);
    pending_ = 0;
    pendingCount_ = 0;
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  uint64_t pending_ = 0;
  int pendingCount_ = 0;
};

// Earlier positions by the hash of their first three bytes, newest first.
class MatchFinder {
 public:
  // Holds only a view, so the data must outlive the finder. Positions are stored as int32_t, with
  // -1 marking the end of a chain.
  explicit MatchFinder(std::string_view data)
      : data_(data), head_(size_t(1) << kHashBits, -1), previous_(data.size(), -1) {}

  void Insert(size_t at) {
    // The last two positions have no full three bytes to hash and are left out of the chains.
    if (at + kMinMatch > data_.size()) return;
    const uint32_t hash = Hash(at);
    // The old head has to be saved here before it is replaced, as this link is what keeps the
    // older positions reachable.
    previous_[at] = head_[hash];
    head_[hash] = int32_t(at);
  }

  // The longest earlier match at `at` as {length, distance}; length 0 when none of at
  // least kMinMatch bytes.
  std::pair<size_t, size_t> Longest(size_t at) const {
    // Call this before Insert(at): once inserted, the position would find itself at distance 0,
    // which no distance code can express.
    size_t bestLength = 0;
    size_t bestDistance = 0;
    if (at + kMinMatch > data_.size()) return {0, 0};
    const size_t limit = std::min(kMaxMatch, data_.size() - at);
    int chain = 0;
    // Chains run from newest to oldest, so distances only grow and the first candidate beyond the
    // window ends the search. kMaxChain bounds the work on repetitive data, at the price of
    // sometimes missing a longer match.
    for (int32_t candidate = head_[Hash(at)];
         candidate >= 0 && at - size_t(candidate) <= kWindow && chain < kMaxChain;
         candidate = previous_[size_t(candidate)], ++chain) {
      // The comparison may run past `at` into the bytes being matched: in "aaaa" at position 1,
      // candidate 0 gives length 3 at distance 1. The reader copies byte by byte to allow for
      // this.
      size_t length = 0;
      while (length < limit && data_[size_t(candidate) + length] == data_[at + length]) ++length;
      // Strictly longer, so among equal lengths the nearest candidate stays, and a smaller
      // distance never needs more extra bits.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = at - size_t(candidate);
        if (length == limit) break;
      }
    }
    // Different byte triples can share a hash, so the best candidate may agree on fewer than three
    // bytes.
    if (bestLength < kMinMatch) return {0, 0};
    return {bestLength, bestDistance};
  }

 private:
  static constexpr int kHashBits = 15;
  static constexpr int kMaxChain = 256;

  uint32_t Hash(size_t at) const {
    // Each byte goes through uint8_t first; a negative char would otherwise sign-extend over the
    // other bytes.
    const uint32_t key = uint32_t(uint8_t(data_[at])) | uint32_t(uint8_t(data_[at + 1])) << 8 |
                         uint32_t(uint8_t(data_[at + 2])) << 16;
    // The product wraps at 32 bits and its top 15 bits are kept, which always gives an index
    // within the 32768 entries of head_.
    return (key * 2654435761u) >> (32 - kHashBits);
  }

  std::string_view data_;
  std::vector<int32_t> head_;
  std::vector<int32_t> previous_;
};

// A literal (length 0) or a copy of `length` bytes from `distance` back.
struct Token {
  // Lengths reach 258 and distances 32768, so both fit in 16 bits.
  uint16_t length = 0;
  uint16_t distance = 0;
  uint8_t literal = 0;
};

// Greedy: the longest match at each position is taken at once, without trying whether starting a
// byte later would do better. "abcabcabc" becomes the literals a, b, c and one copy of length 6
// from distance 3.
std::vector<Token> Tokens(std::string_view data) {
  std::vector<Token> tokens;
  MatchFinder matches(data);
  for (size_t at = 0; at < data.size();) {
    const auto [length, distance] = matches.Longest(at);
    if (length == 0) {
      tokens.push_back({.literal = uint8_t(data[at])});
      matches.Insert(at++);
      continue;
    }
    tokens.push_back({.length = uint16_t(length), .distance = uint16_t(distance)});
    // Positions inside the copy are inserted too, so that later matches can start in the middle of
    // it.
    for (size_t end = at + length; at < end; ++at) matches.Insert(at);
  }
  return tokens;
}

// A canonical Huffman code for writing: each symbol's length and code (RFC 1951 3.2.2).
struct WriteCode {
  // Must stay declared before `codes`: members are initialised in declaration order, and the size
  // of `codes` is read from this vector.
  std::vector<uint8_t> lengths;
  std::vector<uint16_t> codes;

  explicit WriteCode(std::vector<uint8_t> symbolLengths)
      : lengths(std::move(symbolLengths)), codes(lengths.size()) {
    std::array<uint16_t, kMaxCodeLength + 1> counts{};
    for (uint8_t length : lengths) ++counts[length];
    // Unused symbols have length 0 and must not count, or the first code of length 1 would not
    // start at 0.
    counts[0] = 0;
    // The next free code of each length. Lengths 2, 1, 3, 3 give starts 0, 2 and 6 for lengths 1
    // to 3, so the symbols get the codes 10, 0, 110 and 111.
    std::array<uint16_t, kMaxCodeLength + 1> next{};
    for (int length = 1; length <= kMaxCodeLength; ++length)
      next[length] = uint16_t((next[length - 1] + counts[length - 1]) << 1);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
      if (lengths[symbol] != 0) codes[symbol] = next[lengths[symbol]]++;
  }
  // A symbol of length 0 would write nothing at all, so a caller has to count each symbol it will
  // write before the lengths are made.
  void Put(BitWriter& out, size_t symbol) const { out.PutCode(codes[symbol], lengths[symbol]); }
};

// Lengths of a Huffman code for `frequencies`, none longer than `maxLength`. Every used
// symbol gets a code, and at least two symbols do, so that the code is complete.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> frequencies, int maxLength) {
  // `frequencies` is a working copy that is padded and flattened below; the caller's counts stay
  // as they were.
  size_t used = 0;
  for (uint32_t frequency : frequencies) used += frequency > 0 ? 1 : 0;
  // Pads with the lowest unused symbols. A block without copies gives distance codes 0 and 1 a
  // frequency of 1 each, so both get length 1. The alphabet must hold at least two symbols, or
  // this would run past its end.
  for (size_t symbol = 0; used < 2; ++symbol) {
    if (frequencies[symbol] == 0) {
      frequencies[symbol] = 1;
      ++used;
    }
  }
  for (;;) {
    // The tree's nodes: the symbols, then the joined pairs; a node's parent by its index.
    std::vector<uint64_t> weights(frequencies.begin(), frequencies.end());
    // 0 means no parent. Index 0 is a symbol and joined nodes come after all symbols, so it can
    // never be a real parent.
    std::vector<size_t> parents(frequencies.size(), 0);
    std::vector<size_t> open;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol)
      if (frequencies[symbol] > 0) open.push_back(symbol);
    // The standard heap keeps its greatest element on top, so ordering by "heavier" brings up the
    // lightest node. Ties go to the lower index, which makes the result the same on each run.
    const auto heavier = [&weights](size_t a, size_t b) {
      return weights[a] != weights[b] ? weights[a] > weights[b] : a > b;
    };
    std::make_heap(open.begin(), open.end(), heavier);
    while (open.size() > 1) {
      // pop_heap only moves the lightest node to the back; back and pop_back then take it out.
      // Done twice, this yields the two nodes to join.
      std::pop_heap(open.begin(), open.end(), heavier);
      const size_t first = open.back();
      open.pop_back();
      std::pop_heap(open.begin(), open.end(), heavier);
      const size_t second = open.back();
      open.pop_back();
      // The index the joined node is about to get, so it must be read before the push_back.
      const size_t joined = weights.size();
      weights.push_back(weights[first] + weights[second]);
      parents.push_back(0);
      parents[first] = parents[second] = joined;
      open.push_back(joined);
      std::push_heap(open.begin(), open.end(), heavier);
    }
    // Parents come after their children, so depths fill in from the root down.
    std::vector<int> depths(weights.size(), 0);
    // Starts just below the root, which is the last node and keeps depth 0. Unused symbols have no
    // parent and are passed over.
    for (size_t node = weights.size() - 1; node-- > 0;)
      if (parents[node] != 0) depths[node] = depths[parents[node]] + 1;
    std::vector<uint8_t> lengths(frequencies.size(), 0);
    bool fits = true;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
      if (frequencies[symbol] == 0) continue;
      fits = fits && depths[symbol] <= maxLength;
      lengths[symbol] = uint8_t(depths[symbol]);
    }
    // Halving with rounding up never drops a used symbol to 0, and repeated halving brings all
    // weights to 1. The tree is then balanced: at most 9 deep for 286 symbols and 5 for 19, within
    // the limits of 15 and 7 passed here, so the loop ends.
    if (fits) return lengths;
    // Too deep: flatten the frequencies and build again.
    for (uint32_t& frequency : frequencies)
      if (frequency > 0) frequency = (frequency + 1) / 2;
  }
}

// All 288 lengths are needed although PutTokens never writes 286 or 287: they take part in
// numbering the codes. Without those two 8-bit codes the 9-bit ones would start at 396 instead of
// 400.
WriteCode FixedLiteralCode() {
  std::vector<uint8_t> lengths(288);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
    lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
  return WriteCode(lengths);
}

// The order is fixed by what Inflater::Codes reads: length code, its extra bits, distance code,
// its extra bits. Length 20 from distance 100 is sent as symbol 269, 1 in 2 bits, distance code
// 13, then 3 in 5 bits.
void PutTokens(BitWriter& out, const std::vector<Token>& tokens, const WriteCode& literals,
               const WriteCode& distances) {
  for (const Token& token : tokens) {
    if (token.length == 0) {
      literals.Put(out, token.literal);
      continue;
    }
    const size_t lengthCode = CodeFor(kLengthBase, token.length);
    literals.Put(out, 257 + lengthCode);
    out.Put(uint32_t(token.length - kLengthBase[lengthCode]), kLengthExtra[lengthCode]);
    const size_t distanceCode = CodeFor(kDistanceBase, token.distance);
    distances.Put(out, distanceCode);
    out.Put(uint32_t(token.distance - kDistanceBase[distanceCode]), kDistanceExtra[distanceCode]);
  }
  // Without this symbol the reader would go on decoding the padding as data.
  literals.Put(out, kEndOfBlock);
}

std::string FixedBlock(const std::vector<Token>& tokens) {
  BitWriter out;
  out.Put(1, 1);  // the last block
  out.Put(1, 2);  // fixed codes
  // Thirty equal lengths of 5 make each distance code's bits simply its own number.
  PutTokens(out, tokens, FixedLiteralCode(), WriteCode(std::vector<uint8_t>(30, 5)));
  return out.Finish();
}

// One code-length symbol (0 to 18) and its extra bits.
struct LengthSymbol {
  uint8_t symbol;
  // The value of the extra bits, already reduced by the symbol's smallest count; DynamicBlock
  // chooses how many bits it takes.
  uint8_t extra;
};

// The code lengths run-length coded: 16 repeats the previous length 3 to 6 times, 17 and
// 18 give 3 to 10 and 11 to 138 zeros.
std::vector<LengthSymbol> RunLengths(const std::vector<uint8_t>& lengths) {
  std::vector<LengthSymbol> symbols;
  for (size_t at = 0; at < lengths.size();) {
    const uint8_t length = lengths[at];
    size_t run = 1;
    while (at + run < lengths.size() && lengths[at + run] == length) ++run;
    at += run;
    if (length == 0) {
      // 150 zeros become 18 with extra 127 (138 zeros) and 18 with extra 1 (12 zeros). At most 10
      // zeros are left for symbol 17 or for plain zeros.
      for (; run >= 11; run -= std::min<size_t>(run, 138))
        symbols.push_back({18, uint8_t(std::min<size_t>(run, 138) - 11)});
      if (run >= 3) {
        symbols.push_back({17, uint8_t(run - 3)});
        run = 0;
      }
    } else {
      // Symbol 16 repeats the length before it, so the length itself has to be written once first.
      // Eight 5s become a plain 5, a 16 with extra 3 (six more) and another plain 5.
      symbols.push_back({length, 0});
      --run;
      for (; run >= 3; run -= std::min<size_t>(run, 6))
        symbols.push_back({16, uint8_t(std::min<size_t>(run, 6) - 3)});
    }
    // Whatever is left is too short for a repeat symbol, so it is written out one by one.
    for (; run > 0; --run) symbols.push_back({length, 0});
  }
  return symbols;
}

std::string DynamicBlock(const std::vector<Token>& tokens) {
  std::vector<uint32_t> literalCounts(286, 0);
  std::vector<uint32_t> distanceCounts(30, 0);
  for (const Token& token : tokens) {
    if (token.length == 0) {
      ++literalCounts[token.literal];
    } else {
      ++literalCounts[257 + CodeFor(kLengthBase, token.length)];
      ++distanceCounts[CodeFor(kDistanceBase, token.distance)];
    }
  }
  // The end symbol is no token, so it is counted here; otherwise it might get no code and the
  // block could not be closed.
  ++literalCounts[kEndOfBlock];
  const WriteCode literals(CodeLengths(literalCounts, kMaxCodeLength));
  const WriteCode distances(CodeLengths(distanceCounts, kMaxCodeLength));
  // Trailing unused codes are not sent. The end symbol has a length, so the count stops at 257 or
  // above, as the 5-bit field below requires; the distance count likewise stays above 0.
  size_t literalCount = 286;
  while (literals.lengths[literalCount - 1] == 0) --literalCount;
  size_t distanceCount = 30;
  while (distances.lengths[distanceCount - 1] == 0) --distanceCount;

  std::vector<uint8_t> allLengths(literals.lengths.begin(),
                                  literals.lengths.begin() + ptrdiff_t(literalCount));
  // Both tables form one sequence, so a run may cross from the literal lengths into the distance
  // lengths. The reader splits them again by the two counts.
  allLengths.insert(allLengths.end(), distances.lengths.begin(),
                    distances.lengths.begin() + ptrdiff_t(distanceCount));
  const std::vector<LengthSymbol> runs = RunLengths(allLengths);
  std::vector<uint32_t> runCounts(19, 0);
  for (const LengthSymbol& run : runs) ++runCounts[run.symbol];
  // These lengths are themselves sent in 3-bit fields, so 7 is the largest that fits.
  constexpr int kMaxLengthCodeLength = 7;
  const WriteCode lengthCode(CodeLengths(runCounts, kMaxLengthCodeLength));
  size_t lengthCodeCount = kLengthCodeOrder.size();
  // The header stores this count minus 4, so it cannot go lower even when more of the tail is
  // unused.
  while (lengthCodeCount > 4 && lengthCode.lengths[kLengthCodeOrder[lengthCodeCount - 1]] == 0)
    --lengthCodeCount;

  BitWriter out;
  out.Put(1, 1);  // the last block
  out.Put(2, 2);  // codes of its own
  out.Put(uint32_t(literalCount - 257), 5);
  out.Put(uint32_t(distanceCount - 1), 5);
  out.Put(uint32_t(lengthCodeCount - 4), 4);
  for (size_t i = 0; i < lengthCodeCount; ++i) out.Put(lengthCode.lengths[kLengthCodeOrder[i]], 3);
  for (const LengthSymbol& run : runs) {
    lengthCode.Put(out, run.symbol);
    // The widths match the ranges in RunLengths: 2 bits for 3 to 6, 3 bits for 3 to 10, 7 bits for
    // 11 to 138.
    if (run.symbol == 16) out.Put(run.extra, 2);
    if (run.symbol == 17) out.Put(run.extra, 3);
    if (run.symbol == 18) out.Put(run.extra, 7);
  }
  PutTokens(out, tokens, literals, distances);
  return out.Finish();
}

// ---- reading ------------------------------------------------------------------------------

class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}

  // False when the data ends first.
  bool Bits(int count, uint32_t& value) {
    // At most 7 bits are left from earlier calls and the callers ask for up to 16, so the buffer
    // holds 23 bits at most. A count of 0 reads nothing and sets `value` to 0, which codes without
    // extra bits rely on.
    while (bufferCount_ < count) {
      if (next_ == data_.size()) return false;
      buffer_ |= uint32_t(uint8_t(data_[next_++])) << bufferCount_;
      bufferCount_ += 8;
    }
    value = buffer_ & ((uint32_t(1) << count) - 1);
    buffer_ >>= count;
    bufferCount_ -= count;
    return true;
  }
  // Drops the rest of the byte being read (fewer than 8 bits are ever buffered).
  void SkipToByte() {
    buffer_ = 0;
    bufferCount_ = 0;
  }
  // Whole bytes, after SkipToByte; false when fewer are left.
  bool Bytes(size_t count, std::string& out) {
    // Compared by subtraction, as next_ + count could wrap around; next_ never passes the end, so
    // this cannot.
    if (data_.size() - next_ < count) return false;
    out.append(data_.substr(next_, count));
    next_ += count;
    return true;
  }
  size_t BytesLeft() const { return data_.size() - next_; }

 private:
  std::string_view data_;
  size_t next_ = 0;
  uint32_t buffer_ = 0;
  int bufferCount_ = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct HuffmanCode {
  // Entry 0 collects the unused symbols; DecodeSymbol starts at length 1 and does not read it.
  std::array<uint16_t, kMaxCodeLength + 1> counts{};
  std::array<uint16_t, 288> symbols{};
};

// Both are negative, so they cannot be mistaken for a symbol.
constexpr int kDataEnded = -1;
constexpr int kNoSuchCode = -2;

// False when the lengths ask for more codes than there are (an over-subscribed set).
// Incomplete sets are kept: their unused codes are refused as they are met.
bool BuildCode(HuffmanCode& code, const uint8_t* lengths, size_t symbolCount) {
  code.counts.fill(0);
  for (size_t symbol = 0; symbol < symbolCount; ++symbol) ++code.counts[lengths[symbol]];
  // Codes still free at the current length; each further bit doubles them. Three codes of length 1
  // give 2 - 3 = -1 and are refused.
  int left = 1;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    left = left * 2 - code.counts[length];
    if (left < 0) return false;
  }
  // One entry longer than `counts`, because the loop below also writes the slot after the longest
  // length.
  std::array<uint16_t, kMaxCodeLength + 2> offsets{};
  for (int length = 1; length <= kMaxCodeLength; ++length)
    offsets[length + 1] = offsets[length] + code.counts[length];
  // Going through the symbols in ascending order puts them in canonical order within each length,
  // matching how WriteCode hands out codes.
  for (size_t symbol = 0; symbol < symbolCount; ++symbol)
    if (lengths[symbol] != 0) code.symbols[offsets[lengths[symbol]]++] = uint16_t(symbol);
  return true;
}

// The next symbol, or kDataEnded or kNoSuchCode.
int DecodeSymbol(BitReader& in, const HuffmanCode& code) {
  int value = 0;  // the bits read so far, first bit most significant
  int first = 0;  // the first code of the current length
  int index = 0;  // the index in `symbols` of that first code
  // Codes of one length are consecutive, so the distance from `first` tells whether the code ends
  // here. With lengths 2, 1, 3, 3 the bits 1, 1, 0 pass lengths 1 and 2, reach value 6 with first
  // 6 and index 2, and give symbol 2.
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    uint32_t bit = 0;
    if (!in.Bits(1, bit)) return kDataEnded;
    value |= int(bit);
    const int count = code.counts[length];
    if (value - first < count) return code.symbols[size_t(index + value - first)];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return kNoSuchCode;
}

// Unpacks one stream, once. A non-empty error_ is the stop signal shared by all steps: helpers
// return false through Fail, block readers simply return, and Run looks at error_ after each
// block.
class Inflater {
 public:
  Inflater(std::string_view stream, size_t maxSize) : in_(stream), maxSize_(maxSize) {}

  std::optional<std::string> Run(std::string& error) {
    bool last = false;
    while (!last) {
      uint32_t final = 0;
      uint32_t type = 0;
      if (!Need(in_.Bits(1, final)) || !Need(in_.Bits(2, type))) break;
      last = final == 1;
      if (type == 0) {
        Stored();
      } else if (type == 1) {
        Fixed();
      } else if (type == 2) {
        Dynamic();
      } else {
        Fail("it has a block of unknown type 3");
      }
      if (!error_.empty()) break;
    }
    if (error_.empty()) {
      // The spare bits of the last byte are padding and are dropped; whole bytes beyond it mean
      // the stream is not what it claims, so they are refused.
      in_.SkipToByte();
      if (in_.BytesLeft() > 0) Fail(std::to_string(in_.BytesLeft()) + " bytes follow its end");
    }
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return std::move(out_);
  }

 private:
  bool Fail(const std::string& reason) {
    // The first reason is kept, as later failures would only follow from it.
    if (error_.empty()) error_ = reason;
    return false;
  }
  bool Need(bool read) { return read || Fail("its data ends early"); }
  // Has to be asked before appending, so the output never grows past the limit.
  bool Room(size_t count) {
    return out_.size() + count <= maxSize_ ||
           Fail("it unpacks to more than " + std::to_string(maxSize_) + " bytes");
  }
  bool Symbol(const HuffmanCode& code, int& symbol) {
    symbol = DecodeSymbol(in_, code);
    if (symbol == kDataEnded) return Need(false);
    if (symbol == kNoSuchCode) return Fail("it holds a code its table does not have");
    return true;
  }

  void Stored() {
    in_.SkipToByte();
    uint32_t length = 0;
    uint32_t check = 0;
    if (!Need(in_.Bits(16, length)) || !Need(in_.Bits(16, check))) return;
    // The second field is the complement of the first: length 5 comes with 0xFFFA. The two 16-bit
    // reads empty the bit buffer, so Bytes continues exactly where they stopped.
    if (length != (~check & 0xFFFF)) {
      Fail("a stored block's length fails its check");
      return;
    }
    if (Room(length)) Need(in_.Bytes(length, out_));
  }

  void Fixed() {
    // 32 distance codes, so that the two unused ones are told apart from damage.
    std::array<uint8_t, 288 + 32> lengths{};
    for (size_t symbol = 0; symbol < 288; ++symbol)
      lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    for (size_t symbol = 288; symbol < lengths.size(); ++symbol) lengths[symbol] = 5;
    HuffmanCode literals;
    HuffmanCode distances;
    // The results can be ignored: both fixed sets use up their code space exactly, so BuildCode
    // cannot refuse them.
    BuildCode(literals, lengths.data(), 288);
    BuildCode(distances, lengths.data() + 288, 32);
    Codes(literals, distances);
  }

  void Dynamic() {
    uint32_t literalCount = 0;
    uint32_t distanceCount = 0;
    uint32_t lengthCodeCount = 0;
    if (!Need(in_.Bits(5, literalCount)) || !Need(in_.Bits(5, distanceCount)) ||
        !Need(in_.Bits(4, lengthCodeCount)))
      return;
    literalCount += 257;
    distanceCount += 1;
    lengthCodeCount += 4;
    // The 5-bit fields can ask for up to 288 and 32. Refusing more than 286 and 30 also keeps
    // `total` within the `lengths` array below.
    if (literalCount > 286 || distanceCount > 30) {
      Fail("a block's code table is too long");
      return;
    }
    // Lengths the block does not send stay 0, meaning unused.
    std::array<uint8_t, 19> lengthCodeLengths{};
    for (size_t i = 0; i < lengthCodeCount; ++i) {
      uint32_t length = 0;
      if (!Need(in_.Bits(3, length))) return;
      lengthCodeLengths[kLengthCodeOrder[i]] = uint8_t(length);
    }
    HuffmanCode lengthCode;
    if (!BuildCode(lengthCode, lengthCodeLengths.data(), lengthCodeLengths.size())) {
      Fail("a block's code table is damaged");
      return;
    }
    std::array<uint8_t, 286 + 30> lengths{};
    const size_t total = literalCount + distanceCount;
    for (size_t next = 0; next < total;) {
      int symbol = 0;
      if (!Symbol(lengthCode, symbol)) return;
      if (symbol < 16) {
        lengths[next++] = uint8_t(symbol);
        continue;
      }
      uint8_t repeated = 0;
      uint32_t times = 0;
      if (symbol == 16) {
        if (next == 0) {
          Fail("a block's code table repeats before its first length");
          return;
        }
        repeated = lengths[next - 1];
        if (!Need(in_.Bits(2, times))) return;
        times += 3;
      } else if (symbol == 17) {
        if (!Need(in_.Bits(3, times))) return;
        times += 3;
      } else {
        if (!Need(in_.Bits(7, times))) return;
        times += 11;
      }
      // Checked before the copy loop, which would otherwise write beyond the table. A repeat may
      // cross from literals into distances, but not past the distances.
      if (next + times > total) {
        Fail("a block's code table runs past its end");
        return;
      }
      for (uint32_t i = 0; i < times; ++i) lengths[next++] = repeated;
    }
    if (lengths[kEndOfBlock] == 0) {
      Fail("a block has no end code");
      return;
    }
    HuffmanCode literals;
    HuffmanCode distances;
    // The distance set may be incomplete or even empty, as in a block of literals only; a missing
    // code is reported only if a copy tries to use it.
    if (!BuildCode(literals, lengths.data(), literalCount) ||
        !BuildCode(distances, lengths.data() + literalCount, distanceCount)) {
      Fail("a block's code table is damaged");
      return;
    }
    Codes(literals, distances);
  }

  void Codes(const HuffmanCode& literals, const HuffmanCode& distances) {
    for (;;) {
      int symbol = 0;
      if (!Symbol(literals, symbol)) return;
      if (symbol == kEndOfBlock) return;
      if (symbol < kEndOfBlock) {
        if (!Room(1)) return;
        out_ += char(symbol);
        continue;
      }
      const size_t lengthCode = size_t(symbol - 257);
      // The fixed code can yield symbols 286 and 287, which have no entry in the length tables.
      if (lengthCode >= kLengthBase.size()) {
        Fail("it holds an unknown length code");
        return;
      }
      uint32_t extra = 0;
      if (!Need(in_.Bits(kLengthExtra[lengthCode], extra))) return;
      const size_t length = kLengthBase[lengthCode] + extra;
      int distanceCode = 0;
      if (!Symbol(distances, distanceCode)) return;
      if (size_t(distanceCode) >= kDistanceBase.size()) {
        Fail("it holds an unknown distance code");
        return;
      }
      // `extra` is reused here; for a code without extra bits, Bits sets it to 0, so nothing of
      // the length's value carries over.
      if (!Need(in_.Bits(kDistanceExtra[size_t(distanceCode)], extra))) return;
      const size_t distance = kDistanceBase[size_t(distanceCode)] + extra;
      // out_ holds the output of all blocks so far, so a copy may reach back into an earlier block
      // but not before the first byte.
      if (distance > out_.size()) {
        Fail("it refers back before its start");
        return;
      }
      // The whole copy must fit before any of it is written. The source index below moves along as
      // out_ grows: "ab" with distance 2 and length 5 becomes "abababa".
      if (!Room(length)) return;
      // Byte by byte: a copy may overlap what it writes.
      for (size_t i = 0; i < length; ++i) out_ += out_[out_.size() - distance];
    }
  }

  BitReader in_;
  size_t maxSize_;
  std::string out_;
  std::string error_;
};

}  // namespace

std::string Deflate(std::string_view data) {
  const std::vector<Token> tokens = Tokens(data);
  std::string fixed = FixedBlock(tokens);
  std::string dynamic = DynamicBlock(tokens);
  // A tie goes to the fixed block. Empty input still gives a valid block: 3 header bits and the
  // 7-bit end code, two bytes in all.
  return dynamic.size() < fixed.size() ? dynamic : fixed;
}

std::optional<std::string> Inflate(std::string_view stream, size_t maxSize, std::string& error) {
  return Inflater(stream, maxSize).Run(error);
}

}  // namespace editor
