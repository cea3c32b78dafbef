// Level links: any bytes, as the compressed level a link carries and as a link's text, open
// or are refused with one line; a level a link opens makes a link of its own that opens as
// the same level, so that sharing a received level never fails.
#include <string>

#include "FuzzSupport.h"
#include "editor/Base64Url.h"
#include "editor/ShareLink.h"

namespace {

void ExpectRefusal(const std::string& error) {
  if (error.starts_with("the link is damaged: "))
    fuzz::ExpectOneLine(error, "the link is damaged: ");
  else
    fuzz::ExpectOneLine(error, "level from the link: ");
}

void Open(std::string_view link) {
  std::string error;
  const std::optional<editor::SharedLevel> opened = editor::OpenShareLink(link, error);
  if (!opened) {
    ExpectRefusal(error);
    return;
  }
  const std::optional<std::string> again =
      editor::MakeShareLink("https://example.org/", opened->text, error);
  fuzz::Expect(again.has_value(), "an opened level makes a link", error);
  const std::optional<editor::SharedLevel> reopened = editor::OpenShareLink(*again, error);
  fuzz::Expect(reopened.has_value(), "the link of an opened level opens", error);
  fuzz::Expect(reopened->text == opened->text, "the link of an opened level opens as it",
               reopened->text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  Open(std::string(editor::kShareFragmentStart) + editor::EncodeBase64Url(bytes));
  Open(bytes);
  return 0;
}
