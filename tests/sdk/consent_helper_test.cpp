// The consent regions: the shipped list, and a list that cannot be read.
#include <gtest/gtest.h>

#include "engine/store/files.h"
#include "engine/store/resources.h"
#include "sdk/cloud/consent_helper.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::ConsentHelper;

class ConsentRegions : public sdktest::SdkWorld {
 protected:
  ~ConsentRegions() override { engine::Resources::SetRoot(BRIXEL_ASSETS_DIR); }
};

TEST_F(ConsentRegions, TheShippedListHoldsTheEuropeanEconomicAreaTheUkAndSwitzerland) {
  engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  const ConsentHelper* consent = Add<ConsentHelper>("ConsentHelper");
  for (const char* code : {"de", "fr", "ie", "se", "is", "li", "no", "gb", "ch"})
    EXPECT_TRUE(consent->isConsentRegion(code)) << code;
  for (const char* code : {"us", "vn", "tr", "br", "", "default", "DE"}) EXPECT_FALSE(consent->isConsentRegion(code)) << code;
}

TEST_F(ConsentRegions, AListThatCannotBeReadMakesEveryCountryAConsentRegion) {
  for (const char* text : {"[", R"({"regions": "de"})", "[\"de\"]"}) {
    SCOPED_TRACE(text);
    engine::Files::WriteAllText(dir.Join("consent_regions.json"), text);
    engine::Resources::SetRoot(dir.Path());
    log.Clear();
    world.Destroy(world.FindNode("ConsentHelper"));
    world.Step();
    const ConsentHelper* consent = Add<ConsentHelper>("ConsentHelper");
    EXPECT_TRUE(consent->isConsentRegion("us"));
    EXPECT_TRUE(log.Contains("every country counts as a consent region"));
  }
}

}  // namespace
