#include "sdk/cloud/curl_library.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdktest {
namespace {

// A library that knows only some options: the rest answer as an old or odd build would.
std::vector<long> g_known;
std::vector<long> g_set;

CURLcode FakeSetopt(CURL*, CURLoption option, ...) {
  for (long known : g_known)
    if (known == option) {
      g_set.push_back(option);
      return CURLE_OK;
    }
  return CURLE_UNKNOWN_OPTION;
}

TEST(CurlLibraryTest, DownloadsAreKeptToTheWebOrRefused) {
  constexpr long kNamed = CURLOPTTYPE_STRINGPOINT + 318, kNamedRedirect = CURLOPTTYPE_STRINGPOINT + 319;
  constexpr long kMask = CURLOPTTYPE_LONG + 181, kMaskRedirect = CURLOPTTYPE_LONG + 182;
  struct Case {
    std::vector<long> known;
    bool restricted;
    std::vector<long> set;  // the options that took, in order
  };
  const Case cases[] = {
      {{kNamed, kNamedRedirect, kMask, kMaskRedirect}, true, {kNamed, kNamedRedirect}},
      {{kMask, kMaskRedirect}, true, {kMask, kMaskRedirect}},  // a library older than its headers
      {{kMask}, false, {kMask}},                               // redirects could leave the web
      {{}, false, {}},
  };
  sdk::CurlLibrary lib;
  lib.easySetopt = FakeSetopt;
  for (const Case& c : cases) {
    g_known = c.known;
    g_set.clear();
    EXPECT_EQ(sdk::RestrictToWeb(lib, nullptr), c.restricted) << c.known.size();
    EXPECT_EQ(g_set, c.set) << c.known.size();
  }
}

}  // namespace
}  // namespace sdktest
