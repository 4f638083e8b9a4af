/*
 * Wraps libxml2's text reader over a copy of the document kept in document_. The load calls
 * replace those bytes and close any open reader, so StartScan must follow a load before Scan
 * yields parts. StartScan builds a fresh reader and routes its errors into error_. Each Scan then
 * advances one node and refills the name, attributes, content and line. Reaching the end and
 * failing both close the reader, after which Scan reports EndOfDocument without calling libxml2.
 */
#include "platform/xml/xml_parser.h"

#include <fstream>
#include <iterator>
#include <limits>

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

namespace {

xmlTextReaderPtr AsReader(void* reader) { return static_cast<xmlTextReaderPtr>(reader); }

// libxml2 returns null for absent names and values; they become empty strings.
std::string Text(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Collects the first error of a document instead of printing it.
void OnReaderError(void* arg, const char* message, xmlParserSeverities severity,
                   xmlTextReaderLocatorPtr locator) {
  auto* error = static_cast<std::string*>(arg);
  // Only the first error is kept, so later follow-on errors never overwrite the cause.
  if (!error->empty()) return;
  // Warnings are ignored; only errors and validity errors are recorded.
  if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR) {
    return;
  }
  *error = message == nullptr ? "XML error" : message;
  while (!error->empty() && (error->back() == '\n' || error->back() == '\r')) error->pop_back();
  const int line = locator != nullptr ? xmlTextReaderLocatorLineNumber(locator) : 0;
  if (line > 0) *error = "line " + std::to_string(line) + ": " + *error;
}

// No network, no external DTD, no entity expansion.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

// The library is initialised before any reader is made from this object.
TXmlParser::TXmlParser() { xmlInitParser(); }

TXmlParser::~TXmlParser() { Close(); }

// Safe to call repeatedly: the pointer is cleared after freeing.
void TXmlParser::Close() {
  if (reader_ != nullptr) {
    xmlFreeTextReader(AsReader(reader_));
    reader_ = nullptr;
  }
}

bool TXmlParser::LoadFromFile(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  // When the file cannot be opened or read, the loaded document and any running scan stay as they
  // were.
  if (!file) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  Close();
  document_ = std::move(bytes);
  partType_ = TXmlPartType::None;
  return true;
}

void TXmlParser::LoadFromBuffer(std::span<const uint8_t> bytes) {
  Close();
  document_.assign(bytes.begin(), bytes.end());
  partType_ = TXmlPartType::None;
}

void TXmlParser::LoadFromBuffer(const std::string& text) {
  LoadFromBuffer(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TXmlParser::StartScan() {
  Close();
  partType_ = TXmlPartType::None;
  name_.clear();
  attributes_.clear();
  content_.clear();
  line_ = 0;
  failed_ = false;
  error_.clear();
  // xmlReaderForMemory takes an int length, so larger documents are refused.
  if (document_.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Fail("the XML document is too large");
    return;
  }
  static const char kEmpty[] = "";
  // An empty vector may have no data pointer, so a static empty string is passed instead.
  const char* data = document_.empty() ? kEmpty : reinterpret_cast<const char*>(document_.data());
  reader_ = xmlReaderForMemory(data, static_cast<int>(document_.size()), nullptr, nullptr,
                               kReaderOptions);
  if (reader_ == nullptr) {
    Fail("the XML reader cannot be created");
    return;
  }
  // The handler writes into error_ directly, through the pointer registered here.
  xmlTextReaderSetErrorHandler(AsReader(reader_), OnReaderError, &error_);
}

void TXmlParser::Fail(const std::string& message) {
  failed_ = true;
  // The first message wins: after the error handler has filled error_, "malformed XML document" is
  // dropped.
  if (error_.empty()) error_ = message;
  partType_ = TXmlPartType::EndOfDocument;
  Close();
}

bool TXmlParser::Scan() {
  // Cleared first so a part never shows the previous part's values.
  name_.clear();
  attributes_.clear();
  content_.clear();
  if (reader_ == nullptr) {
    partType_ = TXmlPartType::EndOfDocument;
    return false;
  }
  xmlTextReaderPtr reader = AsReader(reader_);
  // 1 for a node, 0 at the end, negative on malformed input.
  const int status = xmlTextReaderRead(reader);
  if (status == 0) {
    partType_ = TXmlPartType::EndOfDocument;
    Close();
    return false;
  }
  if (status < 0) {
    Fail("malformed XML document");
    return false;
  }
  line_ = xmlTextReaderGetParserLineNumber(reader);
  switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT: {
      name_ = Text(xmlTextReaderConstName(reader));
      partType_ = xmlTextReaderIsEmptyElement(reader) == 1 ? TXmlPartType::EmptyTag
                                                           : TXmlPartType::StartTag;
      for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
           more = xmlTextReaderMoveToNextAttribute(reader)) {
        attributes_.push_back(
            TXmlAttribute{Text(xmlTextReaderConstName(reader)), Text(xmlTextReaderConstValue(reader))});
      }
      // Returns from the last attribute to the element node itself.
      xmlTextReaderMoveToElement(reader);
      break;
    }
    case XML_READER_TYPE_END_ELEMENT:
      name_ = Text(xmlTextReaderConstName(reader));
      partType_ = TXmlPartType::EndTag;
      break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
      content_ = Text(xmlTextReaderConstValue(reader));
      partType_ = TXmlPartType::Content;
      break;
    default:
      partType_ = TXmlPartType::Other;
      break;
  }
  return true;
}
