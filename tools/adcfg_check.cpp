// adcfg-check FILE: checks an "ads_region" value before it goes out. FILE holds the value's JSON
// text, or a whole remote-configuration file with an "ads_region" member. For each region it
// prints the record the game would build (starting from an empty store, as on a first start),
// every missing or unconvertible field, members that are not fields, and which regions the game
// would drop: a failing region stops the parse, so it and every region after it are lost.
//
// Exit status: 0 when every region would be kept (an empty value, which the game skips, drops
// nothing), 1 when any would be dropped, 2 when the file cannot be read or is not a JSON object.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "sdk/cloud/ads_region_parser.h"

namespace {

using engine::OrderedJson;
using sdk::ObjectAdsCf;

constexpr int kAllKept = 0;
constexpr int kSomeDropped = 1;
constexpr int kUnreadable = 2;

// A preference store of its own, so records start from the defaults and the game's store is
// never touched.
class ScratchStore {
 public:
  ScratchStore() {
    char name[] = "/tmp/adcfg-check-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("cannot make a scratch folder");
    folder_ = name;
    engine::Preferences::Open(folder_ + "/" + engine::Preferences::kFileName);
  }
  ~ScratchStore() {
    engine::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  std::string folder_;
};

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// The value's text: the file itself, or its "ads_region" member when it is a remote configuration.
std::string adsRegionText(const std::string& fileText) {
  const OrderedJson whole = OrderedJson::parse(fileText, nullptr, false);
  if (!whole.is_object() || !whole.contains("ads_region")) return fileText;
  const OrderedJson& member = whole["ads_region"];
  std::cout << "reading the \"ads_region\" member of a remote configuration\n";
  return member.is_string() ? member.get<std::string>() : engine::WriteCompact(member);
}

void printRecord(const ObjectAdsCf& r) {
  std::cout << "    typeBanner=" << r.typeBanner << " fullTotalOfday=" << r.fullTotalOfday
            << " fullLevelStart=" << r.fullLevelStart << " fullNumover=" << r.fullNumover << " fullDeltatime=" << r.fullDeltatime
            << "ms fullShowWhenReplay=" << r.fullShowWhenReplay << "\n"
            << "    giftTotalOfday=" << r.giftTotalOfday << " giftDeltatime=" << r.giftDeltatime
            << "ms countLoseShowSkip=" << r.countLoseShowSkip << " countLoseShowFull=" << r.countLoseShowFull
            << " cfShowSplash=\"" << r.cfShowSplash << "\"\n"
            << "    banner=" << ObjectAdsCf::stepListText(r.bannerStepShow) << " circle=" << r.isBannerCircle
            << "  native=" << ObjectAdsCf::stepListText(r.nativeStepShow) << " circle=" << r.isNativeCircle
            << "  full=" << ObjectAdsCf::stepListText(r.fullStepShow) << " circle=" << r.isFullCircle
            << "  gift=" << ObjectAdsCf::stepListText(r.giftStepShow) << " circle=" << r.isGiftCircle << "\n";
}

void printRegion(const sdk::AdsRegionRead& read, const std::string& stoppedAt) {
  std::cout << "region \"" << read.key << "\": ";
  if (stoppedAt.empty())
    std::cout << "kept\n";
  else if (stoppedAt == read.key)
    std::cout << "DROPPED - the parse stops here\n";
  else
    std::cout << "DROPPED - after \"" << stoppedAt << "\"\n";
  if (read.ok()) printRecord(read.record);
  for (const std::string& problem : read.problems) std::cout << "    error: " << problem << "\n";
  for (const std::string& name : read.ignored) std::cout << "    note: \"" << name << "\" is not a field and is ignored\n";
}

int check(const std::string& path) {
  std::string fileText;
  if (!readFile(path, fileText)) {
    std::cerr << "adcfg-check: cannot read " << path << "\n";
    return kUnreadable;
  }
  const std::string valueText = adsRegionText(fileText);
  // The game reads nothing from an empty value: no region table, the rest of the configuration
  // still processed.
  if (valueText.empty()) {
    std::cout << "\"ads_region\" is empty: the game skips the region table, keeps its configuration and still "
                 "processes \"cf_show_coin\"; nothing is dropped\n";
    return kAllKept;
  }
  OrderedJson regions;
  try {
    regions = sdk::decodeAdsRegion(valueText);
  } catch (const std::exception& e) {
    std::cout << e.what() << ": the game keeps its configuration and skips \"cf_show_coin\"\n";
    return kUnreadable;
  }

  const ScratchStore store;
  std::string stoppedAt;
  std::vector<std::string> kept, dropped;
  for (const auto& [key, value] : regions.items()) {
    const sdk::AdsRegionRead read = sdk::readAdsRegion(key, value);
    if (stoppedAt.empty() && !read.ok()) stoppedAt = key;
    printRegion(read, stoppedAt);
    (stoppedAt.empty() ? kept : dropped).push_back(key);
  }

  const auto list = [](const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : ", ") + ("\"" + k + "\"");
    return text.empty() ? std::string("none") : text;
  };
  std::cout << "\n" << regions.size() << " region(s); kept: " << list(kept) << "; dropped: " << list(dropped) << "\n";
  if (!dropped.empty())
    std::cout << "with a region dropped the game applies no region in this start and skips \"cf_show_coin\"\n";
  return dropped.empty() ? kAllKept : kSomeDropped;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: adcfg-check FILE   (FILE: an \"ads_region\" value or a remote configuration)\n";
    return kUnreadable;
  }
  engine::Log::SetStderr(false);
  try {
    return check(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "adcfg-check: " << e.what() << "\n";
    return kUnreadable;
  }
}
