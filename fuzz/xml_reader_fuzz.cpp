// Language files come from outside the code: any bytes must give a tree or a clear error, and
// every text read from them must survive the Arabic shaping they go through before display.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/arabic_shaper.h"
#include "engine/platform/xml_document.h"

namespace {
size_t visit(const engine::XmlElement& element) {
  size_t total = engine::shape_arabic(element.text).size() + element.name.size();
  for (const auto& [key, value] : element.attributes) {
    total += engine::shape_arabic(value).size() + key.size();
  }
  if (element.attribute("key")) ++total;
  for (const engine::XmlElement& child : element.children)
    total += visit(child);
  return total;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::XmlParseResult doc = engine::parse_xml(text, "fuzz.xml");
  if (doc) {
    volatile size_t sink = visit(*doc.root);
    (void)sink;
  } else if (doc.error.empty()) {
    __builtin_trap();  // a failure must say why
  }
  return 0;
}
