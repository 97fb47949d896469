/*
 * Reads a JSON file under the asset root into a registered struct the caller has already filled
 * with defaults. The text is parsed and handed to read_struct, which reports problems through
 * DataAssetReader into the engine's log.
 */
#include "engine/data/data_asset.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/data/asset_library.h"
#include "engine/data/field_codec.h"

namespace engine {

namespace {
// Data assets hold plain values: references to objects have nothing to point at.
class DataAssetReader final : public ReadContext {
 public:
  DataAssetReader(Engine& engine, std::string label) : engine_(engine), label_(std::move(label)) {}
  void error(std::string_view reason) override {
    // A bad "speed" in GameSettings logs as "data/GameSettings.json:/speed: reason"; an empty
    // pointer, meaning the whole document, prints as "/".
    engine_.log().error(label_ + ":" + (pointer().empty() ? "/" : pointer()) + ": " +
                        std::string(reason));
  }
  void read_object_ref(const Json&, ObjectRef&) override {
    error("a data asset cannot refer to scene objects");
  }
  void read_component_ref(const Json&, ComponentRefBase&, bool (*)(const Component&),
                          std::type_index) override {
    error("a data asset cannot refer to components");
  }
  int layer_by_name(std::string_view name) const override {
    return engine_.layers().layer_by_name(name);
  }

 private:
  Engine& engine_;
  std::string label_;
};
}  // namespace

bool load_data_asset(Engine& engine, std::string_view name, std::type_index type, void* out) {
  AssetLibrary* assets = engine.assets();
  if (!assets) return false;
  const std::string relative = "data/" + std::string(name) + ".json";
  auto text = read_file_text(assets->root() / relative);
  if (!text) return false;
  DataAssetReader reader(engine, relative);
  try {
    const Json doc = Json::parse(*text, nullptr, true, true);
    read_struct(doc, type, out, reader);
  } catch (const Json::parse_error& e) {
    // A parse error comes before read_struct has touched `out`, so the defaults stand. The result
    // is still true: false means only that there was no library or no readable text.
    reader.error(std::string("invalid JSON: ") + e.what() + "; using defaults");
  }
  return true;
}

}  // namespace engine
