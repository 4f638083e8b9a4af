// A forward scanner over an XML document, on libxml2's text reader.
//
// Scan() steps from one part of the document to the next and tells start
// tags, empty-element tags and end tags apart; a tag's attributes come in
// document order. Entities are not expanded, no external DTD or network
// resource is loaded, and malformed input ends the scan with an error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

enum class TXmlPartType : uint8_t {
  None,          // before the first Scan()
  StartTag,      // <name ...>
  EmptyTag,      // <name .../>
  EndTag,        // </name>
  Content,       // text or CDATA between tags
  Other,         // comments, processing instructions, white space, ...
  EndOfDocument  // the scan is over (see Failed())
};

struct TXmlAttribute {
  std::string Name;
  std::string Value;
};

class TXmlParser {
 public:
  TXmlParser();
  ~TXmlParser();
  TXmlParser(const TXmlParser&) = delete;
  TXmlParser& operator=(const TXmlParser&) = delete;

  // Loads a document; false when the file cannot be read.
  bool LoadFromFile(const std::string& fileName);
  void LoadFromBuffer(std::span<const uint8_t> bytes);
  void LoadFromBuffer(const std::string& text);

  // Starts scanning from the beginning of the loaded document.
  void StartScan();
  // Moves to the next part; false at the end of the document or on an error.
  bool Scan();

  TXmlPartType CurPartType() const { return partType_; }
  // The tag name of a tag part.
  const std::string& CurName() const { return name_; }
  // The attributes of a start or empty-element tag, in document order.
  const std::vector<TXmlAttribute>& CurAttr() const { return attributes_; }
  // The text of a content part.
  const std::string& CurContent() const { return content_; }
  // Line of the current part (0 when unknown).
  int CurLine() const { return line_; }

  // True when the scan ended on malformed input; Error() describes it.
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }

 private:
  void Close();
  void Fail(const std::string& message);

  std::vector<uint8_t> document_;
  void* reader_ = nullptr;  // xmlTextReaderPtr
  TXmlPartType partType_ = TXmlPartType::None;
  std::string name_;
  std::vector<TXmlAttribute> attributes_;
  std::string content_;
  int line_ = 0;
  bool failed_ = false;
  std::string error_;
};
