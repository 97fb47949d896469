#pragma once
// A clip: a length, a loop flag, events (time -> operation name with an optional argument), an
// optional root-motion position track and rotation and position tracks for the bones of a model.
// Clips are JSON files under assets/animation/ (see docs/animation.md), read once and shared.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/data/content_error.h"

namespace engine {

struct ClipEvent {
  double time = 0;        // seconds into the clip, 0..length
  std::string operation;  // raised by name on the animated object's components
  Value argument;         // empty, a string, a float or an int
};

struct PositionKey {
  double time = 0;
  Vec3 position;
};

struct RotationKey {
  double time = 0;
  Quat rotation;
};

// Local rotations and positions of one bone over the clip; linear (spherical for rotations)
// between keys, held outside them. A track has rotation keys, position keys or both.
struct BoneTrack {
  std::string bone;
  std::vector<RotationKey> rotations;  // in time order
  std::vector<PositionKey> positions;  // in time order
  uint32_t bone_id = 0;                // bone_name_id(bone); 0 until noted
  // arcs[i] runs from rotation key i to key i + 1, once prepare_arcs() made them; a track
  // without them samples the same rotations, working each arc out again.
  std::vector<QuatArc> arcs;
  void prepare_arcs();
  Quat sample_rotation(double time) const;
  Vec3 sample_position(double time) const;
  // The same values, starting the key search at `hint` (the end key of the segment sampled last
  // time) and leaving there the one found: time mostly moves on by less than a segment.
  Quat sample_rotation(double time, uint32_t& hint) const;
  Vec3 sample_position(double time, uint32_t& hint) const;
};

class AnimationClip {
 public:
  // Reads a clip file. Problems go to `errors` (file, JSON pointer, reason) and the log; the
  // parts that can be read are kept. nullptr when the text is no usable clip at all.
  static std::shared_ptr<const AnimationClip> parse(std::string_view text, const std::string& file,
                                                    std::vector<ContentError>& errors, Logger& log);

  // The position of the root-motion track at `time` (clamped to the clip), zero without one.
  Vec3 root_position(double time) const;
  // The root position after playing for `played` seconds: a looping clip adds one whole
  // loop's displacement per completed loop, a clip that does not loop holds its end.
  Vec3 root_position_played(double played, bool looping) const;
  bool has_root_motion() const { return !root_motion.empty(); }

  std::string file;  // the path it was loaded from, for messages
  double length = 1;
  bool loop = false;
  std::vector<ClipEvent> events;         // in time order (authored order for equal times)
  std::vector<PositionKey> root_motion;  // in time order
  std::vector<BoneTrack> bones;
};

}  // namespace engine
