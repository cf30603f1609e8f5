#pragma once
// A template: a named builder that World::Instantiate runs on a fresh node, so every copy is
// built the same way. Copies are named "<template name>(Clone)".
#include <functional>
#include <map>
#include <string>

namespace engine {

class Node;

struct Template {
  std::string name;
  std::function<void(Node& root)> build;

  bool IsSet() const { return static_cast<bool>(build); }
};

// Templates reachable by resource path, e.g. "Brixel/Block GamePlay/Block 3".
class TemplateLibrary {
 public:
  void Register(const std::string& path, Template t) { templates_[path] = std::move(t); }
  const Template* Find(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
  }
  void Clear() { templates_.clear(); }

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace engine
