#pragma once
// read_date: the release-date gate of the start-up scene. Date-gated adverts and the buttons
// that wait for the release (can_enable) appear only from the expected date (UTC) on. Once the
// date has been seen it is stored ("dev_rel" = 1) and the gate stays open for good, whatever
// the device's clock says later. Runs when created and on Check_For_Release (testing builds
// move the expected year back to 2010, which opens it at once).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "promo/release_date_statics.h"

namespace engine {
class Engine;
}

namespace game {

class read_date : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "read_date";
  static void bind(engine::TypeBuilder<read_date>& type);

  void awake() override { Check_For_Release(); }
  void Check_For_Release();

  // Today on or after `expected`, in calendar order.
  static bool Released(const CalendarDate& today, const CalendarDate& expected);
  // Today in UTC (or the day the class-wide state is told to take).
  static CalendarDate Today(engine::Engine& engine);

  int date = 0;
  int month = 0;
  int year = 0;
  int expected_date = 28;
  int expected_month = 5;
  int expected_year = 2016;

 protected:
  // Whether reaching the date may be stored; the start-up recorder asks about the country.
  virtual bool MayStoreRelease() const { return true; }
  CalendarDate Expected() const { return {expected_date, expected_month, expected_year}; }
  // The shared steps: creates "dev_rel", reads today; true when released (stored or reached).
  bool RunGate();
};

void register_read_date_types(engine::TypeRegistry& registry);

}  // namespace game
