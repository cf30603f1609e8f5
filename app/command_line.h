#pragma once
// The game's command line: what each flag sets, and the clear message a bad value gets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string dataDir;                  // --data-dir DIR; empty: the platform's per-user folder
  std::optional<std::uint64_t> seed;    // --seed N; none: a fresh seed each run
  bool headless = false;                // --headless
  std::optional<std::uint64_t> frames;  // --frames N: stop after N frames
  std::string screenshotFile;           // --screenshot FILE: the last frame
  int screenshotEvery = 0;              // --screenshot-every N DIR
  std::string screenshotDir;
  int windowWidth = 540;  // --window WxH
  int windowHeight = 960;
  bool help = false;               // --help
  bool version = false;            // --version
  bool autoplay = false;           // --autoplay: a bot plays through the pointer
  std::string country;             // --country CODE, lower case
  bool consentYes = true;          // --consent yes|no: the bot's answer to the consent panel
  std::optional<bool> takeOffers;  // --offers take|decline: the bot plays on past each game, answering every rewarded offer so
  std::optional<std::int64_t> clockStartMs;  // --clock-start ISO: headless calendar start (ms since the epoch)
  std::string standInsDir;                   // --stand-ins DIR: the stand-ins' settings files; empty: the data folder
  std::string lang;                          // --lang CODE: a shipped language instead of the device's
  std::optional<int> moves;                  // --moves N: the bot stops after N moves
  double botTemperature = 0;                 // the simulator's weaker players (no flag): see ChooseMoveSoftly
  bool audioOutput = true;                   // false for the simulator (no flag): no output device, nothing to hear
  std::string movesFile;                     // --moves FILE: the bot plays this script of moves
  bool adsDebug = false;                     // --ads-debug: the ads debug overlay from the start (F2 toggles)
  std::string dumpFile;                      // --dump FILE: a JSON snapshot of the game at exit
  std::string scene = "Gameplay";            // --scene NAME: Gameplay, or Gallery (all art and sound)
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when every flag and value was good
};

// "2027-01-01T23:59:30Z", "2027-01-01T23:59" or "2027-01-01" (UTC) as milliseconds since the
// epoch; none when the text is no such date-time.
std::optional<std::int64_t> ParseIsoDateTime(const std::string& text);

// The arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();

}  // namespace app
