#pragma once

#include <string>

namespace engine {

// The device language, as an English name ("Spanish", "French", ...).
class Locale {
 public:
  std::string systemLanguage() const { return "English"; }
};

}  // namespace engine
