#pragma once
// What the player's fighter reads of an enemy when it picks its strikes: whether the enemy is
// alive and on screen, which way it faces, what it is doing and whether it is closing in. The
// enemy's brain implements this role; the player finds enemies by the tag "Enemy" and asks
// whichever of their components plays it.

#include "units/unit_state.h"

namespace game {

class IEnemyTarget {
 public:
  virtual ~IEnemyTarget() = default;
  virtual bool TargetIsDead() const = 0;
  virtual DIRECTION TargetDirection() const = 0;
  virtual UNITSTATE TargetState() const = 0;
  // Its tactic is to engage the player (not to wait, keep its distance or stand aside).
  virtual bool TargetEngages() const = 0;
  // Its mesh is drawn by some camera this frame.
  virtual bool TargetVisible() const = 0;
};

}  // namespace game
