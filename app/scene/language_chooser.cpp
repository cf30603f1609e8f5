#include "app/scene/language_chooser.h"

#include <algorithm>
#include <string>

#include "app/art/art_library.h"
#include "app/scene/scene_parts.h"
#include "engine/input/button.h"
#include "sdk/localisation/mutil_language.h"

namespace app {
namespace {

constexpr engine::Color kLit = engine::Color::Rgb(80, 112, 230);
constexpr engine::Color kUnlit = engine::Color::Rgb(70, 76, 118);
constexpr float kRowWidth = 4.3f, kGap = 0.1f, kHeight = 0.74f;

// A language's name in that language ("lang_name" of its own table), else its code.
std::string OwnName(const sdk::MutilLanguage& texts, const std::string& code) {
  const auto entry = texts.listString.find("lang_name");
  if (entry == texts.listString.end()) return code;
  const auto name = entry->second.listValue.find(code);
  return name == entry->second.listValue.end() ? code : name->second;
}

}  // namespace

void LanguageChooser::Choose(int lang) {
  sdk::MutilLanguage::Instance().setLang(lang);
  Light();
}

void LanguageChooser::OnEnable() { Light(); }

void LanguageChooser::Light() const {
  const int current = sdk::MutilLanguage::Instance().idxLang;
  for (int i = 0; i < static_cast<int>(pills.size()); ++i)
    if (engine::ScreenImage* pill = pills[i].Get()) pill->color = i == current ? kLit : kUnlit;
}

LanguageChooser* MakeLanguageChooser(engine::Node* card, float y, int order) {
  engine::Node* row = AddChild(card, "Languages", {0, y, 0});
  auto* chooser = row->AddComponent<LanguageChooser>();
  const sdk::MutilLanguage& texts = sdk::MutilLanguage::Instance();
  const int count = static_cast<int>(texts.listLang.size());
  const float width = (kRowWidth - kGap * (count - 1)) / std::max(count, 1);
  engine::Ref<LanguageChooser> self(chooser);
  for (int i = 0; i < count; ++i) {
    const std::string& code = texts.listLang[i];
    engine::Node* n = AddChild(row, "Lang_" + code, {-kRowWidth / 2 + width / 2 + i * (width + kGap), 0, 0});
    chooser->pills.emplace_back(AddImage(*n, GetArt().icons->Get("button_rect"), {width, kHeight}, order, kUnlit));
    engine::TextLabel* label =
        AddLabel(*AddChild(n, "Name"), OwnName(texts, code), 0.26f, engine::Color::White(), order + 1, true);
    label->maxWidth = width - 0.24f;
    auto* button = n->AddComponent<engine::Button>();
    button->size = {width, kHeight};
    button->sortingOrder = order + 1;
    button->onClick.Bind(chooser, [self, i] { self->Choose(i); });
  }
  return chooser;
}

}  // namespace app
