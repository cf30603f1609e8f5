// The pause panel's comfort switches and language row, tapped through the real pointer path:
// each takes effect at once and is kept for the next start.
#include <string>

#include "app/art/art_library.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/text_label.h"
#include "game/flow/score_manager.h"
#include "sdk/device/game_helper.h"
#include "sdk/localisation/mutil_language.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

class ComfortSettings : public GameScene {
 protected:
  void TearDown() override {
    app::ShowBlockSymbols(false);  // the art outlives the scene
    sdk::MutilLanguage::Instance().setLang(0);
    GameScene::TearDown();
  }

  void OpenPause() {
    world->FindNode("Gameplay/Pause")->SetActive(true);
    StepFor(0.4);
  }
  engine::Node* Card() const { return world->FindNode("Gameplay/Pause/Frame/Card"); }
  void Press(const std::string& path) {
    Tap(Card()->FindChild(path)->WorldPosition());
    world->Step();
  }
  std::string Icon(const std::string& button) const {
    return Card()->FindChild(button + "/Icon")->GetComponent<engine::ScreenImage>()->sprite->name;
  }
};

TEST_F(ComfortSettings, VibrationOffSilencesTheMotorAndIsKept) {
  Launch();
  RunUntilOpen();
  OpenPause();
  EXPECT_EQ(Icon("Vibrate"), "vibrate_on") << "on until the player says otherwise";
  Press("Vibrate");
  EXPECT_EQ(Icon("Vibrate"), "vibrate_off");
  EXPECT_EQ(engine::Preferences::GetInt(sdk::GameHelper::kVibrationKey, -1), 0);
  engine::LogCapture log;
  Find<game::ScoreManager>()->InstantiateComboCrashEffect({}, 3);
  EXPECT_FALSE(log.Contains("mysdk Vibrate")) << "no call to the device plugin";

  Launch();  // a new start shows it off, and on again it vibrates
  RunUntilOpen();
  OpenPause();
  EXPECT_EQ(Icon("Vibrate"), "vibrate_off");
  Press("Vibrate");
  Find<game::ScoreManager>()->InstantiateComboCrashEffect({}, 3);
  EXPECT_TRUE(log.Contains("mysdk Vibrate 1"));
}

TEST_F(ComfortSettings, LessMotionStopsTheShakeAndStillsThePanels) {
  Launch();
  RunUntilOpen();
  OpenPause();
  EXPECT_EQ(Icon("ReducedMotion"), "motion_off");
  Press("ReducedMotion");
  EXPECT_EQ(engine::Preferences::GetInt("ReducedMotion"), 1);
  Press("Resume");
  StepFor(0.3);
  ASSERT_FALSE(world->FindNode("Gameplay/Pause")->ActiveSelf());

  Find<game::ScoreManager>()->InstantiateComboCrashEffect({}, 4);
  world->Step();
  EXPECT_FALSE(engine::Camera::Main()->node()->GetComponent<engine::CameraShake>()->IsShaking());

  world->FindNode("Gameplay/Pause")->SetActive(true);
  world->Step();
  EXPECT_FLOAT_EQ(Card()->localScale.x, 1) << "no pop";
  EXPECT_FLOAT_EQ(Card()->localPosition.y, 0) << "no rise";
  Press("Resume");
  EXPECT_LE(SecondsUntil([&] { return !world->FindNode("Gameplay/Pause")->ActiveSelf(); }), 0.15) << "a quicker exit";
}

TEST_F(ComfortSettings, ColourBlindModeRepaintsTheBlocksAtOnceAndAtTheNextStart) {
  Launch();
  RunUntilOpen();
  OpenPause();
  const engine::Texture& blocks = *app::GetArt().blocks->Get("kc_0")->texture;
  const std::uint32_t version = blocks.version;
  Press("ColourBlind");
  EXPECT_EQ(Icon("ColourBlind"), "symbols_on");
  EXPECT_EQ(engine::Preferences::GetInt("ColourBlind"), 1);
  EXPECT_EQ(blocks.version, version + 1) << "repainted in place";
  app::ShowBlockSymbols(false);  // as a fresh process would start
  Launch();
  EXPECT_EQ(blocks.version, version + 3) << "the next start paints the symbols again";
}

TEST_F(ComfortSettings, TheLanguageRowSwitchesEveryTextAndKeepsTheChoice) {
  Launch();
  RunUntilOpen();
  OpenPause();
  Press("Languages/Lang_es");
  EXPECT_EQ(Card()->FindChild("Title")->GetComponent<engine::TextLabel>()->text, "En pausa");
  EXPECT_EQ(world->FindNode("Gameplay/Content/BoardFrame/TutorialCaption")->GetComponent<engine::TextLabel>()->text,
            "Arrastra la pieza a la fila iluminada");
  EXPECT_EQ(engine::Preferences::GetString(sdk::MutilLanguage::kLangKey), "es");
  const auto pill = [&](const char* code) {
    return Card()->FindChild(std::string("Languages/Lang_") + code)->GetComponent<engine::ScreenImage>()->color;
  };
  EXPECT_NE(pill("es"), pill("vi")) << "the chosen one is lit, the others not";

  sdk::MutilLanguage::Instance().setLang(0);
  engine::Preferences::SetString(sdk::MutilLanguage::kLangKey, "es");
  sdk::MutilLanguage::Instance().startLang({"vi_VN"});
  EXPECT_EQ(sdk::MutilLanguage::Instance().idxLang, 2) << "the stored choice beats the device's language";
}

}  // namespace
