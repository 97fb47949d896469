/*
 * Parses clip JSON into time-sorted tracks and samples them at a given time. Parsing reads the
 * length first, since key and event times are checked against it, and then sorts each track, which
 * the sampling relies on for its binary search. Sampling finds the two keys around a time, turns
 * the time into a fraction between them and blends. A caller-held hint remembers the last segment,
 * so that steady playback mostly avoids the search.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_file_reader.h"
#include "engine/anim/bone_name_ids.h"

namespace engine {

namespace {
// Stable, so keys with equal times keep their authored order and can form a step. With keys at 0,
// 1, 1 and 2, times just below 1 blend towards the second key, while time 1 itself yields the
// third.
template <class Key>
void sort_by_time(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The index of the first key after `time` (keys sorted, at least two, time inside them).
template <class Key>
size_t segment_end(const std::vector<Key>& keys, double time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](double t, const Key& k) { return t < k.time; });
  // The clamp keeps both the result and the index before it valid. A NaN time, for example,
  // compares false with everything and reaches the end of the list, which becomes the last key.
  return static_cast<size_t>(std::clamp<std::ptrdiff_t>(
      it - keys.begin(), 1, static_cast<std::ptrdiff_t>(keys.size()) - 1));
}

// The same index, tried first at `hint` and the segment after it. For a time strictly between
// the first and the last key, the first key after it is the one end `e` with
// keys[e - 1].time <= time < keys[e].time, so a hint that passes that test is the answer.
template <class Key>
size_t segment_end(const std::vector<Key>& keys, double time, uint32_t& hint) {
  auto ends_segment = [&](size_t e) {
    return e >= 1 && e < keys.size() && keys[e - 1].time <= time && time < keys[e].time;
  };
  // With keys at 0, 0.5, 1 and 2 and a hint of 1, time 0.6 fails the first test, passes the second
  // and moves the hint to 2. Jumps, such as a loop's restart, fall through to the search. A fresh
  // hint of 0 fails the first test and so tries the first segment next.
  if (ends_segment(hint)) return hint;
  if (ends_segment(size_t{hint} + 1)) return ++hint;
  const size_t found = segment_end(keys, time);
  hint = static_cast<uint32_t>(found);
  return found;
}

template <class Key>
float segment_fraction(const Key& a, const Key& b, double time) {
  const double span = b.time - a.time;
  // Keys at the same time would divide by zero; 1 picks the later one. Otherwise time 0.75 between
  // keys at 0.5 and 1.5 gives 0.25.
  return span <= 0 ? 1.0f : static_cast<float>(std::clamp((time - a.time) / span, 0.0, 1.0));
}

// Linear between position keys (sorted), held outside them; zero without keys. `hint` as for
// segment_end.
Vec3 sample_positions(const std::vector<PositionKey>& keys, double time, uint32_t& hint) {
  if (keys.empty()) return Vec3::zero();
  // This line and the next leave just times strictly between the first and last key, which the
  // hinted search requires.
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().position;
  if (time >= keys.back().time) return keys.back().position;
  const size_t b = segment_end(keys, time, hint);
  const PositionKey& ka = keys[b - 1];
  const PositionKey& kb = keys[b];
  return Vec3::lerp(ka.position, kb.position, segment_fraction(ka, kb, time));
}

Vec3 sample_positions(const std::vector<PositionKey>& keys, double time) {
  uint32_t hint = 0;
  return sample_positions(keys, time, hint);
}

bool read_time(AnimFileReader& r, const Json& j, double length, double& out) {
  if (!r.required(j, "time", out)) return false;
  // Both ends are allowed: in a clip of length 2, time 2 passes and 2.1 is reported. NaN needs its
  // own test because it fails both comparisons.
  if (out < 0 || out > length || std::isnan(out)) {
    PointerScope at(r, "time");
    r.error("time " + std::to_string(out) + " lies outside the clip (0.." + std::to_string(length) +
            ")");
    return false;
  }
  return true;
}

// An event is kept whole or not at all: any problem reported while reading it, even an unknown
// key, raises the failure count and drops it.
void read_event(AnimFileReader& r, const Json& j, double length, std::vector<ClipEvent>& out) {
  if (!r.expect_object(j, "an event")) return;
  const int failures = r.failures();
  r.check_keys(j, {"time", "operation", "string", "float", "int"});
  ClipEvent e;
  read_time(r, j, length, e.time);
  if (r.required(j, "operation", e.operation) && e.operation.empty()) {
    PointerScope at(r, "operation");
    r.error("an event needs an operation name");
  }
  const int arguments = static_cast<int>(j.contains("string")) +
                        static_cast<int>(j.contains("float")) + static_cast<int>(j.contains("int"));
  if (arguments > 1) r.error("an event takes at most one argument: 'string', 'float' or 'int'");
  std::string s;
  float f = 0;
  int i = 0;
  if (r.optional(j, "string", s)) e.argument = s;
  if (r.optional(j, "float", f)) e.argument = f;
  if (r.optional(j, "int", i)) e.argument = i;
  if (r.failures() == failures) out.push_back(std::move(e));
}

void read_root_motion(AnimFileReader& r, const Json& j, double length, AnimationClip& clip) {
  if (!j.is_array()) {
    r.error(std::string("expected a list of position keys, got ") + j.type_name());
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    PointerScope at(r, i);
    if (!r.expect_object(j[i], "a position key")) continue;
    r.check_keys(j[i], {"time", "position"});
    PositionKey key;
    bool ok = read_time(r, j[i], length, key.time);
    // The position is read before ok is tested, so a key with a bad time still gets its position
    // checked and reported.
    ok = r.required(j[i], "position", key.position) && ok;
    if (ok) clip.root_motion.push_back(key);
  }
  sort_by_time(clip.root_motion);
}

// One key of a bone track: a time and a rotation, a position or both. A part that cannot be
// read is left out and the other kept.
void read_bone_key(AnimFileReader& r, const Json& j, double length, BoneTrack& track) {
  if (!r.expect_object(j, "a bone key")) return;
  r.check_keys(j, {"time", "rotation", "position"});
  double time = 0;
  const bool timed = read_time(r, j, length, time);
  if (!j.contains("rotation") && !j.contains("position")) {
    r.error("a bone key needs a 'rotation', a 'position' or both");
    return;
  }
  RotationKey rotation{time, {}};
  // Reading comes before the timed test, so that errors in the value are reported even when the
  // time is bad and the key is dropped.
  if (r.optional(j, "rotation", rotation.rotation) && timed) track.rotations.push_back(rotation);
  PositionKey position{time, {}};
  if (r.optional(j, "position", position.position) && timed) track.positions.push_back(position);
}

void read_bones(AnimFileReader& r, const Json& j, double length, AnimationClip& clip) {
  if (!r.expect_object(j, "bone tracks by bone name")) return;
  for (const auto& [bone, keys] : j.items()) {
    PointerScope at(r, bone);
    if (!keys.is_array()) {
      r.error(std::string("expected a list of bone keys, got ") + keys.type_name());
      continue;
    }
    BoneTrack track;
    track.bone = bone;
    track.bone_id = bone_name_id(bone);
    for (size_t i = 0; i < keys.size(); ++i) {
      PointerScope key_at(r, i);
      read_bone_key(r, keys[i], length, track);
    }
    sort_by_time(track.rotations);
    sort_by_time(track.positions);
    // Must follow the sorting, because each arc joins two neighbouring rotation keys.
    track.prepare_arcs();
    if (!track.rotations.empty() || !track.positions.empty())
      clip.bones.push_back(std::move(track));
  }
}

bool read_length(AnimFileReader& r, const Json& doc, double& length) {
  if (!r.required(doc, "length", length)) return false;
  // Written as a negation so that NaN is refused as well. A zero length would later be a divisor
  // in root_position_played().
  if (!(length > 0) || !std::isfinite(length)) {
    PointerScope at(r, "length");
    r.error("a clip's length must be a number of seconds above 0");
    return false;
  }
  return true;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::parse(std::string_view text,
                                                          const std::string& file,
                                                          std::vector<ContentError>& errors,
                                                          Logger& log) {
  AnimFileReader r(file, errors, log);
  auto doc = r.parse(text);
  if (!doc || !r.expect_object(*doc, "a clip")) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->file = file;
  try {
    r.check_keys(*doc, {"length", "loop", "events", "root_motion", "bones"});
    if (!read_length(r, *doc, clip->length)) return nullptr;
    r.optional(*doc, "loop", clip->loop);
    if (auto it = doc->find("events"); it != doc->end()) {
      PointerScope at(r, "events");
      if (!it->is_array())
        r.error(std::string("expected a list of events, got ") + it->type_name());
      // The type is tested again here because an object also has a size, but indexing it by number
      // throws.
      for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
        PointerScope event_at(r, i);
        read_event(r, (*it)[i], clip->length, clip->events);
      }
      sort_by_time(clip->events);
    }
    if (auto it = doc->find("root_motion"); it != doc->end()) {
      PointerScope at(r, "root_motion");
      read_root_motion(r, *it, clip->length, *clip);
    }
    if (auto it = doc->find("bones"); it != doc->end()) {
      PointerScope at(r, "bones");
      read_bones(r, *it, clip->length, *clip);
    }
  } catch (const std::exception& e) {
    // The readers check types before reading; this is the boundary for anything they missed.
    r.error(std::string("cannot read clip: ") + e.what());
    return nullptr;
  }
  return clip;
}

Quat BoneTrack::sample_rotation(double time, uint32_t& hint) const {
  if (rotations.empty()) return Quat::identity();
  if (rotations.size() == 1 || time <= rotations.front().time) return rotations.front().rotation;
  if (time >= rotations.back().time) return rotations.back().rotation;
  const size_t b = segment_end(rotations, time, hint);
  const RotationKey& ka = rotations[b - 1];
  const RotationKey& kb = rotations[b];
  const float t = segment_fraction(ka, kb, time);
  // Prepared arcs number one fewer than the keys: three rotations have two arcs, and b = 2 uses
  // arcs[1]. Only the counts are compared, so call prepare_arcs() again after changing any
  // rotation.
  if (arcs.size() + 1 == rotations.size()) return arcs[b - 1].at(t);
  return Quat::slerp(ka.rotation, kb.rotation, t);
}

void BoneTrack::prepare_arcs() {
  arcs.clear();
  for (size_t i = 1; i < rotations.size(); ++i)
    arcs.emplace_back(rotations[i - 1].rotation, rotations[i].rotation);
}

Quat BoneTrack::sample_rotation(double time) const {
  uint32_t hint = 0;
  return sample_rotation(time, hint);
}

Vec3 BoneTrack::sample_position(double time, uint32_t& hint) const {
  return sample_positions(positions, time, hint);
}

Vec3 BoneTrack::sample_position(double time) const {
  return sample_positions(positions, time);
}

Vec3 AnimationClip::root_position(double time) const {
  return sample_positions(root_motion, time);
}

Vec3 AnimationClip::root_position_played(double played, bool looping) const {
  if (root_motion.empty()) return Vec3::zero();
  // Playing exactly one length still returns the end position, not the start of a second loop.
  if (!looping || played <= length) return root_position(std::min(played, length));
  const double loops = std::floor(played / length);
  // A track running from x = 0 to 3 over 2 s, played for 5 s, has 2 full loops worth 3 each plus
  // the position at 1 s, 1.5, giving 7.5. Subtracting the start keeps a track's initial offset
  // from being added once per loop.
  const Vec3 per_loop = root_position(length) - root_position(0);
  return per_loop * static_cast<float>(loops) + root_position(played - loops * length);
}

}  // namespace engine
