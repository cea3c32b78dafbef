#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextGraphic.h"

namespace engine {

// A label whose text may carry tags: <b>, <i>, <color=#RRGGBB[AA]> or <color=red>,
// <size=N>, each closed by its </tag>. Anything else that looks like a tag is drawn as
// written, and an unclosed tag lasts to the end.
class RichText final : public ComponentOf<RichText, TextGraphic> {
 public:
  // The runs of the text, in the label's colour and size where no tag says otherwise.
  std::vector<TextRun> Runs() const;
  // The text without its tags.
  std::string PlainText() const;
  void DrawnRuns(std::vector<TextRun>& runs) const override;

  static std::vector<TextRun> Parse(std::string_view text, Color color, float size);
  // The same into `runs`, reusing the storage of the runs already there.
  static void ParseInto(std::string_view text, Color color, float size, std::vector<TextRun>& runs);
};

}  // namespace engine
