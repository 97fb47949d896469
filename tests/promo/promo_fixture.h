#pragma once
// A game world with the online services the promotion uses, pointed at a promotion server on
// 127.0.0.1: web requests with short limits, analytics as JSON lines in a folder of the test's
// own, the game's own configuration (links, hosts the application may open) and, unless a test
// serves something else, the sample promotion tree (assets/promo-sample) as promo-server serves
// it. Nothing here touches the real network.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/online/loopback_server.h"
#include "engine/online/online_test_util.h"
#include "engine/platform/application.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/int_store.h"
#include "engine/platform/local_ad_mediation.h"
#include "engine/platform/online_config.h"
#include "engine/platform/web_request.h"
#include "promo/ads_count_analytics.h"
#include "promo/get_data_from_server.h"
#include "promo/promo_config.h"
#include "support/world_fixture.h"

namespace promo_test {

class PromoWorld : public testing_support::WorldTest {
 protected:
  PromoWorld() {
    std::random_device rd;
    data_dir_ = std::filesystem::temp_directory_path() /
                ("sb_promo_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(data_dir_);
    // The promotion asks for a dozen files at once and keeps connections open: enough server
    // threads that none waits past the short time limits (as it would on a slow sanitized
    // build).
    server_.http().new_task_queue = [] { return new httplib::ThreadPool(32); };
    make_world();
  }
  ~PromoWorld() override {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }

  // A fresh engine on the game's content with web requests and file analytics.
  void make_world() {
    make_engine(game_assets());
    install_game_systems();
    // Short limits, but room for a connection the loopback server's short listen queue made
    // wait for the kernel's second try (a second), as a dozen requests at once can.
    engine::WebConfig web = online_test::test_web_config();
    web.connect_timeout_seconds = 3;
    web.total_timeout_seconds = 4;
    web_ = &world().add_system(std::make_unique<engine::WebRequestSystem>(web));
    analytics_ = &world().add_system(
        std::make_unique<engine::FileAnalytics>(data_dir_, engine::AnalyticsConfig{}, nullptr,
                                                [this] { return world().time().real_time(); }));
  }

  // The desktop's advert service, online as the web requests have learnt it; with
  // `network_fails` no network advert is ever ready, so the publisher's own ones show.
  engine::LocalAdMediation& add_ads(bool network_fails) {
    engine::LocalAdsConfig config;
    config.network_fails = network_fails;
    return add_ads(config);
  }
  // The advert service as the desktop game ships it (assets/config/ads.json).
  engine::LocalAdMediation& add_shipped_ads() {
    return add_ads(engine::LocalAdsConfig::from_json(
        engine::load_online_config(world().assets(), "config/ads.json", world().log()),
        world().log()));
  }
  engine::LocalAdMediation& add_ads(const engine::LocalAdsConfig& config) {
    ads_ = &world().add_system(std::make_unique<engine::LocalAdMediation>(
        config, engine::IntStore::in_memory(), [this] { return world().time().real_time(); },
        [this] { return web_->internet_reachable(); }));
    ads_->set_consent(true);
    ads_->initialise();
    return *ads_;
  }

  // Serves the sample tree at the server's root and points the promotion at it.
  void serve_sample() {
    const auto root = std::filesystem::path(SB_ASSETS_DIR) / "promo-sample";
    ASSERT_TRUE(server_.http().set_mount_point("/", root.string()));
    start_server();
  }
  void start_server() {
    server_.start();
    point_at(server_.url("/"));
  }
  void point_at(const std::string& root) { game::promo_config(world()).use_server(root); }

  // The kept promotion object, as the start-up scene creates it.
  game::Get_Data_From_Server& start_download() {
    engine::SceneObject& o = world().create_object("Promotion");
    game::Get_Data_From_Server& d = o.add_component<game::Get_Data_From_Server>();
    o.add_component<game::Ads_Count_Analytics>();
    return d;
  }

  // Frames, with the network given a moment in each, until `done` holds or `frames` ran.
  bool run_until(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (web_->in_flight() > 0) web_->poll(5);
      step();
    }
    return done();
  }
  // Until no transfer is left and the native fetch has had its pauses.
  void run_downloads() {
    run_until([this] { return web_->in_flight() == 0; });
    step_seconds(2.5);
    run_until([this] { return web_->in_flight() == 0; });
  }

  // The analytics lines written so far.
  std::vector<std::string> analytics_lines() const {
    std::vector<std::string> lines;
    std::ifstream in(data_dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  const std::vector<std::string>& opened() { return engine::application(world()).opened_urls(); }

  std::filesystem::path data_dir_;
  online_test::LoopbackServer server_;
  engine::WebRequestSystem* web_ = nullptr;
  engine::FileAnalytics* analytics_ = nullptr;
  engine::LocalAdMediation* ads_ = nullptr;
};

}  // namespace promo_test
