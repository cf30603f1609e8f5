#pragma once
// The SDK values supplied with the build: assets/sdk_settings.json, each value overridable by a
// file of the same name in the data folder. A bad override file is logged and moved aside, and a
// bad value logged; the shipped values stand in for them.
#include <string>

namespace sdk {

struct SdkSettings {
  static constexpr const char* kResource = "sdk_settings";
  static constexpr const char* kFileName = "sdk_settings.json";

  std::string leaderboardHighScoreId;  // the games service's high-score leaderboard
  std::string storeWebHost;            // e.g. "store.example.com"
  std::string socialPageBase;          // a page id is appended
  std::string appPackageId;            // the running app's package identifier
  std::string privacyPageUrl;          // the maker's privacy page, linked from the consent panel
  std::string childDirected;           // "yes": the game is directed at children until the remote
                                       // value "child_directed" says otherwise

  static SdkSettings Load();
};

}  // namespace sdk
