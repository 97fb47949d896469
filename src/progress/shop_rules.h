#pragma once
// The rules the fighter and weapon screens share: stepping through numbered items with
// wrap-around, the first-start ownership of an item, the owned or locked look of a sub-panel,
// and paying a price read from a label. Fighters and weapons are numbered from 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Engine;
class SceneObject;
class UiImage;
}  // namespace engine

namespace game::shop_rules {

// The number after `current`, 1 after `total`.
int NextNumber(int current, int total);
// The number before `current`; `total` before 1 (and for anything below 1).
int PreviousNumber(int current, int total);
bool IsItemNumber(int n, int total);

// A stored or requested item number outside 1..`total` is logged once and read as 1, so the
// screen stays usable with the first item.
int UsableNumber(engine::Engine& engine, int n, int total, std::string_view what);

// Shows `panels[n]` (or hides it); numbers outside the array do nothing.
void SetPanel(const std::vector<engine::ObjectRef>& panels, int n, bool active);
// Hides panels 1..last (index 0 holds no item).
void HidePanels(const std::vector<engine::ObjectRef>& panels);
// Logs once, for `screen`, every number in 1..`total` without a sub-panel.
void ReportMissingPanels(engine::Engine& engine, const std::vector<engine::ObjectRef>& panels,
                         int total, std::string_view screen);

// A fresh installation owns item 1 only: stores that under `key` when it is missing.
void CreateOwnershipDefault(engine::Engine& engine, const std::string& key, int n);
// The owned look when `key` holds a value other than 0, else the locked look.
void ShowOwnership(engine::Engine& engine, const std::string& key,
                   const engine::ObjectRef& locked_obj, const engine::ObjectRef& unlocked_obj);

// The price written in the UiText of `label`: a whole decimal number of at least 0, nothing
// else. Anything else is logged once (naming `who` and the label) and gives nullopt.
std::optional<int> PriceIn(engine::Engine& engine, const engine::SceneObject* label,
                           std::string_view who);
// The stored coin balance (0 when missing).
int Balance(engine::Engine& engine);
// Takes `price` from the stored balance when it suffices; false (and nothing stored) otherwise.
bool Pay(engine::Engine& engine, int price);

// `image` takes on the look (texture, rectangle, colour) of the hidden sample `look`.
void TakeLook(engine::UiImage* image, const engine::UiImage* look);

}  // namespace game::shop_rules
