/*
 * Turns JSON values into typed fields and rewrites references inside copied values. The read_value
 * overloads check the JSON kind first and report a mismatch through the ReadContext, whose path of
 * pushed steps says where in the document the value sits. Structs and enums go through the global
 * TypeRegistry, so types must be registered there before their fields or value names can be read.
 * On a mismatch the scalar, vector, rotation and colour readers return false and leave `out` as it
 * was, so defaults or template values survive.
 */
#include "engine/data/field_codec.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

bool json_is_array(const Json& j) {
  return j.is_array();
}
bool json_is_null(const Json& j) {
  return j.is_null();
}
bool json_is_object(const Json& j) {
  return j.is_object();
}
size_t json_size(const Json& j) {
  return j.size();
}
// `index` must be below json_size(j): the const operator[] does not check the range as at() would.
const Json& json_at(const Json& j, size_t index) {
  return j[index];
}
const char* json_type_name(const Json& j) {
  return j.type_name();
}

// Every push needs its pop, or later errors would name the wrong place; PointerScope pairs them
// even on an early return.
void ReadContext::push(std::string_view key) {
  path_.emplace_back(key);
}
void ReadContext::push(size_t index) {
  path_.push_back(std::to_string(index));
}
void ReadContext::pop() {
  path_.pop_back();
}

// Steps "a/b" and 2 give "/a~1b/2". With no steps the result is empty, which is the JSON pointer
// to the whole document.
std::string ReadContext::pointer() const {
  std::string out;
  for (const auto& step : path_) {
    out += '/';
    // JSON pointer escaping: "~" -> "~0", "/" -> "~1".
    for (char ch : step) {
      if (ch == '~') {
        out += "~0";
      } else if (ch == '/') {
        out += "~1";
      } else {
        out += ch;
      }
    }
  }
  return out;
}

namespace {
// Hands `ok` back so that a caller can check, report and leave in one line.
bool expect(bool ok, const Json& j, const char* what, ReadContext& ctx) {
  if (!ok) ctx.error(std::string("expected ") + what + ", got " + j.type_name() + " " + j.dump());
  return ok;
}

// `out` must have room for max_count floats. Entries past the array's length keep what the caller
// put there, and a bad element stops the read with earlier ones already written, which is why
// callers pass a local array and copy it only on success.
bool read_floats(const Json& j, float* out, size_t min_count, size_t max_count, const char* what,
                 ReadContext& ctx) {
  if (!expect(j.is_array() && j.size() >= min_count && j.size() <= max_count, j, what, ctx)) {
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!expect(j[i].is_number(), j, what, ctx)) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool read_value(const Json& j, bool& out, ReadContext& ctx) {
  if (!expect(j.is_boolean(), j, "true or false", ctx)) return false;
  out = j.get<bool>();
  return true;
}

bool read_value(const Json& j, int& out, ReadContext& ctx) {
  // A number written with a fraction, even 3.0, is stored by the parser as a float and is refused
  // here.
  if (!expect(j.is_number_integer(), j, "an integer", ctx)) return false;
  // Read wide first, so that 3000000000 is reported as out of range instead of wrapping to a
  // negative int.
  const auto v = j.get<int64_t>();
  if (!expect(v >= INT32_MIN && v <= INT32_MAX, j, "a 32-bit integer", ctx)) return false;
  out = static_cast<int>(v);
  return true;
}

bool read_value(const Json& j, float& out, ReadContext& ctx) {
  if (!expect(j.is_number(), j, "a number", ctx)) return false;
  out = j.get<float>();
  return true;
}

bool read_value(const Json& j, double& out, ReadContext& ctx) {
  if (!expect(j.is_number(), j, "a number", ctx)) return false;
  out = j.get<double>();
  return true;
}

bool read_value(const Json& j, std::string& out, ReadContext& ctx) {
  if (!expect(j.is_string(), j, "a string", ctx)) return false;
  out = j.get<std::string>();
  return true;
}

bool read_value(const Json& j, Vec2& out, ReadContext& ctx) {
  float v[2];
  if (!read_floats(j, v, 2, 2, "[x, y]", ctx)) return false;
  out = {v[0], v[1]};
  return true;
}

bool read_value(const Json& j, Vec3& out, ReadContext& ctx) {
  float v[3];
  if (!read_floats(j, v, 3, 3, "[x, y, z]", ctx)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool read_value(const Json& j, Quat& out, ReadContext& ctx) {
  if (j.is_object()) {
    // The keys are checked before they are read, because the const operator[] must not be given a
    // missing key. Requiring size 4 also refuses extra keys.
    const bool ok = j.size() == 4 && j.contains("x") && j.contains("y") && j.contains("z") &&
                    j.contains("w") && j["x"].is_number() && j["y"].is_number() &&
                    j["z"].is_number() && j["w"].is_number();
    if (!expect(ok, j, "Euler degrees [x, y, z] or a quaternion {x, y, z, w}", ctx)) return false;
    out = Quat{j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>(), j["w"].get<float>()}
              .normalized();
    return true;
  }
  float v[3];
  if (!read_floats(j, v, 3, 3, "Euler degrees [x, y, z] or a quaternion {x, y, z, w}", ctx)) {
    return false;
  }
  out = Quat::euler(v[0], v[1], v[2]);
  return true;
}

bool read_value(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    if (!expect(shape, j, "a colour \"#rrggbb\" or \"#rrggbbaa\"", ctx)) return false;
    float c[4] = {1, 1, 1, 1};
    // Takes two digits per channel after the '#'. "#ff8000" runs with i = 0, 2, 4: ff gives
    // 255/255 = 1, 80 gives 128/255 = about 0.5, 00 gives 0. Alpha keeps its preset 1 unless the
    // nine-character form adds a fourth pair.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
      if (!expect(hi >= 0 && lo >= 0, j, "hex digits in a colour", ctx)) return false;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  // Alpha is preset to 1, so [r, g, b] is opaque.
  float c[4] = {1, 1, 1, 1};
  if (!read_floats(j, c, 3, 4, "a colour [r, g, b] or [r, g, b, a] (0..1)", ctx)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool read_value(const Json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // The number is the mask itself, not a layer index: 5 selects layers by bits 0 and 2, and -1
    // sets all 32 bits.
    out.bits = static_cast<uint32_t>(j.get<int64_t>());
    return true;
  }
  if (!expect(j.is_array(), j, "a list of layer names or a bit mask", ctx)) return false;
  LayerMask mask;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    PointerScope at(ctx, i);
    const int layer = j[i].is_string() ? ctx.layer_by_name(j[i].get<std::string>()) : -1;
    // An unknown name is reported under its own index and skipped. The known layers still go into
    // `out`, although the function then returns false.
    if (layer < 0) {
      ctx.error("unknown layer " + j[i].dump());
      ok = false;
      continue;
    }
    mask = mask | LayerMask::of(layer);
  }
  out = mask;
  return ok;
}

bool read_value(const Json& j, ObjectRef& out, ReadContext& ctx) {
  // The context reports a bad reference itself and gives no result back, so true here does not
  // mean that the reference was resolved.
  ctx.read_object_ref(j, out);
  return true;
}

bool read_enum(const Json& j, std::type_index type, int& out, ReadContext& ctx) {
  const EnumInfo* info = TypeRegistry::global().find_enum(type);
  // Numbers come before the registry check because they need no names; they are taken as they are,
  // without a lookup among the registered values.
  if (j.is_number_integer()) {
    out = j.get<int>();
    return true;
  }
  if (!info) {
    ctx.error("an enum of an unregistered type takes a number");
    return false;
  }
  if (j.is_string()) {
    if (const auto* v = info->find(j.get<std::string>())) {
      out = v->second;
      return true;
    }
  }
  // Reached by an unlisted name as well as by a wrong JSON kind; the message lists the accepted
  // names for the author.
  std::string names;
  for (const auto& v : info->values)
    names += (names.empty() ? "" : ", ") + v.first;
  ctx.error("expected one of " + info->name + " (" + names + "), got " + j.dump());
  return false;
}

bool read_struct(const Json& j, std::type_index type, void* out, ReadContext& ctx) {
  const TypeInfo* info = TypeRegistry::global().find(type);
  if (!info) {
    ctx.error(std::string("no reader for values of type ") + type.name());
    return false;
  }
  if (!expect(j.is_object(), j, ("an object of " + info->name() + " fields").c_str(), ctx)) {
    return false;
  }
  bool ok = true;
  // Only keys present in the JSON are visited, so the other fields of `out` keep their values.
  // This is what lets a file override part of a default or of a template's struct.
  for (const auto& [key, value] : j.items()) {
    if (key == "comment") continue;  // authors' notes, as everywhere in content files
    PointerScope at(ctx, key);
    // A false from read_field is taken to mean an unknown key. The loop goes on, so one misspelt
    // field does not cost the rest.
    if (!info->read_field(out, key, value, ctx)) {
      ctx.error("unknown field '" + key + "' of " + info->name());
      ok = false;
    }
  }
  return ok;
}

// A value of an unregistered type is left unchanged, as its fields are not known.
void remap_struct(std::type_index type, void* value, RemapContext& ctx) {
  if (const TypeInfo* info = TypeRegistry::global().find(type)) info->remap_fields(value, ctx);
}

void remap_object_ref(ObjectRef& ref, RemapContext& ctx) {
  // An empty reference stays as it is, so map_object is not called with null.
  if (SceneObject* o = ref.get()) ref = ObjectRef(ctx.map_object(o));
}

void remap_component_ref(ComponentRefBase& ref, RemapContext& ctx) {
  // Assigns through the untyped base, so one function serves every Ref<T>.
  if (Component* c = ref.get_component()) ref = ComponentRefBase(ctx.map_component(c));
}

}  // namespace engine
