#include "sdk/localisation/mutil_language.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/gfx/text_label.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "sdk/localisation/text_mutil.h"

namespace sdk {
namespace {

// "vi_VN", "es-419", "EN" -> "vi", "es", "en".
std::string LanguageOf(const std::string& locale) {
  std::string code = locale.substr(0, locale.find_first_of("_-."));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

}  // namespace

MutilLanguage& MutilLanguage::Instance() {
  static MutilLanguage instance;
  return instance;
}

void MutilLanguage::initRes() {
  if (!listLang.empty()) return;
  for (const std::string& lang : kShippedLangs) loadTable(lang);
  engine::Log::Info("mysdk: nim initRes " + std::to_string(listString.size()));
}

void MutilLanguage::loadTable(const std::string& lang) {
  engine::Json table;
  std::string error;
  if (!engine::ParseJson(engine::Resources::LoadText(kTableFolder + lang), table, &error) || !table.is_object()) {
    engine::Log::Warning("mysdk: text table " + lang + " cannot be read (" + (error.empty() ? "not an object" : error) +
                         "); its texts fall back to " + kShippedLangs.front());
    return;
  }
  const bool fallback = lang == kShippedLangs.front();
  for (const auto& [key, value] : table.items()) {
    if (!value.is_string()) {
      engine::Log::Warning("mysdk: text table " + lang + ": " + key + " is not a text; left out");
      continue;
    }
    auto& values = listString[key].listValue;
    values[lang] = value.get<std::string>();
    if (fallback) values[kDefaultLang] = values[lang];
  }
  listLang.push_back(lang);
}

std::optional<std::int32_t> MutilLanguage::indexOf(const std::string& code) const {
  const auto at = std::find(listLang.begin(), listLang.end(), code);
  if (at == listLang.end()) return std::nullopt;
  return static_cast<std::int32_t>(at - listLang.begin());
}

void MutilLanguage::startLang(const std::vector<std::string>& preferredLocales, const std::string& forced) {
  if (!forced.empty()) {
    if (const auto at = indexOf(LanguageOf(forced))) {
      idxLang = *at;
      return;
    }
    engine::Log::Warning("mysdk: language " + forced + " has no text table; the stored or device language is used");
  }
  const std::string stored = engine::Preferences::GetString(kLangKey);
  if (const auto at = indexOf(stored)) {
    idxLang = *at;
    return;
  }
  if (!stored.empty())
    engine::Log::Warning("mysdk: stored language " + stored + " has no text table; the device language is used");
  for (const std::string& locale : preferredLocales)
    if (const auto at = indexOf(LanguageOf(locale))) {
      idxLang = *at;
      return;
    }
  idxLang = 0;
}

void MutilLanguage::setLang(std::int32_t lang) {
  idxLang = lang;
  if (const auto code = currentLang()) engine::Preferences::SetString(kLangKey, *code);
  for (const auto& ref : listTxt)
    if (TextMutil* text = ref.Get()) text->setText();
  langChanged.Raise();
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

std::optional<std::string> MutilLanguage::lookup(const std::string& key) const {
  const auto entry = listString.find(key);
  if (entry == listString.end()) return std::nullopt;
  const auto& values = entry->second.listValue;
  auto text = values.end();
  if (const auto lang = currentLang()) text = values.find(*lang);
  if (text == values.end()) text = values.find(kDefaultLang);
  if (text == values.end()) return std::nullopt;
  return text->second;
}

void MutilLanguage::setText(engine::TextLabel* textui, const std::string& defaulttxt) {
  if (textui && defaulttxt != kNoText) textui->text = defaulttxt;
}

void MutilLanguage::setTextWithKey(engine::TextLabel* textui, const std::string& key, const std::string& defaulttxt) {
  setText(textui, getStringWithKey(key, defaulttxt));
}

std::string MutilLanguage::getStringWithKey(const std::string& key, const std::string& defaulttxt) {
  return Instance().lookup(key).value_or(defaulttxt);
}

std::string MutilLanguage::fillPlaceholders(std::string text, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

}  // namespace sdk
