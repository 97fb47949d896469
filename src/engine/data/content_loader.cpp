/*
 * Turns scene and template JSON into engine objects. ContentLoader finds and parses the text, then
 * gives the document to a FileReader made for that one file. The reader creates objects and
 * components first and fills in path references last, so a reference may name an object further
 * down the file. Only then do the roots go through finish_construction. A problem inside a
 * document is logged and added to errors_, and reading goes on where it can. Layer names come from
 * a config file, which has to be loaded before content that uses them.
 */
#include "engine/data/content_loader.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/asset_library.h"

namespace engine {

namespace {
// The keys an object entry may have. A new key must be added here as well as read below, or it is
// reported as unknown. "comment" is accepted and ignored.
const char* const kObjectKeys[] = {"name",       "id",       "tag",    "layer",   "active",
                                   "position",   "rotation", "scale",  "survive", "template",
                                   "components", "children", "comment"};
const char* const kComponentKeys[] = {"type", "enabled", "fields", "comment"};

bool is_one_of(const std::string& key, const auto& keys) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}
}  // namespace

// Reads one file: builds its objects, then resolves the references between them.
class FileReader final : public ReadContext {
 public:
  FileReader(ContentLoader& loader, Engine& engine, std::string label, bool as_prototype)
      : loader_(loader), engine_(engine), label_(std::move(label)), prototype_(as_prototype) {}

  void error(std::string_view reason) override {
    // While references resolve, the problem lies where the reference was written.
    report(resolving_at_ ? *resolving_at_ : pointer(), reason);
  }

  // Each problem goes both to the log and to errors_. The second matters to the result:
  // build_scene returns false once errors_ has an entry.
  void report(const std::string& at, std::string_view reason) {
    loader_.errors_.push_back({label_, at, std::string(reason)});
    engine_.log().error(loader_.errors_.back().to_string());
  }

  void read_object_ref(const Json& j, ObjectRef& out) override {
    if (j.is_null()) {
      out = {};
      return;
    }
    // A template is not part of this file's object tree, so it is looked up at once instead of
    // waiting in pending_. The size test refuses extra keys beside "template".
    if (j.is_object() && j.contains("template") && j.size() == 1) {
      out = resolve_template(j["template"]);
      return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) {
      error("expected a reference: null, {\"ref\": path} or {\"template\": name}");
      return;
    }
    // The target may not have been built yet, so only the path is stored. The lambda holds out by
    // reference, so the field must stay at the same address until resolve_references has run.
    pending_.push_back(
        {pointer(), j["ref"].get<std::string>(), current_object_, [&out](SceneObject* o) {
           out = ObjectRef(o);
           return true;
         }});
  }

  void read_component_ref(const Json& j, ComponentRefBase& out, bool (*accepts)(const Component&),
                          std::type_index wanted) override {
    // Takes the first component that accepts approves, in the object's own order. It captures by
    // value because the pending lambda below keeps a copy after this method has returned.
    auto pick = [accepts](SceneObject* o) -> Component* {
      for (const auto& c : o->components()) {
        if (accepts(*c)) return c.get();
      }
      return nullptr;
    };
    if (j.is_null()) {
      out = {};
      return;
    }
    const std::string wanted_name = type_name(wanted);
    if (j.is_object() && j.contains("template") && j.size() == 1) {
      ObjectRef proto = resolve_template(j["template"]);
      // A null here means resolve_template has already reported the problem, so no second error is
      // added.
      if (SceneObject* o = proto.get()) {
        if (Component* c = pick(o)) {
          out = ComponentRefBase(c);
        } else {
          error("template '" + o->name() + "' has no " + wanted_name + " on its root");
        }
      }
      return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) {
      error("expected a reference: null, {\"ref\": path} or {\"template\": name}");
      return;
    }
    // Whether the target has the wanted component is checked only when the reference resolves, as
    // its components may not have been read yet. error() then reports the place where the
    // reference was written.
    pending_.push_back({pointer(), j["ref"].get<std::string>(), current_object_,
                        [&out, pick, wanted_name, this](SceneObject* o) {
                          Component* c = pick(o);
                          if (!c) {
                            error("object '" + o->name() + "' has no " + wanted_name);
                            return false;
                          }
                          out = ComponentRefBase(c);
                          return true;
                        }});
  }

  int layer_by_name(std::string_view name) const override {
    return engine_.layers().layer_by_name(name);
  }

  // Reads a whole document; returns its root objects.
  std::vector<SceneObject*> read_document(const Json& doc, bool template_file) {
    std::vector<SceneObject*> roots;
    if (!doc.is_object()) {
      error("expected a JSON object at the top");
      return roots;
    }
    // An unknown key is reported but does not stop the reading, so one pass can list several
    // mistakes.
    for (const auto& [key, value] : doc.items()) {
      if (key != (template_file ? "root" : "objects") && key != "comment") {
        PointerScope at(*this, key);
        error("unknown key '" + key + "'");
      }
    }
    if (template_file) {
      PointerScope at(*this, "root");
      if (!doc.contains("root") || !doc["root"].is_object()) {
        error("a template needs one root object");
        return roots;
      }
      if (SceneObject* o = read_object(doc["root"], nullptr)) roots.push_back(o);
    } else {
      PointerScope at(*this, "objects");
      if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error("a scene needs an \"objects\" array");
        return roots;
      }
      for (size_t i = 0; i < doc["objects"].size(); ++i) {
        PointerScope item(*this, i);
        if (SceneObject* o = read_object(doc["objects"][i], nullptr)) roots.push_back(o);
      }
    }
    // Paths that start with "/" are searched in roots_, so it has to be set before the references
    // are resolved.
    roots_ = roots;
    resolve_references();
    return roots;
  }

 private:
  // A reference waiting for the whole file to be built: where it was written, the path to follow,
  // the object that relative paths start from, and the action that stores the target.
  struct PendingRef {
    std::string pointer;
    std::string path;
    SceneObject* holder;
    std::function<bool(SceneObject*)> assign;
  };

  static std::string type_name(std::type_index type) {
    // A type missing from the registry still gets a name for the message, the one the compiler
    // gives it.
    const TypeInfo* info = TypeRegistry::global().find(type);
    return info ? info->name() : std::string(type.name());
  }

  // Returns an empty reference on failure, after reporting it. Callers only need to test for null.
  ObjectRef resolve_template(const Json& name) {
    if (!name.is_string()) {
      error("a template is named by a string");
      return {};
    }
    SceneObject* proto = engine_.template_prototype(name.get<std::string>());
    if (!proto) error("unknown template '" + name.get<std::string>() + "'");
    return ObjectRef(proto);
  }

  SceneObject* read_object(const Json& j, SceneObject* parent) {
    if (!j.is_object()) {
      error("expected an object");
      return nullptr;
    }
    SceneObject* o = nullptr;
    if (j.contains("template")) {
      PointerScope at(*this, "template");
      ObjectRef proto = resolve_template(j["template"]);
      // If the template cannot be found, o stays null and a plain object is made below, so the
      // rest of the entry is still read and checked.
      if (SceneObject* p = proto.get()) o = engine_.copy_hierarchy(*p, parent);
    }
    // Has to be taken before the next line, which makes o non-null in either case.
    const bool copied = o != nullptr;
    if (!o) o = &engine_.new_object("Object", parent, true);
    // Marks the children copied from a template too. Children added later by fill_object pass
    // through read_object and are marked there.
    if (prototype_) mark_prototype(*o);
    fill_object(j, *o, copied);
    return o;
  }

  // A child entry that names a child the template copy already has (and is no template of its
  // own) edits that child instead of adding one.
  SceneObject* copied_child(const Json& j, SceneObject& o) {
    if (!j.is_object() || j.contains("template") || !j.contains("name") || !j["name"].is_string())
      return nullptr;
    // Looks at direct children only and takes the first match. A grandchild is reached by nesting
    // "children" entries, one level at a time.
    for (SceneObject* c : o.children_) {
      if (c->name_ == j["name"].get<std::string>()) return c;
    }
    return nullptr;
  }

  // Applies one entry to an object that already exists, new or copied. Keys that are absent change
  // nothing, which is how an entry overrides only parts of a template.
  void fill_object(const Json& j, SceneObject& object, bool copied) {
    for (const auto& [key, value] : j.items()) {
      if (!is_one_of(key, kObjectKeys)) {
        PointerScope at(*this, key);
        error("unknown key '" + key + "'");
      }
    }
    SceneObject* o = &object;
    read_header(j, *o);
    if (j.contains("components")) {
      PointerScope at(*this, "components");
      if (!j["components"].is_array()) {
        error("expected an array of components");
      } else {
        for (size_t i = 0; i < j["components"].size(); ++i) {
          PointerScope item(*this, i);
          read_component(j["components"][i], *o);
        }
      }
    }
    if (j.contains("children")) {
      PointerScope at(*this, "children");
      if (!j["children"].is_array()) {
        error("expected an array of objects");
      } else {
        for (size_t i = 0; i < j["children"].size(); ++i) {
          PointerScope item(*this, i);
          const Json& child = j["children"][i];
          // On a copy, {"name": "Wheel"} edits the Wheel that came with the template, and copied
          // stays true so that its own children can be matched as well. On a new object each entry
          // adds a child.
          if (SceneObject* existing = copied ? copied_child(child, *o) : nullptr) {
            fill_object(child, *existing, true);
          } else {
            read_object(child, o);
          }
        }
      }
    }
  }

  void mark_prototype(SceneObject& o) {
    o.prototype_ = true;
    for (SceneObject* c : o.children_)
      mark_prototype(*c);
  }

  void read_header(const Json& j, SceneObject& o) {
    // True only if the key is present and its value could be read. Otherwise the object keeps what
    // it had, which on a copy is the template's value.
    auto read = [&](const char* key, auto& into) {
      if (!j.contains(key)) return false;
      PointerScope at(*this, key);
      return read_value(j[key], into, *this);
    };
    std::string text;
    if (read("name", text)) o.name_ = text;
    if (read("tag", text)) o.set_tag(text);
    if (j.contains("id")) {
      PointerScope at(*this, "id");
      if (!j["id"].is_string()) {
        error("an id is a string");
      } else if (!ids_.emplace(j["id"].get<std::string>(), &o).second) {
        error("id '" + j["id"].get<std::string>() + "' is used twice");
      }
    }
    if (j.contains("layer")) {
      PointerScope at(*this, "layer");
      const Json& layer = j["layer"];
      // Either a number from 0 to 31 or a layer name. A negative result from layer_by_name counts
      // as unknown.
      if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32) {
        o.layer_ = layer.get<int>();
      } else if (layer.is_string() && layer_by_name(layer.get<std::string>()) >= 0) {
        o.layer_ = layer_by_name(layer.get<std::string>());
      } else {
        error("unknown layer " + layer.dump());
      }
    }
    bool flag = true;
    if (read("active", flag)) o.active_self_ = flag;
    // Only true has an effect, so "survive": false on a child is accepted without an error.
    if (read("survive", flag) && flag) {
      if (o.parent_) {
        error("only a root object can survive scene changes");
      } else {
        o.survives_scene_load_ = true;
      }
    }
    Vec3 v;
    if (read("position", v)) o.local_position_ = v;
    Quat q;
    if (read("rotation", q)) o.local_rotation_ = q;
    if (read("scale", v)) o.local_scale_ = v;
  }

  void read_component(const Json& j, SceneObject& o) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      error("a component needs a \"type\" string");
      return;
    }
    for (const auto& [key, value] : j.items()) {
      if (!is_one_of(key, kComponentKeys)) {
        PointerScope at(*this, key);
        error("unknown key '" + key + "' (component fields go under \"fields\")");
      }
    }
    const std::string type_name = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::global().find(type_name);
    // The registry can know a name that is not a component, so both are tested. Only this entry is
    // skipped; the object's other components are still read.
    if (!type || !type->is_component()) {
      PointerScope at(*this, "type");
      error("unknown component '" + type_name + "'");
      return;
    }
    // On a copy of a template, a component of a type it already has is updated in place.
    Component* c = nullptr;
    // The search runs on new objects too, so an entry whose type is already on the object updates
    // that component.
    for (const auto& existing : o.components_) {
      if (existing->type_info() == type) {
        c = existing.get();
        break;
      }
    }
    if (!c) c = &o.attach(type->create(), type);
    if (j.contains("enabled")) {
      PointerScope at(*this, "enabled");
      bool enabled = true;
      if (read_value(j["enabled"], enabled, *this)) c->enabled_ = enabled;
    }
    if (!j.contains("fields")) return;
    PointerScope at(*this, "fields");
    const Json& fields = j["fields"];
    if (!fields.is_object()) {
      error("expected an object of fields");
      return;
    }
    // Fields read below may be references, which take this object as the start of their relative
    // paths.
    current_object_ = &o;
    for (const auto& [key, value] : fields.items()) {
      PointerScope field(*this, key);
      // A false result is taken to mean that the type has no such field.
      if (!type->read_field(type->self_of(*c), key, value, *this)) {
        error("unknown field '" + key + "' of " + type_name);
      }
    }
    current_object_ = nullptr;
  }

  // Follows "#id", "/Root/Child" or a path relative to holder, and returns null if a step fails.
  // For "/Car/Wheel", first is "Car", which picks the root, and rest becomes "Wheel", which the
  // loop finds among its children. "../Door" goes to holder's parent and then to its child Door.
  // "." gives holder itself.
  SceneObject* resolve_path(const std::string& path, SceneObject* holder) {
    if (path.empty()) return nullptr;
    if (path[0] == '#') {
      auto it = ids_.find(path.substr(1));
      return it == ids_.end() ? nullptr : it->second;
    }
    std::string_view rest(path);
    SceneObject* at = holder;
    if (rest[0] == '/') {
      rest.remove_prefix(1);
      const size_t slash = rest.find('/');
      const std::string_view first = rest.substr(0, slash);
      at = nullptr;
      for (SceneObject* r : roots_) {
        if (r->name() == first) {
          at = r;
          break;
        }
      }
      // Without the npos test, slash + 1 would wrap round to 0 and the same text would be walked
      // again.
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    while (at && !rest.empty()) {
      const size_t slash = rest.find('/');
      const std::string_view step = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      if (step == "." || step.empty()) continue;
      if (step == "..") {
        // The parent of a root is null, which ends the loop, so climbing too far gives a dangling
        // reference.
        at = at->parent();
        continue;
      }
      SceneObject* next = nullptr;
      for (SceneObject* c : at->children()) {
        if (c->name() == step) {
          next = c;
          break;
        }
      }
      at = next;
    }
    return at;
  }

  void resolve_references() {
    for (auto& p : pending_) {
      SceneObject* target = resolve_path(p.path, p.holder);
      if (!target) {
        // The field is left as it was and the remaining references are still resolved.
        report(p.pointer, "dangling reference '" + p.path + "'");
        continue;
      }
      // Points into pending_, so an assign action must not add entries while this loop runs.
      resolving_at_ = &p.pointer;
      p.assign(target);
      resolving_at_ = nullptr;
    }
    pending_.clear();
  }

  ContentLoader& loader_;
  Engine& engine_;
  std::string label_;
  bool prototype_;
  // Set only while a component's fields are being read.
  SceneObject* current_object_ = nullptr;
  // Set only while a pending reference is being assigned; otherwise errors use the reader's
  // current pointer.
  const std::string* resolving_at_ = nullptr;
  std::vector<SceneObject*> roots_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<PendingRef> pending_;
};

namespace {
// Adds to errors without clearing it first; a caller that wants a fresh list clears it beforehand.
std::optional<Json> parse(std::string_view text, const std::string& label, ContentLoader& loader,
                          std::vector<ContentError>& errors, Logger& log) {
  (void)loader;
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {  // also a number too large for a double
    errors.push_back({label, "", std::string("invalid JSON: ") + e.what()});
    log.error(errors.back().to_string());
    return std::nullopt;
  }
}
}  // namespace

ContentLoader::ContentLoader(Engine& engine) : engine_(engine) {}
ContentLoader::~ContentLoader() = default;

bool ContentLoader::load_scene(std::string_view name) {
  AssetLibrary* assets = engine_.assets();
  auto path = assets ? assets->find_scene(name) : std::nullopt;
  if (!path) {
    engine_.log().error("scene '" + std::string(name) + "' not found");
    return false;
  }
  auto text = read_file_text(*path);
  if (!text) {
    engine_.log().error("cannot read scene file " + path->string());
    return false;
  }
  return load_scene_text(*text, assets->display_path(*path));
}

bool ContentLoader::load_scene_text(std::string_view text, std::string_view label) {
  const std::unique_ptr<Json> doc = parse_scene(text, label);
  return doc && build_scene(*doc, label);
}

// Does the parsing ahead of time and creates no objects. A text that fails leaves an earlier
// prepared scene in place.
bool ContentLoader::prepare_scene_text(std::string_view text, std::string_view label) {
  std::unique_ptr<Json> doc = parse_scene(text, label);
  if (!doc) return false;
  prepared_scene_ = std::move(doc);
  prepared_label_ = std::string(label);
  return true;
}

bool ContentLoader::build_prepared_scene() {
  if (!prepared_scene_) return false;
  // Moved out before building, so a prepared scene is built once and a second call returns false.
  const std::unique_ptr<Json> doc = std::move(prepared_scene_);
  return build_scene(*doc, prepared_label_);
}

std::unique_ptr<Json> ContentLoader::parse_scene(std::string_view text, std::string_view label) {
  errors_.clear();
  auto doc = parse(text, std::string(label), *this, errors_, engine_.log());
  if (!doc) return nullptr;
  // Checks the outer shape before anything is created, so a document without an "objects" array is
  // refused while the engine is still untouched.
  const char* problem = !doc->is_object() ? "expected a JSON object at the top"
                        : !doc->contains("objects") || !(*doc)["objects"].is_array()
                            ? "a scene needs an \"objects\" array"
                            : nullptr;
  if (problem) {
    errors_.push_back({std::string(label), doc->is_object() ? "/objects" : "", problem});
    engine_.log().error(errors_.back().to_string());
    return nullptr;
  }
  return std::make_unique<Json>(std::move(*doc));
}

bool ContentLoader::build_scene(const Json& doc, std::string_view label) {
  // Cleared again because a prepared scene may be built long after it was parsed, with other
  // errors recorded in between.
  errors_.clear();
  FileReader reader(*this, engine_, std::string(label), false);
  const auto roots = reader.read_document(doc, false);
  for (SceneObject* root : roots)
    engine_.finish_construction(*root);
  // False means that something was reported, not that nothing was built: the roots that could be
  // read are already in the engine.
  return errors_.empty();
}

SceneObject* ContentLoader::load_template(std::string_view name) {
  // Stops endless recursion. If "car" is loading and needs "wheel", and "wheel" asks for "car"
  // again, the name is already in the list and the load is refused.
  if (std::find(templates_loading_.begin(), templates_loading_.end(), name) !=
      templates_loading_.end()) {
    engine_.log().error("template '" + std::string(name) + "' includes itself");
    return nullptr;
  }
  AssetLibrary* assets = engine_.assets();
  auto path = assets ? assets->find_template(name) : std::nullopt;
  // Not logged here. resolve_template reports a null prototype together with the place that named
  // it.
  if (!path) return nullptr;
  auto text = read_file_text(*path);
  if (!text) {
    engine_.log().error("cannot read template file " + path->string());
    return nullptr;
  }
  // Pushed only after the early returns above, so each push is matched by the pop below.
  templates_loading_.emplace_back(name);
  SceneObject* root = load_template_text(*text, assets->display_path(*path));
  templates_loading_.pop_back();
  // "Object" is the name read_object gives a new object, so a root still called that takes the
  // template's name.
  if (root) root->set_name(root->name() == "Object" ? std::string(name) : root->name());
  return root;
}

// Leaves errors_ uncleared, so if a template is loaded while a scene is being built, its problems
// also make that scene's build return false. A root is returned even if parts of it had errors.
SceneObject* ContentLoader::load_template_text(std::string_view text, std::string_view label) {
  auto doc = parse(text, std::string(label), *this, errors_, engine_.log());
  if (!doc) return nullptr;
  FileReader reader(*this, engine_, std::string(label), true);
  const auto roots = reader.read_document(*doc, true);
  if (roots.empty()) return nullptr;
  engine_.finish_construction(*roots.front());
  return roots.front();
}

void ContentLoader::load_layer_names(std::string_view relative_path) {
  AssetLibrary* assets = engine_.assets();
  if (!assets) return;
  const std::string label(relative_path);
  auto text = read_file_text(assets->root() / relative_path, FileKind::kConfig);
  if (!text) return;  // no physics config: only "Default" exists
  auto doc = parse(*text, label, *this, errors_, engine_.log());
  if (!doc) return;
  if (!doc->is_object() || !doc->contains("layers") || !(*doc)["layers"].is_object()) {
    errors_.push_back({label, "/layers", "expected an object of layer name -> number"});
    engine_.log().error(errors_.back().to_string());
    return;
  }
  for (const auto& [name, number] : (*doc)["layers"].items()) {
    // A bad entry is skipped and the others still count. 31 is the highest number accepted, the
    // same range read_header allows.
    if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() >= 32) {
      errors_.push_back({label, "/layers/" + name, "a layer number is an integer from 0 to 31"});
      engine_.log().error(errors_.back().to_string());
      continue;
    }
    engine_.layers().set_name(number.get<int>(), name);
  }
}

}  // namespace engine
