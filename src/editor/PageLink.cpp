/*
 * Reads the running page's address and opens the level its fragment carries, leaving the decoding
 * to OpenShareLink.
 */
#include "editor/PageLink.h"

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A copy the caller frees.
EM_JS(char*, conquista_page_address, (), {
  var text = location.href;
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
});
#endif

namespace editor {

std::string PageAddress() {
#ifdef __EMSCRIPTEN__
  // The script allocates the buffer with _malloc, so it is copied before being freed here.
  char* address = conquista_page_address();
  std::string copy(address);
  std::free(address);
  return copy;
#else
  // Having no '#', it yields no level and no error.
  return {};
#endif
}

std::optional<SharedLevel> LevelFromAddress(std::string_view address, std::string& error) {
  error.clear();
  const size_t fragment = address.find('#');
  // Testing npos first matters: substr(npos) would throw.
  if (fragment == address.npos || !address.substr(fragment).starts_with(kShareFragmentStart))
    return std::nullopt;
  return OpenShareLink(address, error);
}

std::optional<SharedLevel> LevelFromPageAddress(std::string& error) {
  return LevelFromAddress(PageAddress(), error);
}

}  // namespace editor
