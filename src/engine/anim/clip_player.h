#pragma once
// A simple player of named clips, without a state machine: play one, cross-fade to another,
// ask whether one is playing. Its clips raise their events as named messages on its own
// object and pose the bone objects below it, like the Animator's; it applies no root motion.
// A clip that does not loop stops at its end (after its end event) and holds its last pose.
//
// Content:
//   { "type": "ClipPlayer", "fields": {
//       "clips": [ { "name": "fade_in", "clip": "animation/ui/fade_in.clip.json" } ],
//       "play_on_start": "fade_in", "unscaled_time": false } }

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/bone_pose.h"
#include "engine/anim/clip_cursor.h"
#include "engine/core/type_registry.h"

namespace engine {

// A clip known to a ClipPlayer by name.
struct NamedClip {
  static constexpr std::string_view kTypeName = "NamedClip";
  static void bind(TypeBuilder<NamedClip>& type);
  std::string name;
  std::string clip;  // asset path
};

class ClipPlayer : public AnimatedComponent {
 public:
  static constexpr std::string_view kTypeName = "ClipPlayer";
  static void bind(TypeBuilder<ClipPlayer>& type);

  // Starts the named clip from its beginning at once; false for an unknown name or a clip that
  // cannot be loaded (logged once; whatever played goes on).
  bool play(const std::string& name);
  // Fades from the current pose to the named clip over `seconds`.
  bool cross_fade(const std::string& name, double seconds);
  void stop();
  bool is_playing() const { return playing_; }
  bool is_playing(std::string_view name) const { return playing_ && current_name_ == name; }
  // The clip playing (or held at its end), "" for none.
  const std::string& current_clip_name() const { return current_name_; }
  double normalized_time() const { return cursor_.normalized_time(); }
  void rebind_bones() { rig_.rebind(); }

  void awake() override;
  void start() override;
  void animate(double scaled_seconds, double unscaled_seconds) override;

  // Fields.
  std::vector<NamedClip> clips;
  std::string play_on_start;  // a clip name, or "" to wait for play()
  bool unscaled_time = false;
  float speed = 1;

 private:
  // Sends the events the latest advance crossed; false when a receiver restarted or stopped
  // the player or disabled it.
  bool raise_crossed_events();
  std::shared_ptr<const AnimationClip> find_clip(const std::string& name);
  std::string where() const;

  std::shared_ptr<const AnimationClip> current_;
  std::string current_name_;
  bool playing_ = false;
  ClipCursor cursor_;
  unsigned generation_ = 0;  // moves on with every play(), cross_fade() and stop()
  BoneRig rig_;
  ClipSampler sampler_;  // forgets the clip whenever current_ changes
  Pose fade_from_;
  Pose faded_;
  double fade_seconds_ = 0;
  double fade_elapsed_ = 0;
};

}  // namespace engine
