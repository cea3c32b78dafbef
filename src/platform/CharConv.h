#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars and std::to_chars, also for floating point where the standard library
// lacks them (the web build's libc++): the fallback reads and writes the same texts
// through the C library, in its default "C" locale.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars takes no leading space, sign '+' or hexadecimal prefix; strtod would.
    std::string text(first, last);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string::npos)
      return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE ||
        (std::isfinite(read) && std::fabs(read) > double(std::numeric_limits<T>::max())))
      return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(read);
    return {stop, std::errc()};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

// The shortest text that reads back as `value`.
inline std::to_chars_result ShortestChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  for (int digits = 1; digits <= 9; ++digits) {
    int length = std::snprintf(first, size_t(last - first), "%.*g", digits, double(value));
    if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
    if (std::strtof(first, nullptr) == value || digits == 9) return {first + length, std::errc()};
  }
  return {first, std::errc::invalid_argument};
#endif
}

// `decimals` digits after the point.
inline std::to_chars_result FixedChars(char* first, char* last, float value, int decimals) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#else
  int length = std::snprintf(first, size_t(last - first), "%.*f", decimals, double(value));
  if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
  return {first + length, std::errc()};
#endif
}

}  // namespace engine
