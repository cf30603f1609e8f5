#include "tools/simulate/sim_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/gfx/font.h"
#include "engine/gfx/image.h"
#include "engine/platform/png_codec.h"
#include "engine/platform/ttf_font_rasterizer.h"

namespace sim {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr int kWidth = 900, kHeight = 520;
constexpr int kLeft = 80, kRight = 30, kTop = 60, kBottom = 70;
constexpr Rgb kPaper{255, 255, 255}, kInk{40, 44, 52}, kGrid{226, 229, 235};
constexpr Rgb kBlue{66, 120, 210}, kOrange{235, 140, 50};

struct Series {
  std::string name;
  Rgb color;
  std::vector<double> values;
};

// A picture to draw bars and text on.
class Canvas {
 public:
  Canvas() : image_(kWidth, kHeight) { Fill(0, 0, kWidth, kHeight, kPaper); }

  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
        std::uint8_t* p = image_.At(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
  }

  // `align`: 0 left, 0.5 centred, 1 right of x; y is the text's top.
  void Text(const std::string& text, int x, int y, int size, Rgb c, double align = 0, bool bold = false) {
    engine::FontRasterizer* fonts = engine::FontRasterizer::Get();
    if (!fonts || text.empty()) return;
    const engine::Image glyphs = fonts->Render(text, size, bold);
    if (!glyphs.WellFormed()) return;
    const int left = x - static_cast<int>(align * glyphs.width);
    for (int gy = 0; gy < glyphs.height; ++gy)
      for (int gx = 0; gx < glyphs.width; ++gx) {
        const int px = left + gx, py = y + gy;
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
        const double a = glyphs.At(gx, gy)[3] / 255.0;
        std::uint8_t* p = image_.At(px, py);
        p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * a);
        p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * a);
        p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * a);
      }
  }

  const engine::Image& Image() const { return image_; }

 private:
  engine::Image image_;
};

std::string Label(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v >= 100 || v == std::floor(v) ? "%.0f" : "%.2g", v);
  return buf;
}

// A "nice" step for about five grid lines up to `top`.
double GridStep(double top) {
  const double raw = top / 5, magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * magnitude >= raw) return m * magnitude;
  return 10 * magnitude;
}

// Bars side by side for each label, one colour a series, with a legend.
engine::Image Bars(const std::string& title, const std::string& xTitle, const std::vector<std::string>& labels,
                   const std::vector<Series>& series) {
  Canvas c;
  double top = 0;
  for (const Series& s : series)
    for (const double v : s.values) top = std::max(top, v);
  if (top <= 0) top = 1;
  const double step = GridStep(top);
  top = std::ceil(top / step) * step;
  const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom, base = kHeight - kBottom;
  c.Text(title, kWidth / 2, 14, 22, kInk, 0.5, true);
  for (double v = 0; v <= top + step / 2; v += step) {
    const int y = base - static_cast<int>(v / top * plotH);
    c.Fill(kLeft, y, kWidth - kRight, y + 1, kGrid);
    c.Text(Label(v), kLeft - 8, y - 8, 14, kInk, 1);
  }
  const int groups = std::max<int>(1, static_cast<int>(labels.size()));
  const double groupW = static_cast<double>(plotW) / groups;
  const double barW = groupW * 0.8 / std::max<std::size_t>(1, series.size());
  const int labelEvery = std::max(1, groups / 12);
  for (int g = 0; g < groups; ++g) {
    const double x0 = kLeft + g * groupW + groupW * 0.1;
    for (std::size_t s = 0; s < series.size(); ++s) {
      const double v = g < static_cast<int>(series[s].values.size()) ? series[s].values[g] : 0;
      const int h = static_cast<int>(std::lround(v / top * plotH));
      const int bx = static_cast<int>(x0 + s * barW);
      c.Fill(bx, base - h, static_cast<int>(x0 + (s + 1) * barW) - 1, base, series[s].color);
    }
    if (g % labelEvery == 0 && g < static_cast<int>(labels.size()))
      c.Text(labels[g], static_cast<int>(x0 + groupW * 0.4), base + 6, 14, kInk, 0.5);
  }
  c.Fill(kLeft, base, kWidth - kRight, base + 2, kInk);
  c.Text(xTitle, kWidth / 2, kHeight - 30, 16, kInk, 0.5);
  int legendX = kWidth - kRight;
  for (auto s = series.rbegin(); s != series.rend(); ++s) {
    if (series.size() < 2) break;
    legendX -= 10 + static_cast<int>(s->name.size()) * 8 + 20;
    c.Fill(legendX, 44, legendX + 12, 56, s->color);
    c.Text(s->name, legendX + 16, 40, 14, kInk);
  }
  return c.Image();
}

engine::Image ScoreChart(const Tables& t) {
  std::vector<int> scores;
  for (const GameRow& g : t.games) scores.push_back(g.score);
  std::sort(scores.begin(), scores.end());
  const int hi = scores.empty() ? 1 : std::max(1, scores[static_cast<std::size_t>(0.99 * (scores.size() - 1))]);
  const double width = GridStep(hi) / 2;
  const int bins = static_cast<int>(std::ceil((hi + 1) / width));
  Series counts{"games", kBlue, std::vector<double>(static_cast<std::size_t>(bins), 0)};
  for (const int s : scores) counts.values[static_cast<std::size_t>(std::min(bins - 1, static_cast<int>(s / width)))] += 1;
  std::vector<std::string> labels;
  for (int b = 0; b < bins; ++b) labels.push_back(Label(b * width));
  return Bars("Games by score (" + std::to_string(scores.size()) + " games; the last bar holds the top 1%)", "score from", labels,
              {counts});
}

engine::Image AdsChart(const Tables& t) {
  std::map<int, std::array<double, 3>> days;  // sessions, full-screen, rewarded
  for (const SessionRow& s : t.sessions) {
    auto& d = days[s.day];
    d[0] += 1, d[1] += s.fullScreenAds, d[2] += s.rewardedVideos;
  }
  std::vector<std::string> labels;
  Series full{"full-screen", kBlue, {}}, videos{"rewarded video", kOrange, {}};
  for (const auto& [day, d] : days) {
    labels.push_back("day " + std::to_string(day + 1));
    full.values.push_back(d[1] / d[0]);
    videos.values.push_back(d[2] / d[0]);
  }
  return Bars("Ads per session, by day", "", labels, {full, videos});
}

engine::Image MissionsChart(const Tables& t) {
  std::map<int, std::pair<std::set<int>, double>> days;  // players, missions
  for (const SessionRow& s : t.sessions) {
    days[s.day].first.insert(s.player);
    days[s.day].second += s.missionsCompleted;
  }
  std::vector<std::string> labels;
  Series missions{"missions", kBlue, {}};
  for (const auto& [day, d] : days) {
    labels.push_back("day " + std::to_string(day + 1));
    missions.values.push_back(d.second / static_cast<double>(d.first.size()));
  }
  return Bars("Missions completed per player, by day", "", labels, {missions});
}

}  // namespace

bool DrawCharts(const Tables& tables, const std::string& folder, std::string& error) {
  engine::TtfFontRasterizer fonts;
  engine::FontRasterizer* before = engine::FontRasterizer::Get();
  engine::FontRasterizer::Set(&fonts);
  const std::filesystem::path dir(folder);
  bool ok = true;
  for (const auto& [name, image] : {std::pair{"scores.png", ScoreChart(tables)}, std::pair{"ads_by_day.png", AdsChart(tables)},
                                    std::pair{"missions_by_day.png", MissionsChart(tables)}})
    if (!engine::SavePng(image, (dir / name).string())) {
      error = "cannot write " + (dir / name).string();
      ok = false;
    }
  engine::FontRasterizer::Set(before);
  return ok;
}

}  // namespace sim
