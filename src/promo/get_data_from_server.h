#pragma once
// Get_Data_From_Server: the publisher's promotion content, downloaded at start-up by one kept
// object tagged "ads_obj" (the first one created; a later copy in a reloaded scene removes
// itself). It fetches, through the engine's web requests, the interstitial images and their
// store links, the native games (id list, then a record and an icon per game), the top new
// games links and the player's country (stored as "which_country"). Nothing is written to disk:
// every start downloads again, and a failed download leaves its slot empty, so the displays
// keep their built-in creatives.
//
// Downloaded store links pass the application's open-address check before they are kept; a
// link to a host that is not listed is dropped and logged once. Image sizes are checked by the
// engine before decoding, and every transfer is bounded in size and time by the engine.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {
class WebRequestSystem;
struct WebResponse;
}  // namespace engine

namespace game {

enum class screen_type { landscape = 0, potrait = 1 };
enum class account_type { local_account = 0, global_account = 1 };

class Get_Data_From_Server;

// Class-wide: the interstitial image last asked for (1..8), the images downloaded so far, the
// native slot being fetched, and the kept downloader.
struct GetDataFromServerStatics {
  int inst_random_no = 0;
  int inst_counter = 0;
  int native_random_no = 0;
  engine::Ref<Get_Data_From_Server> kept;
};

// Entries of a promotion text file: split at "," and line breaks, trimmed, empty ones dropped.
std::vector<std::string> SplitPromoEntries(std::string_view text);
// Cuts a native-game id into the two halves its files are named by: part1 runs up to the
// second "-", part2 from after it up to the next second "-" ("alpha-beta-gamma" gives
// "alpha-beta" and "gamma"). False, leaving both empty, for an id with fewer than two hyphens
// or with characters other than letters, digits, ".", "_" and "-" (they would change the path).
bool SplitNativeGameId(std::string_view id, std::string& part1, std::string& part2);
// The app a store link names: the text after its first "=" up to a further "=", if any; empty
// when the link has no "=".
std::string PromotedAppId(std::string_view link);
// Whether a downloaded promotion may be shown instead of a built-in one: its link names an app
// (has "=") and that app is not this one.
bool PromotesOtherApp(std::string_view link, std::string_view own_app_id);

class Get_Data_From_Server : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Get_Data_From_Server";
  static constexpr std::string_view kTag = "ads_obj";
  static void bind(engine::TypeBuilder<Get_Data_From_Server>& type);
  static GetDataFromServerStatics& Statics(engine::Engine& engine);

  Get_Data_From_Server();
  ~Get_Data_From_Server() override;
  // The downloader on the object tagged "ads_obj", or nullptr.
  static Get_Data_From_Server* Find(engine::Engine& engine);

  void awake() override;
  void start() override;
  void on_disable() override;
  void on_destroy() override;

  // Slots count from 1; an empty string or nullptr means nothing downloaded there.
  std::string get_inst_link(int slot) const;
  const engine::Image* get_inst_image(int slot) const;
  std::string get_me_random_inst_link();
  const engine::Image* get_native_image(int slot) const;

  // Fetches the next interstitial image, at most four per run.
  void check_more_inst_images();
  // Fetches up to `ToDownload` more native games (record, then icon).
  void CallToDownloadNativeLinksAndNativeImages(int ToDownload);

  screen_type screen_type_is = screen_type::landscape;
  account_type account_nature_is = account_type::global_account;
  std::string account_is;  // a key of config/promo.json's accounts; empty: the configured one
  std::string account_name_is;
  std::string my_package_id;
  int total_inst_ads = 8;
  int how_many_inst_games_have_to_fetch = 4;
  std::vector<engine::Image> Inst_images;
  std::vector<std::string> inst_links;
  int dummy_inst_var = 0;
  std::vector<std::string> top_new_games_links;
  int total_native_ads = 5;
  int how_many_native_games_have_to_fetch = 5;
  int NativeGamesDownloaded = 1;
  std::vector<std::string> native_game_id, native_game_id_part1, native_game_id_part2;
  std::vector<std::string> native_links, native_names;
  std::vector<engine::Image> native_images;
  std::string inst_images_account_string, inst_links_account_string;
  std::string native_links_account_string, native_images_account_string;

 private:
  bool IsKept() const;
  std::string Root() const;
  std::string InstFolder() const;
  void BuildAddresses();
  void StartDownloads();
  void LookUpCountry();
  void DownloadInstLinks();
  void DownloadInstImage();
  void FillInstLinks();
  void DownloadNativeIds();
  void DownloadTopNewGames();
  void DownloadNativeIcon(int slot, std::string url);
  engine::Routine FetchNativeGames();
  // Keeps a native game's record; false when the answer held none.
  bool TakeNativeRecord(int slot, const engine::WebResponse& r);
  std::string NativeBase(int slot) const;
  // A downloaded store link as kept: itself when the application would open it, else empty.
  std::string Checked(const std::string& link);
  void Track(uint64_t request);

  engine::WebRequestSystem* web_ = nullptr;
  std::vector<uint64_t> requests_;
  std::vector<std::string> inst_link_entries_;  // the whole links file
  std::vector<int> slot_image_no_;              // image number held by each interstitial slot
  int inst_in_flight_ = 0;
  int first_inst_no_ = 0;
  int native_cursor_ = 0;  // next native slot the fetch routine asks for
  int native_end_ = 0;     // the routine stops before this slot
  bool native_fetching_ = false;
  bool copy_ = false;  // a second promotion object, removed when it starts
  std::unique_ptr<engine::WebResponse> native_answer_;  // the record the fetch waits for
};

}  // namespace game
