#pragma once
// Class-wide data of the start-up scene's loader, preloadingscene: whether the stored country
// is ignored (testing builds), which the language button and the release-date check consult.
// The loader sets it when the start-up scene wakes; until then it is false, as in a release
// build.

namespace game {

// One per running game: engine.statics<PreloadingSceneStatics>().
struct PreloadingSceneStatics {
  bool ignore_country = false;
};

}  // namespace game
