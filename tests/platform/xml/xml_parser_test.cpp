/*
 * Tests TXmlParser's pull scan. A document is loaded from a buffer or a file, StartScan is called,
 * then Scan is called repeatedly, and each part is read through CurPartType, CurName, CurAttr and
 * CurContent. Trace flattens a whole scan into strings so each test can compare it with one
 * expected list. The cases cover tag kinds, attribute order, entity and CDATA decoding, repeated
 * scans, malformed input, external entities, files, and scanning without a start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/xml/xml_parser.h"

namespace {

// The document as a compact trace: "<a x=1 y=2>", "<b/>", "</a>", "'text'".
std::vector<std::string> Trace(TXmlParser& parser) {
  std::vector<std::string> parts;
  // Without StartScan, Scan ends at once, as the last test shows.
  parser.StartScan();
  while (parser.Scan()) {
    std::string attributes;
    // Attributes are kept in document order; z comes before a in the first test, so they are not
    // sorted.
    for (const TXmlAttribute& a : parser.CurAttr()) attributes += " " + a.Name + "=" + a.Value;
    switch (parser.CurPartType()) {
      case TXmlPartType::StartTag:
        parts.push_back("<" + parser.CurName() + attributes + ">");
        break;
      case TXmlPartType::EmptyTag:
        parts.push_back("<" + parser.CurName() + attributes + "/>");
        break;
      case TXmlPartType::EndTag:
        parts.push_back("</" + parser.CurName() + ">");
        break;
      case TXmlPartType::Content:
        parts.push_back("'" + parser.CurContent() + "'");
        break;
      // Other part types, such as the declaration and the comment, add nothing, so the expected
      // lists leave them out.
      default:
        break;
    }
  }
  return parts;
}

TEST(XmlParser, TellsTagKindsApartWithAttributesInDocumentOrder) {
  TXmlParser parser;
  parser.LoadFromBuffer(
      "<?xml version=\"1.0\"?>\n<!-- c --><root><game z=\"TR4\" a=\"x &amp; y\">"
      "<moveables><m ID=\"1\" NAME='Lara'/><m></m>text<![CDATA[<raw>]]></moveables>"
      "</game><empty/></root>");
  const std::vector<std::string> expected = {
      "<root>", "<game z=TR4 a=x & y>", "<moveables>", "<m ID=1 NAME=Lara/>", "<m>", "</m>",
      "'text'", "'<raw>'", "</moveables>", "</game>", "<empty/>", "</root>"};
  EXPECT_EQ(Trace(parser), expected);
  EXPECT_FALSE(parser.Failed());
  // After the last part the type stays EndOfDocument.
  EXPECT_EQ(parser.CurPartType(), TXmlPartType::EndOfDocument);
  // A second scan starts from the beginning again.
  EXPECT_EQ(Trace(parser), expected);
}

TEST(XmlParser, MalformedDocumentsEndTheScanWithAnError) {
  // The documents are a mismatched end tag, an unclosed attribute, an empty text, two root
  // elements and invalid UTF-8 bytes.
  const char* documents[] = {"<root><a></b></root>", "<root attr=\"1></root>", "", "<a/><b/>",
                             "<root>\xff\xfe</root>"};
  for (const char* text : documents) {
    TXmlParser parser;
    parser.LoadFromBuffer(std::string(text));
    Trace(parser);
    EXPECT_TRUE(parser.Failed()) << text;
    EXPECT_FALSE(parser.Error().empty()) << text;
    // Once failed, further calls to Scan keep returning false.
    EXPECT_FALSE(parser.Scan());
  }
}

TEST(XmlParser, ExternalEntitiesAreNeverLoaded) {
  const auto secret = std::filesystem::temp_directory_path() / "gloamix-xml-secret.txt";
  std::ofstream(secret) << "SECRET";
  TXmlParser parser;
  // An external entity points at a real file, and no part of the trace may contain that file's
  // text.
  parser.LoadFromBuffer("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file://" +
                        secret.string() + "\">]><r a=\"1\">&e;</r>");
  for (const std::string& part : Trace(parser)) EXPECT_EQ(part.find("SECRET"), std::string::npos) << part;
  std::filesystem::remove(secret);
}

TEST(XmlParser, Files) {
  TXmlParser parser;
  // A missing file makes LoadFromFile return false.
  EXPECT_FALSE(parser.LoadFromFile("/nonexistent/trcatalog.xml"));
  const auto path = std::filesystem::temp_directory_path() / "gloamix-xml-file.xml";
  std::ofstream(path) << "<a><b c=\"d\"/></a>";
  ASSERT_TRUE(parser.LoadFromFile(path.string()));
  EXPECT_EQ(Trace(parser), (std::vector<std::string>{"<a>", "<b c=d/>", "</a>"}));
  std::filesystem::remove(path);
}

TEST(XmlParser, ScanWithoutStartEndsAtOnce) {
  TXmlParser parser;
  parser.LoadFromBuffer("<a/>");
  EXPECT_FALSE(parser.Scan());
  EXPECT_EQ(parser.CurPartType(), TXmlPartType::EndOfDocument);
}

}  // namespace
