#pragma once
// The JSON document type of content files. Only the light forward declaration is included here,
// so that headers which mention Json stay cheap; .cpp files that read JSON include
// <nlohmann/json.hpp> themselves.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

// Small accessors for templates in headers that only see the forward declaration.
bool json_is_array(const Json& j);
bool json_is_null(const Json& j);
bool json_is_object(const Json& j);
size_t json_size(const Json& j);
const Json& json_at(const Json& j, size_t index);
const char* json_type_name(const Json& j);

}  // namespace engine
