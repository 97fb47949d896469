#pragma once
// Scene and template files (JSON) into scene objects.
//
// A scene file:    { "objects": [ OBJECT, ... ] }
// A template file: { "root": OBJECT }   (the template's name is the file name)
// OBJECT:
//   { "name": "Fighter", "id": "fighter", "tag": "Player", "layer": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "survive": false,              // survives scene changes (root objects only)
//     "template": "brawler",         // start from a copy of this template, then apply the rest;
//                                    // a component of a type the copy already has is updated,
//                                    // and a child named like one of the copy's children (and
//                                    // no template itself) updates that child the same way
//     "components": [ { "type": "UnitState", "enabled": true, "fields": { ... } } ],
//     "children": [ OBJECT, ... ] }
// References in fields: null; { "ref": "#fighter" } (an object's id in the same file);
// { "ref": "/Fighter/Model" } (a path from the file's root objects); { "ref": "Model/Hand" },
// { "ref": "." }, { "ref": "../Sibling" } (relative to the object that holds the component);
// { "template": "ProjectileKnife" } (a template's prototype, to be copied at run time).
//
// What cannot be understood is reported with the file, the JSON pointer and the reason and
// left out; the rest of the file still loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_error.h"
#include "engine/data/json.h"

namespace engine {

class Engine;
class SceneObject;

class ContentLoader {
 public:
  explicit ContentLoader(Engine& engine);
  ~ContentLoader();

  bool load_scene(std::string_view name);
  // prepare_scene_text, then build_prepared_scene.
  bool load_scene_text(std::string_view text, std::string_view label);
  // Reads a scene file into a document without making any object, so that a scene change can
  // be refused before the current scene is torn down. False (reported with the file and the
  // place) when the text is no scene at all: not JSON, or without an "objects" list; an earlier
  // prepared scene is then kept.
  bool prepare_scene_text(std::string_view text, std::string_view label);
  // Makes the objects of the prepared scene; false when some of it had to be left out (the rest
  // is there). Without a prepared scene it makes nothing and returns false.
  bool build_prepared_scene();
  // The prototype root of a template, or nullptr when it cannot be loaded.
  SceneObject* load_template(std::string_view name);
  SceneObject* load_template_text(std::string_view text, std::string_view label);
  void load_layer_names(std::string_view relative_path);

  // The problems found by the most recent load (a template loaded on the way reports its own
  // problems into the same list).
  const std::vector<ContentError>& errors() const { return errors_; }
  void clear_errors() { errors_.clear(); }

 private:
  friend class FileReader;
  std::unique_ptr<Json> parse_scene(std::string_view text, std::string_view label);
  bool build_scene(const Json& doc, std::string_view label);

  Engine& engine_;
  std::vector<ContentError> errors_;
  std::vector<std::string> templates_loading_;  // to catch templates that include themselves
  std::unique_ptr<Json> prepared_scene_;        // with the label of its file
  std::string prepared_label_;
};

}  // namespace engine
