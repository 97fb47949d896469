/*
 * Checks the XML reader on a language file, on attribute and child order, on malformed input, on
 * nesting depth and on files from disk. A parse gives a result that tests as true when it holds a
 * root element and otherwise carries an error text. That text begins with the label passed in,
 * then line and column, so a broken file can be found from the message alone.
 */
#include "engine/platform/xml_document.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

using engine::parse_xml;

TEST(PlatformXml, ReadsALanguageFile) {
  const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the Arabic words -->
<Language ID="5" LANG="Arabic">
  <Entry key="RATE US">قيمنا</Entry>
  <word key="MORE GAMES">المزيد من الألعاب</word>
  <Entry key="A &amp; B">x &lt; y <![CDATA[<raw>]]></Entry>
  <Entry key="EMPTY"/>
</Language>
)";
  const engine::XmlParseResult doc = parse_xml(text, "lang/arabic.xml");
  ASSERT_TRUE(doc) << doc.error;
  const engine::XmlElement& root = *doc.root;
  EXPECT_EQ(root.name, "Language");
  EXPECT_EQ(root.attribute("ID"), "5");
  EXPECT_EQ(root.attribute("LANG"), "Arabic");
  EXPECT_EQ(root.attribute("id"), std::nullopt);  // names are case-sensitive
  // The XML declaration and the comment are not counted; just the four elements inside the root
  // are.
  ASSERT_EQ(root.children.size(), 4u);
  EXPECT_EQ(root.children[0].name, "Entry");
  EXPECT_EQ(root.children[0].attribute("key"), "RATE US");
  EXPECT_EQ(root.children[0].text, "قيمنا");
  EXPECT_EQ(root.children[1].name, "word");
  EXPECT_EQ(root.children[1].text, "المزيد من الألعاب");
  EXPECT_EQ(root.children[2].attribute("key"), "A & B");
  // Plain text, decoded entities and the CDATA section are joined into one string, and the angle
  // brackets inside CDATA stay ordinary characters.
  EXPECT_EQ(root.children[2].text, "x < y <raw>");
  EXPECT_EQ(root.children[3].text, "");
  // child() returns a pointer into the children list, so comparing addresses proves that it found
  // this very element and made no copy.
  EXPECT_EQ(root.child("word"), &root.children[1]);
  EXPECT_EQ(root.child("missing"), nullptr);
}

TEST(PlatformXml, KeepsAttributesAndNestingInDocumentOrder) {
  const auto doc = parse_xml(R"(<a z="1" y="2"><b><c q="deep">t</c></b><b/></a>)", "inline");
  ASSERT_TRUE(doc) << doc.error;
  ASSERT_EQ(doc.root->attributes.size(), 2u);
  // "z" comes before "y" here, so storing the attributes in sorted order would fail.
  EXPECT_EQ(doc.root->attributes[0], (std::pair<std::string, std::string>{"z", "1"}));
  EXPECT_EQ(doc.root->attributes[1], (std::pair<std::string, std::string>{"y", "2"}));
  ASSERT_EQ(doc.root->children.size(), 2u);
  EXPECT_EQ(doc.root->children[0].children.at(0).attribute("q"), "deep");
  EXPECT_EQ(doc.root->children[0].children.at(0).text, "t");
}

TEST(PlatformXml, MalformedDocumentsGiveTheFileThePlaceAndTheReason) {
  struct Case {
    const char* text;
    const char* where;  // "label:line:column"
  };
  // Just the first case fixes the line, 2, where the wrong closing tag stands. The others require
  // the label alone.
  const Case cases[] = {
      {"<Language ID=\"5\">\n  <Entry key=\"A\">x</Entyr>\n</Language>", "lang.xml:2:"},
      {"<Language ID=\"5>\n</Language>", "lang.xml:"},
      {"<Language>\n  <Entry key=\"A\">x</Entry>\n", "lang.xml:"},
      {"", "lang.xml:"},
      {"just text", "lang.xml:"},
      {"<a/><b/>", "lang.xml:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto doc = parse_xml(c.text, "lang.xml");
    EXPECT_FALSE(doc);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the error begins with the expected text.
    EXPECT_EQ(doc.error.rfind(c.where, 0), 0u) << doc.error;
    EXPECT_GT(doc.error.size(), std::string(c.where).size() + 4) << "no reason given";
  }
  EXPECT_EQ(parse_xml("<a/><b/>", "x").error, "x:1:1: the document has more than one root element");
  const auto mismatch = parse_xml("<L>\n  <E>x</Ey>\n</L>", "f.xml");
  EXPECT_NE(mismatch.error.find("f.xml:2:"), std::string::npos) << mismatch.error;
}

TEST(PlatformXml, RefusesNestingDeeperThanTheLimit) {
  // Puts depth elements inside one another; nested(2) gives "<e><e></e></e>".
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
      s += "<e>";
    for (int i = 0; i < depth; ++i)
      s += "</e>";
    return s;
  };
  // The limit itself is still allowed; just deeper nesting is refused.
  EXPECT_TRUE(parse_xml(nested(engine::kMaxXmlDepth), "ok.xml"));
  // A recursive parser without a limit could run out of stack at this depth, so the refusal has to
  // come while parsing and not afterwards.
  const auto deep = parse_xml(nested(100000), "deep.xml");
  EXPECT_FALSE(deep);
  EXPECT_NE(deep.error.find("nested deeper than"), std::string::npos) << deep.error;
}

TEST(PlatformXml, LoadsFilesAndReportsOnesThatCannotBeRead) {
  testing_support::TempAssets folder;
  folder.write("lang/english.xml",
               "<Language ID=\"1\" LANG=\"English\"><E key=\"K\">V</E></Language>");
  const auto doc = engine::load_xml_file(folder.root() / "lang/english.xml");
  ASSERT_TRUE(doc) << doc.error;
  EXPECT_EQ(doc.root->children.at(0).text, "V");
  const auto missing = engine::load_xml_file(folder.root() / "lang/none.xml");
  // An unreadable file is reported in the result, the same way as a malformed one, so callers have
  // one check to make.
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("none.xml: cannot read the file"), std::string::npos);
}

}  // namespace
