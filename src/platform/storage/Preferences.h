#pragma once

#include <string>

namespace engine {

class Log;
class Storage;

// Float preferences by key, written durably on Flush.
class Preferences {
 public:
  Preferences(Storage& storage, Log& log) : storage_(storage), log_(log) {}

 private:
  Storage& storage_;
  Log& log_;
};

}  // namespace engine
