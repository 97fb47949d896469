/*
 * Parses XML with pugixml, then copies the result recursively into a tree of XmlElement, which
 * owns its strings and so outlives pugixml's document. load_xml_file reads a file and hands the
 * text to parse_xml, with the path as the label for messages. Failures come back as an empty root
 * plus an error text, so callers test the result before touching root.
 */
#include "engine/platform/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/data/asset_library.h"

namespace engine {

std::optional<std::string> XmlElement::attribute(std::string_view wanted) const {
  for (const auto& [key, value] : attributes) {
    // Names match exactly, and on duplicates the first in document order wins. The caller gets a
    // copy of the value.
    if (key == wanted) return value;
  }
  return std::nullopt;
}

const XmlElement* XmlElement::child(std::string_view wanted) const {
  for (const XmlElement& c : children) {
    // The pointer leads into `children`, so it goes stale once that vector changes or the element
    // is destroyed.
    if (c.name == wanted) return &c;
  }
  return nullptr;
}

namespace {

// "line:column" of a byte offset, both counted from 1.
std::string position_of(std::string_view text, size_t offset) {
  // An offset past the end is clamped, so the error is reported at the end of the text.
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const size_t line_start = before.rfind('\n');
  const size_t column = line_start == std::string_view::npos ? offset + 1 : offset - line_start;
  return std::to_string(line) + ":" + std::to_string(column);
}

// Copies pugixml's element into ours; false when the nesting is deeper than allowed.
bool copy_element(const pugi::xml_node& from, XmlElement& to, int depth) {
  // The root enters at depth 1, so level 256 is still copied and level 257 is refused.
  if (depth > kMaxXmlDepth) return false;
  to.name = from.name();
  for (const pugi::xml_attribute& a : from.attributes()) {
    to.attributes.emplace_back(a.name(), a.value());
  }
  for (const pugi::xml_node& node : from.children()) {
    switch (node.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        // Runs of text split by child elements are joined without a separator: "a<b/>c" yields
        // "ac".
        to.text += node.value();
        break;
      case pugi::node_element:
        to.children.emplace_back();
        // The reference to back() stays valid during the recursion, which grows only the new
        // child's own list.
        if (!copy_element(node, to.children.back(), depth + 1)) return false;
        break;
      default:  // comments, processing instructions
        break;
    }
  }
  return true;
}

}  // namespace

XmlParseResult parse_xml(std::string_view text, std::string_view label) {
  XmlParseResult result;
  auto fail = [&](const std::string& where, const std::string& reason) {
    // Drops a half-copied tree, because a root that is set means success to the caller.
    result.root.reset();
    result.error = std::string(label) + ":" + where + ": " + reason;
    return result;
  };
  pugi::xml_document doc;
  // Entities are resolved, whitespace-only text is dropped, DOCTYPE is skipped (no external
  // entities are ever fetched).
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    return fail(position_of(text, static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0))),
                parsed.description());
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) return fail("1:1", "the document has no element");
  // pugixml accepts several top-level elements and document_element() returns the first, so
  // without this count the others would be ignored silently.
  const auto top = doc.children();
  if (std::count_if(top.begin(), top.end(),
                    [](const pugi::xml_node& n) { return n.type() == pugi::node_element; }) > 1) {
    return fail("1:1", "the document has more than one root element");
  }
  result.root.emplace();
  if (!copy_element(root, *result.root, 1)) {
    return fail("1:1", "elements are nested deeper than " + std::to_string(kMaxXmlDepth));
  }
  return result;
}

XmlParseResult load_xml_file(const std::filesystem::path& path) {
  const auto text = read_file_text(path);
  if (!text) return XmlParseResult{std::nullopt, path.string() + ": cannot read the file"};
  return parse_xml(*text, path.string());
}

}  // namespace engine
