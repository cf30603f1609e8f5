#pragma once
// The keyed text table (key -> language code -> text), the current language and the registry of
// live on-screen texts, so that a language change refreshes them all. A plain process-wide object,
// made on first use; main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class TextLabel;
}

namespace sdk {

class TextMutil;

struct ItemString {
  std::map<std::string, std::string> listValue;  // language code -> text; "default" is the fallback
};

class MutilLanguage {
 public:
  static constexpr const char* kLangKey = "mem_set_lang";
  static constexpr const char* kDefaultLang = "default";
  // Stands for "no text": the plain setters never write it into a text element.
  static constexpr const char* kNoText = "0d0o";

  std::map<std::string, ItemString> listString;
  std::optional<std::string> counttryid4mutil;  // the language while idxLang is negative
  std::int32_t idxLang = 0;                     // position in listLang, or negative
  std::vector<engine::Ref<TextMutil>> listTxt;  // in registration order
  std::vector<std::string> listLang;

  static MutilLanguage& Instance();

  // The table ships empty: every text keeps what its screen authored.
  void initRes();
  // Selects language `lang`, stores it under "mem_set_lang" and refreshes every registered text.
  void setLang(std::int32_t lang);
  // The language code in force; none when idxLang names no language (logged when the list has
  // languages but not that one).
  std::optional<std::string> currentLang() const;

  static void setText(engine::TextLabel* textui, const std::string& defaulttxt);
  static void setTextWithKey(engine::TextLabel* textui, const std::string& key, const std::string& defaulttxt);
  static std::string getStringWithKey(const std::string& key, const std::string& defaulttxt);
};

}  // namespace sdk
