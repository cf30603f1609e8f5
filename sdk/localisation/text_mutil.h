#pragma once
// Makes the text label on its node follow the current language: on start it applies the table
// once and registers with MutilLanguage; when destroyed it leaves the registry.
#include <string>

#include "engine/core/component.h"

namespace sdk {

class TextMutil : public engine::Component {
 public:
  std::string key;  // empty: the text is never changed

  // Writes the current language's text of `key` into the label; false when the table has none
  // (the label is left as it was).
  bool setText();
  bool setText(const std::string& newKey);

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace sdk
