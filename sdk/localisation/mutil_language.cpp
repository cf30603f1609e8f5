/*
 * Holds the chosen language and pushes a change to the registered texts, which do the keyed lookup
 * themselves in TextMutil::setText. The static text functions here use only the default they are
 * given and do not consult the table.
 */
#include "sdk/localisation/mutil_language.h"

#include "engine/core/log.h"
#include "engine/gfx/text_label.h"
#include "engine/store/preferences.h"
#include "sdk/localisation/text_mutil.h"

namespace sdk {

MutilLanguage& MutilLanguage::Instance() {
  static MutilLanguage instance;
  return instance;
}

void MutilLanguage::initRes() { engine::Log::Info("mysdk: nim initRes 0"); }

void MutilLanguage::setLang(std::int32_t lang) {
  // Set before the loop, because each text reads it back through currentLang while refreshing.
  idxLang = lang;
  engine::Preferences::SetInt(kLangKey, lang);
  for (const auto& ref : listTxt)
    if (TextMutil* text = ref.Get()) text->setText();
}

std::optional<std::string> MutilLanguage::currentLang() const {
  // Tested before the cast, which would turn -1 into a huge index. With listLang {"en", "fr"}, 1
  // gives "fr", 2 gives none and a warning, and -1 gives counttryid4mutil.
  if (idxLang < 0) return counttryid4mutil;
  if (static_cast<std::size_t>(idxLang) < listLang.size()) return listLang[static_cast<std::size_t>(idxLang)];
  if (listLang.empty()) return std::nullopt;  // no languages yet: every text shows its default
  engine::Log::Warning("mysdk: language " + std::to_string(idxLang) + " is not in the language list (" +
                       std::to_string(listLang.size()) + "); the default text is used");
  return std::nullopt;
}

void MutilLanguage::setText(engine::TextLabel* textui, const std::string& defaulttxt) {
  if (textui && defaulttxt != kNoText) textui->text = defaulttxt;
}

void MutilLanguage::setTextWithKey(engine::TextLabel* textui, const std::string&, const std::string& defaulttxt) {
  setText(textui, defaulttxt);
}

std::string MutilLanguage::getStringWithKey(const std::string&, const std::string& defaulttxt) { return defaulttxt; }

}  // namespace sdk
