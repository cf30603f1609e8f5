#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/cloud/sdk_manager.h"

namespace sdk {
namespace {

using engine::Log;

// Promoted pictures start at this size; the cached file's own size replaces it.
constexpr int kPictureWidth = 287;
constexpr int kPictureHeight = 119;

bool PromotionShown(std::string country) {
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
  return country != "default" && country != "vi" && country != "vn";
}

// Fetches a picture that is not cached (or no longer), for a later call.
void FetchForLater(const OtherGameModel& game) {
  Log::Info("mysdk: showOtherGame 10");
  SDKManager* manager = SDKManager::Instance();
  if (!manager) {
    Log::Warning("mysdk: showOtherGame: no SDKManager in the scene; picture not fetched");
    return;
  }
  manager->DownloadImageWithCB(game.avatar, [](const std::string&) { Log::Info("mysdk: showOtherGame 101"); });
}

}  // namespace

// Every entry is tried once, in random order, until one has a cached picture.
void NIMhelper::showOtherGame(engine::ScreenImage* uiimg) {
  Log::Info("mysdk: showOtherGame 0");
  if (countryId.empty() || !uiimg) return;
  Log::Info("mysdk: showOtherGame 1 = " + countryId + "list=" + std::to_string(listOtherGame.size()));
  uiimg->node()->SetActive(false);
  if (!PromotionShown(countryId)) return;
  std::vector<int> candidates(listOtherGame.size());
  std::iota(candidates.begin(), candidates.end(), 0);
  while (!candidates.empty()) {
    const auto drawn = candidates.begin() + world().random.Range(0, static_cast<int>(candidates.size()));
    const int index = *drawn;
    candidates.erase(drawn);
    const OtherGameModel& game = listOtherGame[static_cast<std::size_t>(index)];
    const std::string id = SDKManager::createIdImgFromUrl(game.avatar);
    if (SDKManager::checkTextureInLocal(id)) {
      Log::Info("mysdk: showOtherGame 2");
      if (engine::TexturePtr picture = SDKManager::LoadTextureInLocal(id, kPictureWidth, kPictureHeight)) {
        Log::Info("mysdk: showOtherGame 3");
        idxOther = index;
        uiimg->node()->SetActive(true);
        uiimg->sprite = WholePictureSprite(std::move(picture));
        return;
      }
    }
    FetchForLater(game);
  }
}

}  // namespace sdk
