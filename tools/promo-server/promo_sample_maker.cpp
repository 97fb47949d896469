// promo-sample-maker DIR: writes the sample promotion tree served by promo-server: eight
// interstitial images for landscape and for portrait builds with their store-link list, the
// native-game id list of the app, and three native games (record and icon), plus a geo-IP
// answer. The images are drawn here (a colour per image, stripes and the image's number), so
// the tree can be made again at any time. With a second folder it also writes the game's
// built-in creatives there (the interstitial shown before any download, and five icons):
//
//   promo-sample-maker assets/promo-sample assets/ui/promo

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;

// The identifier the sample's id list is filed under: the game's own application identifier.
constexpr const char* kAppId = "com.streetbrawl.game";
constexpr int kInterstitials = 8;

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kPalette[] = {{200, 40, 40},  {40, 140, 200}, {60, 170, 80},  {220, 150, 30},
                            {140, 60, 180}, {30, 170, 160}, {210, 80, 140}, {90, 90, 100}};

// 3x5 digits, one row of three bits per entry, top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

class Canvas {
 public:
  Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h) * 3) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        set(x, y, fill);
  }
  void set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[static_cast<size_t>(y * w_ + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  void rect(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        set(x, y, c);
  }
  void stripes(Rgb c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (((x + y) / 24) % 2 == 0) set(x, y, c);
  }
  // The digit centred on the canvas, each font cell `cell` pixels wide.
  void digit(int d, int cell, Rgb c) {
    const int x0 = (w_ - 3 * cell) / 2, y0 = (h_ - 5 * cell) / 2;
    rect(x0 - cell / 2, y0 - cell / 2, 4 * cell, 6 * cell, {255, 255, 255});
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kDigits[d][row] & (4 >> col)) rect(x0 + col * cell, y0 + row * cell, cell, cell, c);
  }
  void disc(Rgb c) {
    const int r = std::min(w_, h_) / 2 - 4;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const int dx = x - w_ / 2, dy = y - h_ / 2;
        if (dx * dx + dy * dy <= r * r) set(x, y, c);
      }
  }
  bool write_jpeg(const fs::path& path) const {
    return stbi_write_jpg(path.c_str(), w_, h_, 3, px_.data(), 85) != 0;
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

Rgb darker(Rgb c) {
  return {static_cast<uint8_t>(c.r * 3 / 4), static_cast<uint8_t>(c.g * 3 / 4),
          static_cast<uint8_t>(c.b * 3 / 4)};
}

bool write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string store_link(const std::string& app) {
  return "https://store.example.com/apps/details?id=" + app;
}

bool make_interstitials(const fs::path& dir, int w, int h) {
  fs::create_directories(dir);
  std::string links;
  for (int n = 1; n <= kInterstitials; ++n) {
    const Rgb c = kPalette[n - 1];
    Canvas canvas(w, h, c);
    canvas.stripes(darker(c));
    canvas.digit(n, std::min(w, h) / 9, darker(darker(c)));
    if (!canvas.write_jpeg(dir / (std::to_string(n) + ".jpg"))) return false;
    // Comma- and line-separated on purpose: readers accept both.
    links += store_link("com.example.promo" + std::to_string(n)) + (n % 2 ? "," : "\n");
  }
  return write_text(dir / "inst_links.html", links);
}

struct NativeGame {
  const char* id;  // three parts: the record lives at PART3/PART1-PART2.html
  const char* record;
  Rgb colour;
};

bool make_natives(const fs::path& root) {
  const NativeGame games[] = {
      {"promo-roadrush-native",
       "https://store.example.com/apps/details?id=com.example.roadrush,Road Rush",
       {230, 90, 30}},
      {"promo-skyhop-native",
       "https://store.example.com/apps/details?id=com.example.skyhop\nSky Hop\n",
       {50, 120, 220}},
      // Only a link: the game shows its default name for it.
      {"promo-puzzlebox-native",
       "https://store.example.com/apps/details?id=com.example.puzzlebox",
       {120, 180, 60}},
  };
  fs::create_directories(root / kAppId);
  std::string ids;
  for (const NativeGame& g : games) {
    const std::string id = g.id;
    const size_t cut = id.rfind('-');
    const std::string part1 = id.substr(0, cut), part2 = id.substr(cut + 1);
    fs::create_directories(root / part2);
    if (!write_text(root / part2 / (part1 + ".html"), g.record)) return false;
    Canvas icon(128, 128, {255, 255, 255});
    icon.disc(g.colour);
    if (!icon.write_jpeg(root / part2 / (part1 + ".jpg"))) return false;
    ids += id + ",";
  }
  return write_text(root / kAppId / "links.html", ids);
}

// The game's own creatives: a dark interstitial with a white disc (slot 0, shown until a
// download arrives) and five icons for the banner and the tiles.
bool make_builtins(const fs::path& dir) {
  fs::create_directories(dir);
  Canvas inst(320, 180, {28, 34, 48});
  inst.stripes({38, 46, 64});
  inst.disc({235, 235, 240});
  inst.digit(0, 16, {28, 34, 48});
  if (!inst.write_jpeg(dir / "inst_0.jpg")) return false;
  for (int n = 1; n <= 5; ++n) {
    Canvas icon(128, 128, {255, 255, 255});
    icon.disc(kPalette[n + 1]);
    icon.digit(n, 12, darker(kPalette[n + 1]));
    if (!icon.write_jpeg(dir / ("icon_" + std::to_string(n) + ".jpg"))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool help = argc == 2 && std::string(argv[1]) == "--help";
  // An option is never a folder to write into.
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc == 3 && argv[2][0] == '-')) {
    (help ? std::cout : std::cerr) << "usage: promo-sample-maker DIR [BUILTIN_DIR]\n";
    return help ? 0 : 2;
  }
  const fs::path root = argv[1];
  std::error_code ec;
  fs::create_directories(root, ec);
  const bool ok = !ec && make_interstitials(root / "inst", 320, 180) &&
                  make_interstitials(root / "potrait" / "inst", 180, 320) && make_natives(root) &&
                  write_text(root / "geoip.json",
                             R"({"status":"success","country":"Canada","countryCode":"CA"})"
                             "\n");
  if (!ok) {
    std::cerr << "promo-sample-maker: cannot write the sample under " << root << "\n";
    return 1;
  }
  if (argc == 3 && !make_builtins(argv[2])) {
    std::cerr << "promo-sample-maker: cannot write the built-in creatives under " << argv[2]
              << "\n";
    return 1;
  }
  std::cout << "promo-sample-maker: wrote " << root << "\n";
  return 0;
}
