#pragma once
// What the ads debug overlay shows, as lines of text: the region and record in force, each
// network's banner / full-screen / rewarded state, the lists, the allowances left today and the
// last show times. For the game's maker when tuning the configuration. Main thread.
#include <string>
#include <vector>

namespace sdk {

class AdsHelper;

std::vector<std::string> adsDebugLines(const AdsHelper& ads);

}  // namespace sdk
