#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <limits>

#include "sdk/localisation/mutil_language.h"

namespace app {
namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// A whole decimal number in [min, max], nothing else in the text.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign. "12x" stops before the end, and a number
  // too large for T sets ec; both are refused, and out keeps its old value.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseWindowSize(const std::string& text, int& w, int& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // "540x960" splits into 540 and 960. With a second x, as in "540x960x2", the height text is
  // "960x2" and fails.
  return ParseNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide, w) &&
         ParseNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, h);
}

bool ParseCountry(const std::string& text, std::string& out) {
  // The length is tested before the two characters are read. The casts are needed because isalpha
  // is undefined for negative char values.
  if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::isalpha(static_cast<unsigned char>(text[1])))
    return false;
  // Stored in lower case, so "US" and "us" give the same result. Only the form is checked, not
  // whether such a country exists.
  out = {static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))),
         static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])))};
  return true;
}

// Two to four digits of `text` at `at`, as a number within [min, max].
bool Field(const std::string& text, std::size_t at, std::size_t digits, int min, int max, int& out) {
  return at + digits <= text.size() && ParseNumber(text.substr(at, digits), min, max, out);
}

}  // namespace

std::optional<std::int64_t> ParseIsoDateTime(const std::string& text) {
  using namespace std::chrono;
  std::string t = text;
  if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !Field(t, 0, 4, 1970, 9999, y) || !Field(t, 5, 2, 1, 12, mo) ||
      !Field(t, 8, 2, 1, 31, d))
    return std::nullopt;
  const bool withTime = t.size() > 10;
  if (withTime && (t.size() != 16 && t.size() != 19)) return std::nullopt;
  if (withTime && (t[10] != 'T' && t[10] != ' ')) return std::nullopt;
  if (withTime && (t[13] != ':' || !Field(t, 11, 2, 0, 23, h) || !Field(t, 14, 2, 0, 59, mi))) return std::nullopt;
  if (t.size() == 19 && (t[16] != ':' || !Field(t, 17, 2, 0, 59, sec))) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  const auto instant = sys_days{date} + hours{h} + minutes{mi} + seconds{sec};
  return duration_cast<milliseconds>(instant.time_since_epoch()).count();
}

namespace {

std::string ShippedLangs() {
  std::string list;
  for (const std::string& code : sdk::MutilLanguage::kShippedLangs) list += (list.empty() ? "" : ", ") + code;
  return list;
}

bool ParseLang(const std::string& text, std::string& out) {
  std::string code = text;
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto& shipped = sdk::MutilLanguage::kShippedLangs;
  if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) return false;
  out = code;
  return true;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  // The index moves past the flag before Flag runs, so Value finds the flag's value at i_. A flag
  // given twice overwrites its earlier value.
  ParsedCommandLine Run() {
    while (error_.empty() && i_ < args_.size()) Flag(args_[i_++]);
    return {options_, error_};
  }

 private:
  void Flag(const std::string& flag) {
    CommandLine& o = options_;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--data-dir") {
      if (Value(flag, "a folder")) o.dataDir = value_;
    } else if (flag == "--screenshot") {
      if (Value(flag, "a file name")) o.screenshotFile = value_;
    } else if (flag == "--seed") {
      Number(flag, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), o.seed, "a whole number");
    } else if (flag == "--frames") {
      Number(flag, std::uint64_t{1}, std::uint64_t{1'000'000'000}, o.frames, "a whole number from 1 to 1000000000");
    } else if (flag == "--moves") {
      // A number caps the bot's moves; anything else names a script of moves.
      if (!Value(flag, "a number of moves or a script file")) return;
      if (value_.find_first_not_of("0123456789") != std::string::npos) {
        o.movesFile = value_;
      } else if (int n = 0; ParseNumber(value_, 1, 1'000'000, n)) {
        o.moves = n;
      } else {
        Fail(flag + " needs a whole number from 1 to 1000000 or a script file; got '" + value_ + "'");
      }
    } else if (flag == "--screenshot-every") {
      std::optional<int> every;
      if (Number(flag, 1, 1'000'000, every, "a number of frames from 1 to 1000000 and a folder") &&
          Value(flag, "a folder after the number of frames"))
        o.screenshotEvery = *every, o.screenshotDir = value_;
    } else if (flag == "--window") {
      if (Value(flag, "a size WxH") && !ParseWindowSize(value_, o.windowWidth, o.windowHeight))
        Fail(flag + " needs a size WxH, each side from " + std::to_string(kMinWindowSide) + " to " +
             std::to_string(kMaxWindowSide) + " pixels, e.g. 540x960; got '" + value_ + "'");
    } else if (flag == "--ads-debug") {
      o.adsDebug = true;
    } else if (flag == "--dump") {
      if (Value(flag, "a file name")) o.dumpFile = value_;
    } else if (flag == "--scene") {
      if (Value(flag, "a scene name, Gameplay or Gallery") && value_ != "Gameplay" && value_ != "Gallery")
        Fail(flag + " needs Gameplay or Gallery; got '" + value_ + "'");
      o.scene = value_;
    } else if (flag == "--consent") {
      if (Value(flag, "yes or no") && value_ != "yes" && value_ != "no") Fail(flag + " needs yes or no; got '" + value_ + "'");
      o.consentYes = value_ == "yes";
    } else if (flag == "--offers") {
      if (Value(flag, "take or decline") && value_ != "take" && value_ != "decline")
        Fail(flag + " needs take or decline; got '" + value_ + "'");
      o.takeOffers = value_ == "take";
    } else if (flag == "--clock-start") {
      if (!Value(flag, "a date-time such as 2027-01-01T23:59:30Z")) return;
      o.clockStartMs = ParseIsoDateTime(value_);
      if (!o.clockStartMs)
        Fail(flag + " needs a UTC date-time YYYY-MM-DDTHH:MM[:SS][Z] or a date YYYY-MM-DD; got '" + value_ + "'");
    } else if (flag == "--stand-ins") {
      if (Value(flag, "a folder of stand-in settings files")) o.standInsDir = value_;
    } else if (flag == "--lang") {
      if (Value(flag, "a language code") && !ParseLang(value_, o.lang))
        Fail(flag + " needs one of " + ShippedLangs() + "; got '" + value_ + "'");
    } else if (flag == "--country") {
      if (Value(flag, "a two-letter country code") && !ParseCountry(value_, o.country))
        Fail(flag + " needs a two-letter country code such as us or vn; got '" + value_ + "'");
    } else {
      Fail("unknown flag '" + flag + "'");
    }
  }

  // Takes the next argument as the flag's value.
  bool Value(const std::string& flag, const std::string& what) {
    // rfind with position 0 tests just the start of the text. A value beginning with "--" is taken
    // for the next flag, so "--data-dir --headless" reports a missing folder, while a single dash
    // is accepted.
    if (i_ >= args_.size() || (args_[i_].rfind("--", 0) == 0)) return Fail(flag + " needs " + what);
    // The next call overwrites value_, so a flag with two values must use the first before asking
    // for the second.
    value_ = args_[i_++];
    if (value_.empty()) return Fail(flag + " needs " + what + ", got an empty value");
    return true;
  }

  template <class T>
  bool Number(const std::string& flag, T min, T max, std::optional<T>& out, const std::string& what) {
    if (!Value(flag, what)) return false;
    T v{};
    if (!ParseNumber(value_, min, max, v)) return Fail(flag + " needs " + what + "; got '" + value_ + "'");
    // Set only on success, so an empty optional still means that the flag was not given.
    out = v;
    return true;
  }

  // Returns false in each case so that callers can report and fail in one statement. The first
  // message is kept, as it names the cause.
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // A reference, so the arguments must outlive the parser; ParseCommandLine uses it within one
  // expression.
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  CommandLine options_;
  std::string value_;
  std::string error_;
};

}  // namespace

// The arguments must not include the program's name: parsing starts at index 0, where it would be
// an unknown flag.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) { return Parser(args).Run(); }

std::string CommandLineHelp() {
  return "Usage: brixel [flags]\n"
         "\n"
         "  --data-dir DIR            folder for preferences, the saved game and the log\n"
         "                            (default: the per-user data folder)\n"
         "  --seed N                  seed of the random source (default: a new one each run)\n"
         "  --headless                no window: offscreen drawing, silent audio, full speed\n"
         "  --frames N                stop after N frames (headless default: 180, 3 seconds)\n"
         "  --screenshot FILE         write a PNG of the last frame\n"
         "  --screenshot-every N DIR  write a PNG every N frames into DIR (frame_000060.png, ...)\n"
         "  --window WxH              window size in pixels (default 540x960)\n"
         "  --autoplay                a bot plays the game through the pointer\n"
         "  --moves N                 the bot stops after N moves\n"
         "  --moves FILE              the bot plays the moves of FILE, one a line: slot origin_x origin_y\n"
         "  --consent yes|no          the bot's answer to the consent panel (default yes)\n"
         "  --offers take|decline     the bot plays on past each game's end (second chance, play again) and\n"
         "                            takes or declines every rewarded offer (bomb, second chance)\n"
         "  --country CODE            two-letter country code instead of the device's\n"
         "  --clock-start ISO         headless: the calendar starts at this UTC date-time,\n"
         "                            e.g. 2027-01-01T23:59:30Z (default: the wall clock at launch)\n"
         "  --stand-ins DIR           read the stand-in packages' settings files from DIR\n"
         "                            (default: the data folder)\n"
         "  --lang CODE               language en, vi or es instead of the device's (and the stored choice)\n"
         "  --ads-debug               show the ads debug overlay (F2 in the window toggles it)\n"
         "  --dump FILE               at exit, write a JSON snapshot of the game (board, tray, scores)\n"
         "  --scene NAME              Gameplay (default) or Gallery, every generated sprite and sound\n"
         "  --version                 the version of this build\n"
         "  --help                    this list\n";
}

}  // namespace app
