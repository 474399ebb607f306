#include "output/conversion/document_type.h"

#include "base/text/letter_case.h"

namespace tolbrix::output {

namespace {
struct Named {
  std::string_view name;
  DocumentType type;
};
constexpr Named kTypes[] = {
    {"WP42", DocumentType::WP42},        {"WP50", DocumentType::WP50}, {"WP50-WP9", DocumentType::WP50WP9},
    {"WP50-FIX", DocumentType::WP50Fix}, {"RTF", DocumentType::Rtf},   {"VENTURA", DocumentType::Ventura},
    {"TEXT", DocumentType::TaggedText},  {"HTML", DocumentType::Html}, {"CSS", DocumentType::Css},
    {"TEX", DocumentType::Tex},
};
}  // namespace

namespace {

DocumentType typeNamed(std::string_view characterSet) {
  const auto first = characterSet.find_first_not_of(' ');
  if (first == std::string_view::npos) return DocumentType::Plain;
  const auto last = characterSet.find_last_not_of(' ');
  const std::string name = base::UPCASE(characterSet.substr(first, last - first + 1));
  for (const auto& [typeName, type] : kTypes)
    if (name == typeName) return type;
  return DocumentType::Plain;
}

}  // namespace

// Asked for every line written: the answer for the driver's set is kept until the set changes.
DocumentType documentType(std::string_view characterSet) {
  thread_local std::string lastSet;
  thread_local DocumentType lastType = typeNamed(lastSet);
  if (characterSet != lastSet) {
    lastSet = characterSet;
    lastType = typeNamed(characterSet);
  }
  return lastType;
}

bool isWordPerfect50(DocumentType type) {
  return type == DocumentType::WP50 || type == DocumentType::WP50WP9 || type == DocumentType::WP50Fix;
}

bool isHtml(DocumentType type) {
  return type == DocumentType::Html || type == DocumentType::Css;
}

}  // namespace tolbrix::output
