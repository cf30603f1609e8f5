#pragma once
// Network B ties every ad object to the scene object that uses it.
#include "engine/core/object.h"

namespace adnet_b {

class AdOwner {
 public:
  void Register(engine::Handle owner) { owner_ = owner; }
  engine::Handle RegisteredOwner() const { return owner_; }

 private:
  engine::Handle owner_;
};

}  // namespace adnet_b
