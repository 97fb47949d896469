/*
 * Downloads promotion pictures, links and native-game records into slot arrays that the displays
 * read through the getters. The first object to awake becomes the kept one, sizes the arrays and
 * starts the requests; their callbacks then fill the slots in whatever order the answers come. One
 * interstitial image is fetched at first and further ones through check_more_inst_images, while
 * native games are walked by a routine that waits for each record before asking for the next. The
 * class-wide statics carry the counters and the kept object, and requests_ holds the ids that
 * on_disable cancels.
 */
#include "promo/get_data_from_server.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "engine/platform/online_config.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web_request.h"
#include "progress/pref_keys.h"
#include "promo/promo_config.h"

namespace game {

namespace {

constexpr std::string_view kPortraitFolder = "potrait/inst/";
constexpr std::string_view kLandscapeFolder = "inst/";
constexpr std::string_view kInstLinksFile = "inst_links.html";
constexpr std::string_view kOneEntryName = "Enjoy New Game";
// The geo-IP document's second member holds the country name.
constexpr size_t kCountryMember = 1;

bool IdCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Characters from `from` up to, not including, the second "-"; `next` is set past that "-"
// (or to the end).
std::string CutAtSecondHyphen(std::string_view id, size_t from, size_t& next) {
  int hyphens = 0;
  for (size_t i = from; i < id.size(); ++i) {
    if (id[i] == '-' && ++hyphens == 2) {
      next = i + 1;
      return std::string(id.substr(from, i - from));
    }
  }
  // Fewer than two hyphens remain, so the whole rest is the piece: from position 11 of
  // "alpha-beta-gamma" that is "gamma".
  next = id.size();
  return std::string(id.substr(from));
}

}  // namespace

std::vector<std::string> SplitPromoEntries(std::string_view text) {
  std::vector<std::string> out;
  size_t begin = 0;
  // Runs one step past the last character so that an entry without a closing separator is still
  // taken: "a, b\r\n,c" gives "a", "b" and "c", the "\r" going with the trimmed spaces.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',' && text[i] != '\n') continue;
    std::string_view entry = text.substr(begin, i - begin);
    while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.front())))
      entry.remove_prefix(1);
    while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.back())))
      entry.remove_suffix(1);
    if (!entry.empty()) out.emplace_back(entry);
    begin = i + 1;
  }
  return out;
}

bool SplitNativeGameId(std::string_view id, std::string& part1, std::string& part2) {
  part1.clear();
  part2.clear();
  if (std::count(id.begin(), id.end(), '-') < 2 || !std::all_of(id.begin(), id.end(), IdCharacter))
    return false;
  size_t next = 0;
  // The second cut starts where the first one stopped, and whatever follows a fourth hyphen is
  // dropped: "a-b-c-d-e" gives "a-b" and "c-d".
  std::string first = CutAtSecondHyphen(id, 0, next);
  size_t unused = 0;
  std::string second = CutAtSecondHyphen(id, next, unused);
  // "a--b" and the like leave a half empty or made of dots: no file is named that way.
  auto usable = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of('.') != std::string::npos;
  };
  // An id such as "a-b-" passes the hyphen count but leaves nothing for the second half; it is
  // refused while both outputs are still empty.
  if (!usable(first) || !usable(second)) return false;
  part1 = std::move(first);
  part2 = std::move(second);
  return true;
}

std::string PromotedAppId(std::string_view link) {
  const size_t eq = link.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string_view rest = link.substr(eq + 1);
  // "id=abc=1" gives "abc"; without a further "=" the search returns npos and substr takes the
  // whole rest.
  return std::string(rest.substr(0, rest.find('=')));
}

bool PromotesOtherApp(std::string_view link, std::string_view own_app_id) {
  // Tested first because PromotedAppId returns an empty id for such a link, which would then count
  // as different from this app.
  if (link.find('=') == std::string_view::npos) return false;
  return PromotedAppId(link) != own_app_id;
}

void Get_Data_From_Server::bind(engine::TypeBuilder<Get_Data_From_Server>& type) {
  type.field("screen_type_is", &Get_Data_From_Server::screen_type_is,
             "landscape or potrait: which interstitial folder is fetched")
      .field("account_nature_is", &Get_Data_From_Server::account_nature_is,
             "the server of the very first requests; the account's server after that")
      .field("account_is", &Get_Data_From_Server::account_is,
             "the publisher account (config/promo.json accounts); empty: the configured one")
      .field("total_inst_ads", &Get_Data_From_Server::total_inst_ads,
             "interstitial images on the server")
      .field("how_many_inst_games_have_to_fetch",
             &Get_Data_From_Server::how_many_inst_games_have_to_fetch,
             "interstitial slots filled per run")
      .field("total_native_ads", &Get_Data_From_Server::total_native_ads, "native-game slots")
      .field("how_many_native_games_have_to_fetch",
             &Get_Data_From_Server::how_many_native_games_have_to_fetch,
             "native games fetched per run")
      .operation("check_more_inst_images", &Get_Data_From_Server::check_more_inst_images)
      .operation("CallToDownloadNativeLinksAndNativeImages",
                 &Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages);
}

Get_Data_From_Server::Get_Data_From_Server() = default;
Get_Data_From_Server::~Get_Data_From_Server() = default;

GetDataFromServerStatics& Get_Data_From_Server::Statics(engine::Engine& engine) {
  return engine.statics<GetDataFromServerStatics>();
}

Get_Data_From_Server* Get_Data_From_Server::Find(engine::Engine& engine) {
  // The kept object is preferred unless it is on its way out; the tag search is the fallback and
  // may find nothing, so callers must handle nullptr.
  if (Get_Data_From_Server* kept = Statics(engine).kept.get();
      kept && !kept->object().is_destroying())
    return kept;
  engine::SceneObject* tagged = engine.find_with_tag(kTag);
  return tagged ? tagged->get_component<Get_Data_From_Server>() : nullptr;
}

bool Get_Data_From_Server::IsKept() const {
  return Statics(engine()).kept.get() == this;
}

void Get_Data_From_Server::awake() {
  GetDataFromServerStatics& s = Statics(engine());
  if (Get_Data_From_Server* kept = s.kept.get(); kept && kept != this) {
    // The promotion of this run is downloaded once: a copy in a reloaded scene goes when it
    // starts (not from here: between frames a destroy is immediate, and the object is still
    // being put together).
    copy_ = true;
    return;
  }
  s.kept = this;
  const PromoConfig& config = promo_config(engine());
  if (account_is.empty()) account_is = config.account;
  my_package_id = engine::application(engine()).application_id();
  object().set_tag(std::string(kTag));
  engine().mark_survives_scene_load(object());
  // Slot 0 of every array stays empty: slots are numbered from 1.
  Inst_images.assign(how_many_inst_games_have_to_fetch + 1, {});
  inst_links.assign(how_many_inst_games_have_to_fetch + 1, {});
  slot_image_no_.assign(how_many_inst_games_have_to_fetch + 1, 0);
  top_new_games_links.assign(total_inst_ads + 1, {});
  for (auto* v : {&native_game_id, &native_game_id_part1, &native_game_id_part2, &native_links,
                  &native_names})
    v->assign(total_native_ads + 1, {});
  native_images.assign(total_native_ads + 1, {});
  // The download callbacks index the arrays without sizing them, so arrays and addresses must both
  // be ready before the first request goes out.
  BuildAddresses();
  StartDownloads();
}

void Get_Data_From_Server::start() {
  if (copy_) engine().destroy(object());
}

void Get_Data_From_Server::on_disable() {
  if (!web_) return;
  for (uint64_t id : requests_)
    web_->cancel(id);
  requests_.clear();
  // Otherwise this count is lowered only by the callbacks of the requests just cancelled, and a
  // leftover value would use up slots in check_more_inst_images.
  inst_in_flight_ = 0;
  // Left true, it would make later calls merely extend native_end_ instead of starting a new
  // routine.
  native_fetching_ = false;
}

void Get_Data_From_Server::on_destroy() {
  on_disable();
  // A copy is destroyed too, and must not clear the reference to the object that stays.
  if (IsKept()) Statics(engine()).kept = nullptr;
}

void Get_Data_From_Server::Track(uint64_t request) {
  requests_.push_back(request);
  // Finished ids are harmless to cancel; keep the list from growing without end.
  if (requests_.size() > 64) requests_.erase(requests_.begin(), requests_.begin() + 32);
}

std::string Get_Data_From_Server::Root() const {
  return promo_config(engine()).root(account_nature_is == account_type::global_account);
}

std::string Get_Data_From_Server::InstFolder() const {
  return std::string(screen_type_is == screen_type::potrait ? kPortraitFolder : kLandscapeFolder);
}

void Get_Data_From_Server::BuildAddresses() {
  // Built before the account lookup below, so the first call uses the server set in the field and
  // later calls the one belonging to the account. An account that is not in the configuration
  // leaves account_nature_is as it was.
  inst_images_account_string = Root() + InstFolder();
  inst_links_account_string = inst_images_account_string + std::string(kInstLinksFile);
  const PromoConfig& config = promo_config(engine());
  auto it = config.accounts.find(account_is);
  if (it != config.accounts.end()) {
    account_nature_is =
        it->second.global ? account_type::global_account : account_type::local_account;
    account_name_is = it->second.code;
  }
  // Calls Root() again after the lookup, so this address follows the account's server from the
  // first call on.
  native_links_account_string = Root() + my_package_id + "/links.html";
}

void Get_Data_From_Server::StartDownloads() {
  web_ = engine().system<engine::WebRequestSystem>();
  if (!web_) return;  // no network in this run: the displays keep their built-in creatives
  if (Root().empty()) {
    engine().log().warning(
        "Get_Data_From_Server: no promotion server in config/promo.json; nothing is downloaded");
    return;
  }
  LookUpCountry();
  DownloadNativeIds();
  DownloadTopNewGames();
  GetDataFromServerStatics& s = Statics(engine());
  // Must be drawn before DownloadInstImage, which reads the image number from here; max keeps the
  // range valid when total_inst_ads is 0.
  s.inst_random_no = engine().random().range_inclusive(1, std::max(1, total_inst_ads));
  // The starting number is remembered because inst_random_no moves on, while FillInstLinks still
  // has to predict which image each unfilled slot will get.
  first_inst_no_ = s.inst_random_no;
  DownloadInstLinks();
  DownloadInstImage();
}

std::string Get_Data_From_Server::Checked(const std::string& link) {
  engine::Application& app = engine::application(engine());
  if (app.allows_url(link)) return link;
  app.note_refused_url("Get_Data_From_Server: downloaded link", link);
  // Callers store this empty result in the slot, which readers take as nothing downloaded.
  return {};
}

void Get_Data_From_Server::LookUpCountry() {
  const std::string url = promo_config(engine()).geoip_url;
  if (url.empty()) return;
  Track(web_->get_text(
      url,
      [this](const engine::WebResponse& r) {
        // A failed lookup stores nothing: the country stays unknown rather than made up.
        if (!r.ok) {
          engine().log().info("Get_Data_From_Server: country lookup failed: " + r.error);
          return;
        }
        std::string error;
        const auto country = engine::json_member_string(r.body, kCountryMember, error);
        if (!country) {
          engine().log().warning("Get_Data_From_Server: country lookup " + r.url + ": the answer " +
                                 error + "; nothing stored");
          return;
        }
        engine::preferences(engine()).set_string(pref_keys::kWhichCountry, *country);
      },
      this));
}

void Get_Data_From_Server::DownloadInstLinks() {
  Track(web_->get_text(
      inst_links_account_string,
      [this](const engine::WebResponse& r) {
        if (!r.ok) {
          engine().log().info("Get_Data_From_Server: " + r.error);
          return;
        }
        // The whole list is kept because the links are assigned again after each image that lands
        // in a slot; list and images may arrive in either order.
        inst_link_entries_ = SplitPromoEntries(r.body);
        FillInstLinks();
      },
      this));
}

// Slot s holds the link of the image it holds, or of the image it is to hold: images
// first_inst_no_, first_inst_no_ + 1, ... in download order. A failed image therefore never
// shifts the links of the later ones.
void Get_Data_From_Server::FillInstLinks() {
  const int count = static_cast<int>(inst_link_entries_.size());
  if (count == 0) return;
  dummy_inst_var = 0;
  // Image numbers wrap at the shorter of the list and total_inst_ads. With 8 links and a first
  // image 7, slots 1 to 4 stand for images 7, 8, 9 and 10, and so take entries 6, 7, 0 and 1,
  // counted from 0.
  const int cycle = std::min(count, std::max(1, total_inst_ads));
  for (int slot = 1; slot <= how_many_inst_games_have_to_fetch; ++slot) {
    // A filled slot uses the image it really holds. If image 7 failed and image 8 landed in slot
    // 1, that slot now takes the link of image 8 rather than the predicted 7.
    const int image_no =
        slot_image_no_[slot] > 0 ? slot_image_no_[slot] : first_inst_no_ + slot - 1;
    inst_links[slot] = Checked(inst_link_entries_[(image_no - 1) % cycle]);
    ++dummy_inst_var;
  }
}

void Get_Data_From_Server::DownloadInstImage() {
  GetDataFromServerStatics& s = Statics(engine());
  // Copied into the callback, since inst_random_no may have advanced by the time the answer comes.
  const int image_no = s.inst_random_no;
  ++inst_in_flight_;
  Track(web_->get_image(
      inst_images_account_string + std::to_string(image_no) + ".jpg",
      [this, image_no](const engine::ImageResponse& r) {
        // Lowered on failure as well, so that a failed image frees its place and a later
        // check_more_inst_images call can ask for another.
        --inst_in_flight_;
        if (!r.ok) {
          engine().log().info("Get_Data_From_Server: " + r.error);
          return;
        }
        GetDataFromServerStatics& st = Statics(engine());
        ++st.inst_counter;
        // Slots are given out in order of arrival, and the arrays end at this limit; an image
        // beyond it is counted but not stored.
        if (st.inst_counter > how_many_inst_games_have_to_fetch) return;
        Inst_images[st.inst_counter] = r.image;
        slot_image_no_[st.inst_counter] = image_no;
        FillInstLinks();
      },
      this));
}

void Get_Data_From_Server::check_more_inst_images() {
  if (!web_ || Root().empty()) return;
  // Picks up the account's server, which the very first addresses may not have used.
  BuildAddresses();
  GetDataFromServerStatics& s = Statics(engine());
  // Images still on their way count: calls close together never ask for more than the slots.
  if (s.inst_counter + inst_in_flight_ >= how_many_inst_games_have_to_fetch) return;
  // Steps to the next image and wraps at the end: with 8 images, 3 becomes 4 and 8 becomes 1.
  s.inst_random_no = s.inst_random_no % std::max(1, total_inst_ads) + 1;
  DownloadInstImage();
}

void Get_Data_From_Server::DownloadNativeIds() {
  Track(web_->get_text(
      native_links_account_string,
      [this](const engine::WebResponse& r) {
        if (!r.ok) {
          engine().log().info("Get_Data_From_Server: " + r.error);
          return;
        }
        const std::vector<std::string> ids = SplitPromoEntries(r.body);
        const int count = std::min<int>(total_native_ads, static_cast<int>(ids.size()));
        for (int i = 1; i <= count; ++i) {
          // Slot i belongs to entry i - 1 even when an id is refused, so one bad id does not shift
          // the games after it. The two halves are written straight into their arrays and are left
          // empty on refusal.
          if (!SplitNativeGameId(ids[i - 1], native_game_id_part1[i], native_game_id_part2[i])) {
            engine().log().warning("Get_Data_From_Server: native game id '" + ids[i - 1] +
                                   "' is not three hyphen-joined parts of letters and digits; "
                                   "slot " +
                                   std::to_string(i) + " stays empty");
            continue;
          }
          // Stored only after the split succeeded: FetchNativeGames takes a non-empty id as proof
          // that both halves are usable.
          native_game_id[i] = ids[i - 1];
        }
        CallToDownloadNativeLinksAndNativeImages(2);
      },
      this));
}

void Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages(int ToDownload) {
  if (!web_ || ToDownload <= 0) return;
  // NativeGamesDownloaded starts at 1, so it is one more than the icons received; with a limit of
  // 5 the fetching ends once it reaches 6.
  if (NativeGamesDownloaded >= how_many_native_games_have_to_fetch + 1) return;
  if (native_fetching_) {
    native_end_ += ToDownload;  // the running fetch takes these on
    return;
  }
  // The end is exclusive: the first call, with 2 to download, gives cursor 1 and end 3, which
  // covers slots 1 and 2.
  native_cursor_ = NativeGamesDownloaded;
  native_end_ = NativeGamesDownloaded + ToDownload;
  // Set before the routine starts, because clearing it is the routine's last step.
  native_fetching_ = true;
  start_routine(FetchNativeGames(), "FetchNativeGames");
}

std::string Get_Data_From_Server::NativeBase(int slot) const {
  // The second half names the folder and the first half the file: "alpha-beta-gamma" is found
  // under "gamma/alpha-beta", to which callers add ".html" or ".jpg".
  return Root() + native_game_id_part2[slot] + "/" + native_game_id_part1[slot];
}

engine::Routine Get_Data_From_Server::FetchNativeGames() {
  // native_end_ is read again on each pass, so slots added during a fetch are taken on; the second
  // test keeps the cursor inside the arrays whatever amount was asked for.
  while (native_cursor_ < native_end_ && native_cursor_ <= total_native_ads) {
    const int slot = native_cursor_++;
    if (native_game_id[slot].empty()) continue;
    // Cleared before the request, or the wait below would be satisfied at once by the previous
    // slot's record.
    native_answer_.reset();
    Track(web_->get_text(
        NativeBase(slot) + ".html",
        [this](const engine::WebResponse& r) {
          native_answer_ = std::make_unique<engine::WebResponse>(r);
        },
        this));
    co_await engine::wait_until([this] { return native_answer_ != nullptr; });
    // A kept record is followed by a pause of one real second; a failed or empty one moves
    // straight on to the next slot.
    if (TakeNativeRecord(slot, *native_answer_)) co_await engine::wait_real_seconds(1);
  }
  native_fetching_ = false;
}

bool Get_Data_From_Server::TakeNativeRecord(int slot, const engine::WebResponse& r) {
  if (!r.ok) {
    engine().log().info("Get_Data_From_Server: " + r.error);
    return false;
  }
  const std::vector<std::string> entries = SplitPromoEntries(r.body);
  if (entries.empty()) {
    engine().log().warning("Get_Data_From_Server: " + r.url + " is empty; slot " +
                           std::to_string(slot) + " stays empty");
    return false;
  }
  // A refused link is stored as empty, yet the record still counts as taken and its icon is still
  // requested.
  native_links[slot] = Checked(entries[0]);
  native_names[slot] = entries.size() > 1 ? entries[1] : std::string(kOneEntryName);
  Statics(engine()).native_random_no = slot;
  DownloadNativeIcon(slot, NativeBase(slot) + ".jpg");
  return true;
}

void Get_Data_From_Server::DownloadNativeIcon(int slot, std::string url) {
  Track(web_->get_image(
      std::move(url),
      [this, slot](const engine::ImageResponse& r) {
        if (r.ok) {
          // Counted when the icon arrives, not the record, so a game whose icon fails does not
          // bring the limit closer.
          ++NativeGamesDownloaded;
          native_images[slot] = r.image;
        } else {
          engine().log().info("Get_Data_From_Server: " + r.error);
        }
        BuildAddresses();
      },
      this));
}

void Get_Data_From_Server::DownloadTopNewGames() {
  Track(web_->get_text(
      inst_links_account_string,
      [this](const engine::WebResponse& r) {
        if (!r.ok) return;  // the interstitial links download logs the same failure
        const std::vector<std::string> entries = SplitPromoEntries(r.body);
        // Capped at both the list and the array: with 8 slots, a file of 12 entries fills slots 1
        // to 8 and the rest is ignored.
        const int count = std::min<int>(total_inst_ads, static_cast<int>(entries.size()));
        for (int i = 1; i <= count; ++i)
          top_new_games_links[i] = Checked(entries[i - 1]);
      },
      this));
}

std::string Get_Data_From_Server::get_inst_link(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(inst_links.size())) return {};
  return inst_links[slot];
}

const engine::Image* Get_Data_From_Server::get_inst_image(int slot) const {
  // The pointer refers to the downloader's own array, which awake sizes once; a caller that needs
  // the picture longer than this object lives must copy it.
  if (slot < 0 || slot >= static_cast<int>(Inst_images.size()) || Inst_images[slot].empty())
    return nullptr;
  return &Inst_images[slot];
}

const engine::Image* Get_Data_From_Server::get_native_image(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(native_images.size()) || native_images[slot].empty())
    return nullptr;
  return &native_images[slot];
}

std::string Get_Data_From_Server::get_me_random_inst_link() {
  if (top_new_games_links.size() < 2) return {};
  // Bounded by the array as well as the field, in case total_inst_ads was changed after awake. The
  // slot drawn may still be empty, so the result can be an empty string.
  const int last = std::min<int>(total_inst_ads, static_cast<int>(top_new_games_links.size()) - 1);
  return top_new_games_links[engine().random().range_inclusive(1, last)];
}

}  // namespace game
