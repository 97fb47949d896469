/*
 * Decides whether the release day has come and keeps the answer in the class-wide dev_release.
 * Check_For_Release runs the gate, which trusts a stored non-zero flag first and otherwise
 * compares today's date with the expected one. read_date_starter adds a condition on when a
 * positive answer may be stored.
 */
#include "promo/read_date.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "menus/startup_loader.h"
#include "progress/pref_keys.h"
#include "promo/read_date_starter.h"

namespace game {

void read_date::bind(engine::TypeBuilder<read_date>& type) {
  type.field("date", &read_date::date, "today's day of month (UTC), set by the check")
      .field("month", &read_date::month, "today's month 1..12")
      .field("year", &read_date::year, "today's year")
      .field("expected_date", &read_date::expected_date, "the release day")
      .field("expected_month", &read_date::expected_month, "the release month")
      .field("expected_year", &read_date::expected_year, "the release year")
      .operation("Check_For_Release", &read_date::Check_For_Release);
}

// The first differing part decides, from year down to day: day 3 of month 2 is past day 28 of
// month 1 in the same year. The release day itself counts as released.
bool read_date::Released(const CalendarDate& today, const CalendarDate& expected) {
  if (today.year != expected.year) return today.year > expected.year;
  if (today.month != expected.month) return today.month > expected.month;
  return today.day >= expected.day;
}

CalendarDate read_date::Today(engine::Engine& engine) {
  // A date set in the statics replaces the clock.
  if (const auto& fixed = engine.statics<ReadDateStatics>().today) return *fixed;
  // The time is cut down to whole days because year_month_day converts from a day count.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{days};
  return {static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year())};
}

bool read_date::RunGate() {
  auto& prefs = engine::preferences(engine());
  if (!prefs.has_key(pref_keys::kDevRel)) prefs.set_int(pref_keys::kDevRel, 0);
  // Once the flag is stored the clock is no longer read, and date, month and year keep their
  // earlier values.
  if (prefs.get_int(pref_keys::kDevRel) != 0) return true;
  const CalendarDate today = Today(engine());
  date = today.day;
  month = today.month;
  year = today.year;
  if (!Released(today, Expected())) return false;
  // When storing is not allowed the gate still opens for this run, but the date is compared again
  // at the next check.
  if (MayStoreRelease()) prefs.set_int(pref_keys::kDevRel, 1);
  return true;
}

void read_date::Check_For_Release() {
  engine().statics<ReadDateStatics>().dev_release = RunGate();
}

bool read_date_starter::MayStoreRelease() const {
  // With ignore_country set, the stored country plays no part.
  const bool ignored = engine().statics<PreloadingSceneStatics>().ignore_country;
  return ignored ||
         engine::preferences(engine()).get_string(pref_keys::kWhichCountry) != "Pakistan";
}

void register_read_date_types(engine::TypeRegistry& registry) {
  registry.add<read_date>();
  registry.add<read_date_starter>();
}

}  // namespace game
