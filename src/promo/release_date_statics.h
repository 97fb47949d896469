#pragma once
// ReadDateStatics, class-wide result of the release-date check (read_date): whether the game is
// past its release date, which opens the date-gated adverts and the buttons that wait for it. False
// until the check has run, as on a fresh install before the release date.

#include <optional>

namespace game {

struct CalendarDate {
  int day = 1;
  int month = 1;  // 1..12
  int year = 1970;
};

// One per running game: engine.statics<ReadDateStatics>().
struct ReadDateStatics {
  bool dev_release = false;
  // The day the check takes as today; unset: the device's date in UTC.
  std::optional<CalendarDate> today;
};

}  // namespace game
