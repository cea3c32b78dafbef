/*
 * Splits tagged text into runs of one style each. ParseInto looks for angle brackets, hands what
 * lies between them to ApplyTag, which changes the current Style, and appends the text outside
 * them in the style in force at that point. Colours and sizes nest on stacks whose bottom entry is
 * the label's own value, while bold and italic are counted. Runs and PlainText see the tags'
 * effect alone; DrawnRuns also adds the label's font style.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/CharConv.h"

namespace engine {

namespace {

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
  };
  for (const Named& named : kNames) {
    if (named.name == name) return named.color;
  }
  // The names above match exactly, in lower case; other text is tried as hex, and an empty result
  // makes ApplyTag refuse the tag.
  return Color::FromHex(name);
}

std::optional<float> ParseSize(std::string_view text) {
  float value = 0;
  auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so a size of 12px is refused rather than read as 12.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0)
    return std::nullopt;
  return value;
}

// A stack of style values that keeps its first levels inline: parsing a label's text as it
// changes, every few frames, allocates nothing unless tags nest deeper than that.
template <class T>
class StyleStack {
 public:
  explicit StyleStack(T base) { Push(base); }
  void Push(T value) {
    if (depth_ < kInline)
      inline_[depth_] = value;
    else
      spill_.push_back(value);
    ++depth_;
  }
  size_t size() const { return depth_; }
  // The stack must not be empty. Once lowered, depth_ is the index of the value being removed:
  // going from 9 to 8 it names an entry in spill_, which must go too, while from 8 to 7 it names
  // an inline slot, which the next Push overwrites.
  void pop_back() {
    --depth_;
    if (depth_ >= kInline) spill_.pop_back();
  }
  T back() const { return depth_ <= kInline ? inline_[depth_ - 1] : spill_.back(); }

 private:
  static constexpr size_t kInline = 8;
  std::array<T, kInline> inline_{};
  std::vector<T> spill_;
  size_t depth_ = 0;
};

// Bold and italic count the open tags, so text nested in two bold tags stays bold until both are
// closed.
struct Style {
  StyleStack<Color> colors;
  StyleStack<float> sizes;
  int bold = 0;
  int italic = 0;
};

// Applies one tag to the style; false when it is not a tag we know, so it stays as text.
bool ApplyTag(std::string_view tag, Style& style) {
  auto pop = [](auto& stack) {
    // The base value is kept, as back() needs an entry to read. A closing tag with nothing open
    // still counts as known, so it is swallowed rather than drawn.
    if (stack.size() > 1) stack.pop_back();
    return true;
  };
  if (tag == "b") return ++style.bold, true;
  // Held at zero, so that a stray closing tag does not cancel the next opening one.
  if (tag == "/b") return style.bold = std::max(0, style.bold - 1), true;
  if (tag == "i") return ++style.italic, true;
  if (tag == "/i") return style.italic = std::max(0, style.italic - 1), true;
  if (tag == "/color") return pop(style.colors);
  if (tag == "/size") return pop(style.sizes);
  if (tag.starts_with("color=")) {
    auto color = NamedColor(tag.substr(6));
    if (!color) return false;
    style.colors.Push(*color);
    return true;
  }
  if (tag.starts_with("size=")) {
    auto size = ParseSize(tag.substr(5));
    if (!size) return false;
    style.sizes.Push(*size);
    return true;
  }
  return false;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color color, float size) {
  std::vector<TextRun> runs;
  ParseInto(text, color, size, runs);
  return runs;
}

void RichText::ParseInto(std::string_view text, Color color, float size,
                         std::vector<TextRun>& runs) {
  Style style{StyleStack<Color>(color), StyleStack<float>(size)};
  size_t used = 0;  // runs filled so far; the rest are reused, their storage kept
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    Color runColor = style.colors.back();
    float runSize = style.sizes.back();
    bool bold = style.bold > 0, italic = style.italic > 0;
    // Text in the same style as the last run joins it, so a tag kept as text does not split the
    // words around it.
    if (used > 0) {
      TextRun& last = runs[used - 1];
      if (last.color == runColor && last.size == runSize && last.bold == bold &&
          last.italic == italic) {
        last.text += piece;
        return;
      }
    }
    if (used == runs.size()) runs.emplace_back();
    TextRun& run = runs[used++];
    run.text.assign(piece);
    run.color = runColor;
    run.size = runSize;
    run.bold = bold;
    run.italic = italic;
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, open - i));
    size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      // A bracket that is never closed starts no tag: the rest is drawn as written.
      append(text.substr(open));
      break;
    }
    std::string_view tag = text.substr(open + 1, close - open - 1);
    if (!ApplyTag(tag, style)) append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  // Drops what an earlier, longer parse left behind, which would otherwise follow the new text.
  runs.resize(used);
}

std::vector<TextRun> RichText::Runs() const {
  return Parse(text(), color(), fontSize());
}

void RichText::DrawnRuns(std::vector<TextRun>& runs) const {
  ParseInto(text(), color(), fontSize(), runs);
  AddLabelStyle(runs);
}

std::string RichText::PlainText() const {
  std::string plain;
  for (const TextRun& run : Runs()) plain += run.text;
  return plain;
}

}  // namespace engine
