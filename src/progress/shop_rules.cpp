/*
 * Helpers for screens that step through numbered items, show one sub-panel per item and sell items
 * for coins. A panel array is indexed directly by item number, so its slot 0 stands for no item. A
 * purchase takes two calls in order: PriceIn turns the label's text into a number or nullopt, then
 * Pay checks and lowers the stored balance; recording what was bought is left to the caller. No
 * state is held here, since ownership and coins are read from the preferences on each call.
 */
#include "progress/shop_rules.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "progress/pref_keys.h"

namespace game::shop_rules {

int NextNumber(int current, int total) {
  // With a total of 5, 4 gives 5 and 5 wraps to 1; a stray 0 or 9 also gives 1, so the result is
  // an item number whenever total is at least 1.
  return current + 1 > total || current < 1 ? 1 : current + 1;
}

int PreviousNumber(int current, int total) {
  // With a total of 5, 3 gives 2 and 1 wraps to 5; a stray 9 also lands on 5.
  return current <= 1 || current - 1 > total ? total : current - 1;
}

bool IsItemNumber(int n, int total) {
  return n >= 1 && n <= total;
}

int UsableNumber(engine::Engine& engine, int n, int total, std::string_view what) {
  if (IsItemNumber(n, total)) return n;
  engine.log().once(engine::LogLevel::kWarning, std::string(what) + " " + std::to_string(n) +
                                                    " is not one of 1.." + std::to_string(total) +
                                                    "; the first one is used");
  return 1;
}

void SetPanel(const std::vector<engine::ObjectRef>& panels, int n, bool active) {
  if (n >= 0 && n < static_cast<int>(panels.size())) engine::set_active(panels[n], active);
}

void HidePanels(const std::vector<engine::ObjectRef>& panels) {
  for (size_t n = 1; n < panels.size(); ++n)
    engine::set_active(panels[n], false);
}

void ReportMissingPanels(engine::Engine& engine, const std::vector<engine::ObjectRef>& panels,
                         int total, std::string_view screen) {
  for (int n = 1; n <= total; ++n) {
    // A slot past the end of the array and an empty reference both count as missing.
    if (n < static_cast<int>(panels.size()) && panels[n]) continue;
    engine.log().once(engine::LogLevel::kWarning,
                      std::string(screen) + ": no sub-panel for number " + std::to_string(n));
  }
}

void CreateOwnershipDefault(engine::Engine& engine, const std::string& key, int n) {
  auto& prefs = engine::preferences(engine);
  // An existing key is left alone, so an item bought earlier stays owned on later starts.
  if (!prefs.has_key(key)) prefs.set_int(key, n == 1 ? 1 : 0);
}

void ShowOwnership(engine::Engine& engine, const std::string& key,
                   const engine::ObjectRef& locked_obj, const engine::ObjectRef& unlocked_obj) {
  const bool owned = engine::preferences(engine).get_int(key) != 0;
  engine::set_active(unlocked_obj, owned);
  engine::set_active(locked_obj, !owned);
}

std::optional<int> PriceIn(engine::Engine& engine, const engine::SceneObject* label,
                           std::string_view who) {
  const engine::UiText* text = label ? label->get_component<engine::UiText>() : nullptr;
  if (!text) {
    engine.log().once(engine::LogLevel::kWarning,
                      std::string(who) + ": the price label has no text; nothing bought");
    return std::nullopt;
  }
  const std::string& s = text->get_text();
  int price = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), price);
  // from_chars stops at the first character that is no digit, so comparing `end` rejects "1,200"
  // and "500 coins". A leading space or a number too large for int sets `error`, and "-5" parses
  // but fails the last test.
  if (s.empty() || error != std::errc() || end != s.data() + s.size() || price < 0) {
    engine.log().once(engine::LogLevel::kWarning, std::string(who) + ": the price \"" + s +
                                                      "\" on '" + label->name() +
                                                      "' is not a whole number; nothing bought");
    return std::nullopt;
  }
  return price;
}

int Balance(engine::Engine& engine) {
  return engine::preferences(engine).get_int(pref_keys::kTotalCoins, 0);
}

bool Pay(engine::Engine& engine, int price) {
  const int balance = Balance(engine);
  // A balance equal to the price is enough: 500 coins pay for 500 and leave 0.
  if (balance < price) return false;
  engine::preferences(engine).set_int(pref_keys::kTotalCoins, balance - price);
  return true;
}

void TakeLook(engine::UiImage* image, const engine::UiImage* look) {
  if (!image || !look) return;
  image->texture = look->texture;
  image->uv_min = look->uv_min;
  image->uv_max = look->uv_max;
  image->color = look->color;
}

}  // namespace game::shop_rules
