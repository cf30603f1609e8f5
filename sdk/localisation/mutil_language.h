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
#include "engine/core/signal.h"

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
  // The language the player chose, as a code ("en"); read at start.
  static constexpr const char* kLangKey = "mem_set_lang";
  static constexpr const char* kDefaultLang = "default";
  // Stands for "no text": the plain setters never write it into a text element.
  static constexpr const char* kNoText = "0d0o";
  // The shipped tables, one resource per language ("Brixel/Lang/en"); the first is also the
  // fallback of every key.
  static constexpr const char* kTableFolder = "Brixel/Lang/";
  static inline const std::vector<std::string> kShippedLangs = {"en", "vi", "es"};

  std::map<std::string, ItemString> listString;
  std::optional<std::string> counttryid4mutil;  // the language while idxLang is negative
  std::int32_t idxLang = 0;                     // position in listLang, or negative
  std::vector<engine::Ref<TextMutil>> listTxt;  // in registration order
  std::vector<std::string> listLang;
  // Raised after every setLang, for the texts the code composes (they carry no key).
  engine::Signal langChanged;

  static MutilLanguage& Instance();

  // Loads the shipped tables (once; a table that cannot be read is logged and left out, its texts
  // fall back to the first language's).
  void initRes();
  // The language of this start: `forced` (--lang) when shipped, else the stored choice, else the
  // first of the device's preferred locales ("vi_VN", "es-419", "en") that has a table, else the
  // first table. Stores nothing: only the player's own choice is kept.
  void startLang(const std::vector<std::string>& preferredLocales, const std::string& forced = "");
  // Selects language `lang`, stores its code under "mem_set_lang" and refreshes every registered text.
  void setLang(std::int32_t lang);
  // The language code in force; none when idxLang names no language (logged when the list has
  // languages but not that one).
  std::optional<std::string> currentLang() const;
  // The text of `key` in the current language, else its "default"; none when the table has neither.
  std::optional<std::string> lookup(const std::string& key) const;

  static void setText(engine::TextLabel* textui, const std::string& defaulttxt);
  // Writes the key's text in the current language, or `defaulttxt` when the table has none.
  static void setTextWithKey(engine::TextLabel* textui, const std::string& key, const std::string& defaulttxt);
  static std::string getStringWithKey(const std::string& key, const std::string& defaulttxt);
  // `text` with "{0}", "{1}" ... replaced by args[0], args[1] ...; a placeholder without its
  // argument stays as it is.
  static std::string fillPlaceholders(std::string text, const std::vector<std::string>& args);

 private:
  void loadTable(const std::string& lang);
  std::optional<std::int32_t> indexOf(const std::string& code) const;
};

}  // namespace sdk
