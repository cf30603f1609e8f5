#include "sdk/localisation/text_mutil.h"

#include <algorithm>

#include "engine/gfx/text_label.h"
#include "engine/scene/node.h"
#include "sdk/device/service_boundary.h"
#include "sdk/localisation/mutil_language.h"

namespace sdk {

bool TextMutil::setText() {
  if (key.empty()) return false;
  const auto text = MutilLanguage::Instance().lookup(key);
  engine::TextLabel* label = node()->GetComponent<engine::TextLabel>();
  if (!text || !label) return false;
  label->text = *text;
  return true;
}

bool TextMutil::setText(const std::string& newKey) {
  // Kept even if the lookup fails, so a later language change tries it again.
  key = newKey;
  return setText();
}

void TextMutil::OnStart() {
  setText();
  MutilLanguage::Instance().listTxt.emplace_back(this);
}

void TextMutil::OnDestroy() {
  CatchAndLog([&] { std::erase(MutilLanguage::Instance().listTxt, engine::Ref<TextMutil>(this)); });
}

}  // namespace sdk
