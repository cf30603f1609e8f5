#pragma once
// The country a POSIX locale names ("en_US.UTF-8" names "us").
#include <string>

namespace device_plugin {

// The two-letter country of a locale name, in lower case; "" when it names none ("C", "POSIX",
// "es_419").
std::string CountryFromLocale(const std::string& locale);
// The country of the user's locale: LC_ALL when set, else LANG.
std::string LocaleCountry();

}  // namespace device_plugin
