#include "exchange/field_line.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "platform/files/folder.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange {
namespace {

constexpr std::size_t kKindWidth = 11, kKindTextWidth = 8, kNameWidth = 20, kMostBaseName = 8;

// How the kind column of a type is made: the text alone, the text and the length, or the text
// and the memo sign.
enum class KindShape { TextOnly, WithLength, Memo };
struct KindColumn {
  int type;
  int text;
  KindShape shape;
};
constexpr KindColumn kKinds[] = {
    {engine::kRecordNumberField, txt::kFieldKindRecordNumber, KindShape::TextOnly},
    {engine::kFatherPointer, txt::kFieldKindPointer, KindShape::TextOnly},
    {engine::kMotherPointer, txt::kFieldKindPointer, KindShape::TextOnly},
    {engine::kHusbandPointer, txt::kFieldKindPointer, KindShape::TextOnly},
    {engine::kWifePointer, txt::kFieldKindPointer, KindShape::TextOnly},
    {engine::kInteger16, txt::kFieldKindNumber, KindShape::WithLength},
    {engine::kInteger32, txt::kFieldKindNumber, KindShape::WithLength},
    {engine::kSingle, txt::kFieldKindNumber, KindShape::WithLength},
    {engine::kChangeDate, txt::kFieldKindDate, KindShape::WithLength},
    {engine::kDate, txt::kFieldKindDate, KindShape::WithLength},
    {engine::kText, txt::kFieldKindText, KindShape::WithLength},
    {engine::kMemoLines, txt::kFieldKindMemoLines, KindShape::Memo},
    {engine::kMemoLine, txt::kFieldKindMemoText, KindShape::Memo},
    {engine::kYesNo, txt::kFieldKindYesNo, KindShape::WithLength},
};

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The last two characters of a blank followed by the digits.
std::string twoColumns(int number) {
  const std::string digits = " " + std::to_string(number);
  return digits.substr(digits.size() - 2);
}

std::string kindColumn(const engine::MenuItemType& field) {
  KindColumn kind{field.VELDTYPE, txt::kFieldKindText, KindShape::WithLength};
  std::string text;
  bool known = false;
  for (const auto& entry : kKinds) {
    if (entry.type != field.VELDTYPE) continue;
    kind = entry;
    known = true;
  }
  text = base::ProgTekst(kind.text);
  if (!known) text += '?';
  switch (kind.shape) {
    case KindShape::TextOnly:
      return fitted(text, kKindWidth);
    case KindShape::Memo:
      return fitted(text, kKindTextWidth) + ">> ";
    case KindShape::WithLength:
      break;
  }
  return fitted(text, kKindTextWidth) + twoColumns(field.VELDLENGTE & 0xFF) + " ";
}

std::string nameOf(const engine::MenuItemType& field) {
  std::string name = field.VELDNAAM.substr(0, field.VELDNAAM.find('\0'));
  if (name.size() > kNameWidth) name.resize(kNameWidth);
  return name;
}

std::string baseName(std::string_view name) {
  const auto slash = name.rfind('\\');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::vector<platform::Entry> tempFilesOf(const std::string& base) {
  const auto listed = platform::listFolder(base::PadCompleet(base::TEMPPATH, base + ".*"));
  return listed ? *listed : std::vector<platform::Entry>{};
}

}  // namespace

std::string VeldTypeRegel(int number, const engine::MenuItemType& field) {
  return twoColumns(number) + " " + kindColumn(field) + nameOf(field);
}

void TempFilesWissen(std::string_view name) {
  const std::string base = baseName(name);
  if (base.empty() || base.size() > kMostBaseName || base.find('.') != std::string::npos) return;
  for (const auto& entry : tempFilesOf(base)) {
    const std::string path = base::PadCompleet(base::TEMPPATH, entry.name);
    if (base::BestandBestaat(path) && base::BestandToegang(path, 2)) (void)base::WissenBestand(path);
  }
}

bool TempFilesAanwezig(std::string_view name) {
  return !tempFilesOf(baseName(name)).empty();
}

}  // namespace tolbrix::exchange
