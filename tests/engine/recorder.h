#pragma once
// A component that writes each of its steps into a shared journal, for tests of the frame order.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Note(const std::string& what) { journal_->push_back(tag_ + ":" + what); }

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  Journal* journal_;
  std::string tag_;
};

}  // namespace enginetest
