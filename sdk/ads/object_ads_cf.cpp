/*
 * Moves the ad rules between memory and the preference store, with step lists converted to and
 * from comma-separated text. Loading reads each value under its key with a built-in default, then
 * parses the four step lists and refills any that came out empty. Saving writes the same keys, so
 * a key or a text format changed on one side must change on the other. Parsing is lenient: bad
 * pieces are dropped without any report.
 */
#include "sdk/ads/object_ads_cf.h"

#include <cctype>
#include <charconv>

#include "engine/store/preferences.h"

namespace sdk {

namespace {

using engine::Preferences;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A decimal 32-bit number with optional white space around it and an optional sign.
bool readNumber(std::string_view piece, std::int32_t& out) {
  piece = trimmed(piece);
  // std::from_chars does not accept a leading plus, so it is removed: "+5" reads as 5. "+-5" keeps
  // its plus and is therefore rejected instead of reading as -5.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  if (piece.empty()) return false;
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, out);
  // The whole piece must be used up, so "12x" fails although 12 was read; a number beyond 32 bits
  // fails through ec.
  return ec == std::errc() && ptr == end;
}

// Covers stored text that yields no numbers, such as "x,y"; the default passed to GetString serves
// only for an absent key.
void refillWhenEmpty(StepList& list, const char* defaultText) {
  if (list.empty()) ObjectAdsCf::parseStepList(defaultText, list);
}

}  // namespace

ObjectAdsCf::ObjectAdsCf(const std::string& code) {
  countrycode = code;
  loadFromStash();
}

void ObjectAdsCf::parseStepList(std::string_view text, StepList& list) {
  // Returns before the clear, which is what keeps the existing steps when the text is empty.
  if (text.empty()) return;
  // From here the old steps are gone even if no piece proves valid. "1, x,2" gives {1, 2}, while
  // "x" gives an empty list.
  list.clear();
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    std::int32_t n = 0;
    if (!piece.empty() && readNumber(piece, n)) list.push_back(n);
    // The last piece has no comma. Without this break, npos + 1 would wrap to 0, nothing would be
    // removed and the loop would never end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

// An empty list becomes an empty text, which loadFromStash turns into the default order on the
// next load.
std::string ObjectAdsCf::stepListText(const StepList& list) {
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(list[i]);
  }
  return text;
}

// The defaults given here match the member initialisers in the class; change both together.
void ObjectAdsCf::loadFromStash() {
  countrycode = Preferences::GetString("cf_countrycode", "default");
  typeBanner = Preferences::GetInt("cf_typeBanner", 0);
  fullTotalOfday = Preferences::GetInt("cf_fullTotalOfday", 200);
  fullLevelStart = Preferences::GetInt("cf_fullLevelStart", 3);
  fullNumover = Preferences::GetInt("cf_fullNumover", 1);
  fullDeltatime = Preferences::GetInt("cf_fullDeltatime", 60000);
  fullShowWhenReplay = Preferences::GetInt("cf_fullShowWhenReplay", 1);
  giftTotalOfday = Preferences::GetInt("cf_giftTotalOfday", 100);
  giftDeltatime = Preferences::GetInt("cf_giftDeltatime", 30000);
  countLoseShowSkip = Preferences::GetInt("cf_countLoseShowSkip", 3);
  // The key is spelt this way in saveStash too; changing either one alone would lose the stored
  // value.
  cfShowSplash = Preferences::GetString("cf_show_splas", "");
  countLoseShowFull = Preferences::GetInt("cf_lose_showfull", 5);
  isBannerCircle = Preferences::GetInt("cf_banner_circle", 0);
  isNativeCircle = Preferences::GetInt("cf_native_circle", 0);
  isFullCircle = Preferences::GetInt("cf_full_circle", 0);
  isGiftCircle = Preferences::GetInt("cf_gift_circle", 0);

  parSerStepBanner(Preferences::GetString("cf_step_banner", kDefaultStepBanner));
  parSerStepNative(Preferences::GetString("cf_step_native", kDefaultStepNative));
  parSerStepFull(Preferences::GetString("cf_step_full", kDefaultStepFull));
  parSerStepGift(Preferences::GetString("cf_step_gift", kDefaultStepGift));
  refillWhenEmpty(bannerStepShow, kDefaultStepBanner);
  refillWhenEmpty(nativeStepShow, kDefaultStepNative);
  refillWhenEmpty(fullStepShow, kDefaultStepFull);
  refillWhenEmpty(giftStepShow, kDefaultStepGift);
}

void ObjectAdsCf::saveStash() const {
  Preferences::SetString("cf_countrycode", countrycode);
  Preferences::SetInt("cf_typeBanner", typeBanner);
  Preferences::SetInt("cf_fullTotalOfday", fullTotalOfday);
  Preferences::SetInt("cf_fullLevelStart", fullLevelStart);
  Preferences::SetInt("cf_fullNumover", fullNumover);
  Preferences::SetInt("cf_fullDeltatime", fullDeltatime);
  Preferences::SetInt("cf_fullShowWhenReplay", fullShowWhenReplay);
  Preferences::SetInt("cf_giftTotalOfday", giftTotalOfday);
  Preferences::SetInt("cf_giftDeltatime", giftDeltatime);
  Preferences::SetInt("cf_countLoseShowSkip", countLoseShowSkip);
  Preferences::SetInt("cf_banner_circle", isBannerCircle);
  Preferences::SetInt("cf_native_circle", isNativeCircle);
  Preferences::SetInt("cf_full_circle", isFullCircle);
  Preferences::SetInt("cf_gift_circle", isGiftCircle);
  Preferences::SetString("cf_show_splas", cfShowSplash);
  Preferences::SetInt("cf_lose_showfull", countLoseShowFull);
  Preferences::SetString("cf_step_banner", stepListText(bannerStepShow));
  Preferences::SetString("cf_step_native", stepListText(nativeStepShow));
  Preferences::SetString("cf_step_full", stepListText(fullStepShow));
  Preferences::SetString("cf_step_gift", stepListText(giftStepShow));
}

}  // namespace sdk
