// The document types that an output driver's character set names (code 19), and what each
// writes for the display codes that differ between them. Any other name is plain text.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::output {

enum class DocumentType { Plain, WP42, WP50, WP50WP9, WP50Fix, Rtf, Ventura, TaggedText, Html, Css, Tex };

// The type of a TEKENSET value, compared trimmed and in upper case.
DocumentType documentType(std::string_view characterSet);

bool isWordPerfect50(DocumentType type);
bool isHtml(DocumentType type);  // HTML or CSS

}  // namespace tolbrix::output
