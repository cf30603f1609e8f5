// Every screen in every shipped language: no text runs out of its button, its panel or the screen,
// and none is squeezed past reading; and on a phone-sized window every button takes a finger
// (48 dp). With BRIXEL_FIT_SHOTS=DIR each screen is also written there as a picture.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/input/button.h"
#include "engine/platform/png_codec.h"
#include "engine/platform/software_rasterizer.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "game/flow/score_manager.h"
#include "game/flow/setting.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/games_service/leaderboard_screen.h"
#include "sdk/localisation/mutil_language.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

struct Rect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(engine::Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  bool Inside(const Rect& r, float slack) const {
    return x0 >= r.x0 - slack && x1 <= r.x1 + slack && y0 >= r.y0 - slack && y1 <= r.y1 + slack;
  }
  float W() const { return x1 - x0; }
  float H() const { return y1 - y0; }
};

// Where a renderer draws, in pixels.
Rect Drawn(engine::Renderer2D& r) {
  engine::DrawList list;
  r.Collect(list, *engine::Camera::Main());
  Rect out;
  for (const auto& v : list.Vertices()) out.Add(v.position);
  return out;
}

// A hit area, in pixels.
Rect HitArea(const engine::Clickable& c) {
  const engine::Affine2 m = c.node()->WorldMatrix();
  Rect out;
  for (const float sx : {-0.5f, 0.5f})
    for (const float sy : {-0.5f, 0.5f}) {
      const engine::Vec2 p = m.Apply({c.offset.x + c.size.x * sx, c.offset.y + c.size.y * sy});
      out.Add(engine::Camera::Main()->WorldToScreenPoint({p.x, p.y, 0}));
    }
  return out;
}

class ScreenFit : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::FontRasterizer::Set(&fonts);
  }
  void TearDown() override {
    engine::FontRasterizer::Set(nullptr);
    adnet::AdScreen::Clear();
    games_service::LeaderboardScreen::Hide();
    sdk::MutilLanguage::Instance().setLang(0);
    GameScene::TearDown();
  }

  template <class T>
  std::vector<T*> Active() const {
    std::vector<T*> all;
    for (const auto& root : world->Roots()) root->GetComponentsInChildren(all, false);
    return all;
  }

  // The screens, one after the other: the game screen, each panel, the ad overlay and the
  // leaderboard; `check` looks at each once it has come to rest.
  template <class Check>
  void EachScreen(Check check) {
    check("game");
    const char* panels[] = {"Gameplay/Pause",
                            "Gameplay/GameOver",
                            "Gameplay/Content/SecondChance/SecondChancePanel",
                            "Gameplay/MissionsCanvas/MissionsPanel",
                            "Gameplay/Content/ChangeOffer",
                            "Gameplay/Content/ChangeChooser",
                            "Gameplay/Consent"};
    for (const char* path : panels) {
      engine::Node* panel = world->FindNode(path);
      if (!panel) {
        ADD_FAILURE() << "no panel " << path;
        continue;
      }
      for (engine::Node* up = panel->Parent(); up; up = up->Parent()) up->SetActive(true);
      panel->SetActive(true);
      StepFor(0.6);
      check(path);
      panel->SetActive(false);
      world->Step();
    }
    adnet::AdScreen::OpenOverlay(adnet::AdScreen::NewId(), "Network B", adnet::OverlayKind::RewardedVideo, 5, [](bool) {});
    StepFor(0.1);
    check("ad");
    adnet::AdScreen::Clear();
    games_service::LeaderboardScreen::Show();
    StepFor(0.1);
    check("leaderboard");
    games_service::LeaderboardScreen::Hide();
    world->Step();
  }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("BRIXEL_FIT_SHOTS");
    if (!dir) return;
    engine::DrawList list;
    engine::CollectScene(*world, *engine::Camera::Main(), list);
    list.Sort();
    const int w = engine::Screen::width, h = engine::Screen::height;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h);
    engine::SoftwareRasterizer().Draw(list, frame.data(), w, h, w);
    engine::Image img(w, h);
    for (std::size_t i = 0; i < frame.size(); ++i)
      for (int k = 0; k < 4; ++k) img.pixels[i * 4 + k] = static_cast<std::uint8_t>(frame[i] >> (8 * k));
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '_');
    engine::SavePng(img, std::string(dir) + "/" + file + ".png");
  }

  engine::TtfFontRasterizer fonts;
};

TEST_F(ScreenFit, EveryTextFitsItsButtonPanelAndScreenInEveryLanguage) {
  Launch();
  RunUntilOpen();
  sdk::MutilLanguage& texts = sdk::MutilLanguage::Instance();
  ASSERT_EQ(texts.listLang.size(), sdk::MutilLanguage::kShippedLangs.size());
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  // A banner under every screen, as a network puts one once the level allows it, made anew in
  // each language.
  adnet::BannerOnScreen banner;
  banner.id = adnet::AdScreen::NewId();
  banner.network = "Network B";
  for (int lang = 0; lang < static_cast<int>(texts.listLang.size()); ++lang) {
    texts.setLang(lang);
    adnet::AdScreen::PutBanner(banner);
    EachScreen([&](const std::string& name) {
      Shot(texts.listLang[lang] + "_" + name);
      for (engine::TextLabel* label : Active<engine::TextLabel>()) {
        if (!label->Visible() || label->text.empty() || label->color.a <= 0) continue;
        const Rect text = Drawn(*label);
        if (text.W() <= 0) continue;
        // The rows of other pages of a paged list lie beyond its viewport, off the screen.
        if (PathOf(label->node()).find("/Viewport/") != std::string::npos && !text.Inside(screen, 0)) continue;
        const std::string where = texts.listLang[lang] + ", " + name + ": " + PathOf(label->node()) + " \"" + label->text + "\"";
        // Its own height unshrunk: a text squeezed below 60 % of it is as good as cut.
        const float asked = label->fontSize * std::abs(label->node()->WorldScale().y) * engine::Camera::Main()->PixelsPerUnit();
        const float full =
            static_cast<float>(fonts.Render(label->text, std::max(1, static_cast<int>(std::lround(asked))), label->bold).height);
        EXPECT_GE(text.H(), 0.6f * full) << where << " is shrunk past reading";
        EXPECT_TRUE(text.Inside(screen, 1)) << where << " runs off the screen";
        Rect box = screen;
        for (engine::Node* up = label->node()->Parent(); up; up = up->Parent()) {
          if (auto* button = up->GetComponent<engine::Clickable>(); button && up->GetComponent<engine::ScreenImage>()) {
            box = Drawn(*up->GetComponent<engine::ScreenImage>());
            break;
          }
          if (engine::Node* backdrop = up->FindChild("Backdrop"); backdrop && backdrop->GetComponent<engine::ScreenImage>()) {
            box = Drawn(*backdrop->GetComponent<engine::ScreenImage>());
            break;
          }
        }
        EXPECT_TRUE(text.Inside(box, 1)) << where << " runs out of its button or panel";
      }
    });
  }
}

TEST_F(ScreenFit, EveryButtonTakesAFingerOnAPhoneSizedWindow) {
  engine::Screen::Set(1080, 2400);
  constexpr float kFinger = 48 * 2.625f;  // 48 dp at 2.625 px a dp
  Launch();
  RunUntilOpen();
  int seen = 0;
  EachScreen([&](const std::string& name) {
    for (engine::Clickable* c : Active<engine::Clickable>()) {
      if (!c->interactable) continue;
      const Rect area = HitArea(*c);
      ++seen;
      EXPECT_GE(std::min(area.W(), area.H()), kFinger - 0.5f)
          << name << ": " << PathOf(c->node()) << " takes " << area.W() << " x " << area.H() << " px";
    }
  });
  EXPECT_GT(seen, 20) << "the walk found the buttons";
}

}  // namespace
