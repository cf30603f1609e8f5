#pragma once
// The ad rules of one region: which networks to try for each kind of ad and in which order,
// rotation, daily allowances, level threshold and intervals. The record in force is kept in the
// preference store under the "cf_" keys so that the next start uses it before any remote
// configuration arrives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

using StepList = std::vector<std::int32_t>;

class ObjectAdsCf {
 public:
  // Every field ends up with its stored value (the stored region code included, not `code`).
  explicit ObjectAdsCf(const std::string& code);

  std::string countrycode = "default";
  std::string cfShowSplash;
  std::int32_t typeBanner = 0;
  StepList bannerStepShow;
  StepList nativeStepShow;
  std::int32_t fullTotalOfday = 200;
  std::int32_t fullLevelStart = 3;
  std::int32_t fullNumover = 1;
  std::int32_t fullDeltatime = 60000;  // milliseconds
  std::int32_t fullShowWhenReplay = 1;
  StepList fullStepShow;
  std::int32_t giftTotalOfday = 100;
  std::int32_t giftDeltatime = 30000;  // milliseconds
  StepList giftStepShow;
  std::int32_t countLoseShowSkip = 3;
  std::int32_t countLoseShowFull = 5;
  std::int32_t isBannerCircle = 0;
  std::int32_t isNativeCircle = 0;
  std::int32_t isFullCircle = 0;
  std::int32_t isGiftCircle = 0;

  // Replaces every field with its stored value; a stored step list that reads empty falls back to
  // its default order.
  void loadFromStash();
  // Writes every field to the store.
  void saveStash() const;

  // Replace one step list from step-list text ("1,0,2"); an empty text leaves the list as it was.
  void parSerStepBanner(std::string_view step) { parseStepList(step, bannerStepShow); }
  void parSerStepNative(std::string_view step) { parseStepList(step, nativeStepShow); }
  void parSerStepFull(std::string_view step) { parseStepList(step, fullStepShow); }
  void parSerStepGift(std::string_view step) { parseStepList(step, giftStepShow); }

  // Step-list text: decimal numbers joined by commas; pieces that do not read as a 32-bit number
  // are skipped. An empty text leaves `list` unchanged.
  static void parseStepList(std::string_view text, StepList& list);
  static std::string stepListText(const StepList& list);

  static constexpr const char* kDefaultStepBanner = "1,0";
  static constexpr const char* kDefaultStepNative = "1,0";
  static constexpr const char* kDefaultStepFull = "1,0,2,3,4";
  static constexpr const char* kDefaultStepGift = "1,0,2,3,4";
};

// App and unit ids of one network for both platforms; the adapters take theirs from their own
// settings.
struct AdsId {
  std::string andAppId;
  std::string andBannerId;
  std::string andFullId;
  std::string andRewardId;
  std::string iosAppId;
  std::string iosBannerId;
  std::string iosFullId;
  std::string iosRewardId;
};

}  // namespace sdk
