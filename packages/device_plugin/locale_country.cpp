/*
 * Takes a two-letter country code out of a locale name, either one passed in or the first
 * non-empty one found in the environment, and gives "" when the text has no such code.
 */
#include "packages/device_plugin/locale_country.h"

#include <cstdlib>

namespace device_plugin {
namespace {
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string CountryFromLocale(const std::string& locale) {
  const auto underscore = locale.find('_');
  if (underscore == std::string::npos) return "";
  // The region stops at an encoding or modifier: in "en_US.UTF-8" the underscore is at 2 and the
  // dot at 5, so 5 - 2 - 1 = 2 characters are taken.
  const auto end = locale.find_first_of(".@", underscore);
  const std::string region = locale.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1);
  if (region.size() != 2 || !IsAsciiLetter(region[0]) || !IsAsciiLetter(region[1])) return "";
  return {Lower(region[0]), Lower(region[1])};
}

std::string LocaleCountry() {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    // A non-empty LC_ALL settles the answer even when it names no country: "C" gives "" and LANG
    // is not read.
    if (value && *value) return CountryFromLocale(value);
  }
  return "";
}

}  // namespace device_plugin
