#pragma once
// read_date_starter: the start-up scene's recorder of the release date. Like read_date it
// stores "dev_rel" = 1 once the expected date is reached, but not for a player stored as being
// in Pakistan (unless the country is ignored, as in testing builds); it opens no gate of its
// own.

#include "promo/read_date.h"

namespace game {

class read_date_starter final : public read_date {
 public:
  static constexpr std::string_view kTypeName = "read_date_starter";
  using RegisteredBase = read_date;
  static void bind(engine::TypeBuilder<read_date_starter>& /*type*/) {}

  void awake() override { RunGate(); }

 protected:
  bool MayStoreRelease() const override;
};

}  // namespace game
