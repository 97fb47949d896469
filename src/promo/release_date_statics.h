#pragma once
// ReadDateStatics, class-wide result of the release-date check (read_date): whether the game is
// past its release date, which opens the date-gated adverts and the buttons that wait for it. False
// until the check has run, as on a fresh install before the release date.

namespace game {

// One per running game: engine.statics<ReadDateStatics>().
struct ReadDateStatics {
  bool dev_release = false;
};

}  // namespace game
