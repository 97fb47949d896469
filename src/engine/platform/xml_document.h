#pragma once
// A reader for small XML documents (language files and similar): the whole document becomes a
// tree of elements with their attributes and text. Malformed input gives a clear error with
// the line and column; nothing throws.
//
//   XmlParseResult doc = parse_xml(text, "lang/arabic.xml");
//   if (!doc) { log.error(doc.error); return; }
//   for (const XmlElement& entry : doc.root->children) use(entry.attribute("key"), entry.text);

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  // The element's own character data (text and CDATA directly inside it), entities resolved.
  std::string text;
  std::vector<XmlElement> children;

  // The value of the attribute `name`; nullopt when the element has none.
  std::optional<std::string> attribute(std::string_view name) const;
  // The first child element named `name`, or nullptr.
  const XmlElement* child(std::string_view name) const;
};

struct XmlParseResult {
  std::optional<XmlElement> root;  // the document element
  std::string error;               // "label:line:column: reason" when root is empty

  explicit operator bool() const { return root.has_value(); }
};

// Elements nested deeper than this are refused, so hostile input cannot exhaust the stack.
inline constexpr int kMaxXmlDepth = 256;

XmlParseResult parse_xml(std::string_view text, std::string_view label);
XmlParseResult load_xml_file(const std::filesystem::path& path);

}  // namespace engine
