#pragma once
// The names under which the game keeps its state in the preference store. Players' stored games
// live under these exact names: renaming one loses what is stored under it.
#include <string>

namespace game::prefs {

inline constexpr const char* kScore = "Score";                // the game in play, banked points
inline constexpr const char* kHightScore = "HightScore";      // the best score
inline constexpr const char* kLevel = "Level";                // the level in play: kSavedGame or "Tut_<n>"
inline constexpr const char* kTutCount = "TutCount";          // the tutorial stage reached; 4 = done
inline constexpr const char* kStartRunGame = "StartRunGame";  // 1 once the first run has set up
inline constexpr const char* kSounce = "Sounce";              // sound effects, 1 = on
inline constexpr const char* kMusic = "Music";                // music, 1 = on
inline constexpr const char* kReducedMotion = "ReducedMotion";
inline constexpr const char* kColourBlind = "ColourBlind";
inline constexpr const char* kFillChangBlock = "FillChangBlock";              // the change bar, 0..1
inline constexpr const char* kNumberOfBlockChanges = "NumberOfBlockChanges";  // banked changes

// The level name of the game in progress: the "Level" value while it plays, and its level file.
inline constexpr const char* kSavedGame = "GamePlay";

// A mission kind's progress counter (the kinds of game/missions/achievement.h).
inline std::string MissionKey(int kind) { return "Mission_" + std::to_string(kind); }

}  // namespace game::prefs
