#include "utils/line_form.h"

#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "texts/tq_utils.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

enum class Entry { AnyText, Capitals, Digits };

const struct {
  std::size_t column;  // 0-based
  int width;
  Entry entry;
} kFields[kLineFormFields] = {{0, 25, Entry::AnyText},  {26, 25, Entry::AnyText}, {52, 3, Entry::Capitals},
                              {56, 3, Entry::Capitals}, {60, 4, Entry::Digits},   {65, 4, Entry::Digits}};
constexpr std::size_t kFirstYear = 4, kLastYear = 5;

constexpr int kTop = 4, kBottom = 14, kLeft = 5, kRight = 76, kLabelColumn = 7, kFirstRow = 6;
constexpr int kSeparatorRow = 12, kOkRow = 13;
constexpr int kOkLine = static_cast<int>(kLineFormFields);

int yearOf(std::string_view digits) {
  int year = 0;
  for (const char c : digits)
    if (c >= '0' && c <= '9') year = year * 10 + (c - '0');
  return year;
}

std::string fourDigits(std::string_view digits) {
  const std::string value = "0000" + std::to_string(yearOf(digits));
  return value.substr(value.size() - 4);
}

int rowOf(std::size_t field) {
  return field == kLastYear ? kFirstRow + static_cast<int>(kFirstYear) : kFirstRow + static_cast<int>(field);
}

int columnOf(std::size_t field) {
  if (field == kLastYear)
    return kLabelColumn + static_cast<int>(text(txt::kLineFormTitle + 5).size()) +
           static_cast<int>(kFields[kFirstYear].width) + 3;
  return kLabelColumn + static_cast<int>(text(txt::kLineFormTitle + static_cast<int>(field) + 1).size());
}

std::string okLine() {
  return " " + text(txt::kLineFormOk) + " ";
}

void drawForm(const LineFields& fields) {
  clearWorkArea();
  keyHelp(txt::kLineFormKeyHelp);
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kTop, kLeft, kBottom, kRight, base::kFrameDouble, text(txt::kLineFormTitle),
                     base::kTitleInverse | base::kTitlePadded);
  for (std::size_t field = 0; field <= kFirstYear; ++field)
    base::PrintAt(rowOf(field), kLabelColumn, text(txt::kLineFormTitle + static_cast<int>(field) + 1));
  base::PrintAt(rowOf(kLastYear), columnOf(kLastYear) - 3, " - ");
  for (std::size_t field = 0; field < kLineFormFields; ++field)
    base::PrintAt(rowOf(field), columnOf(field), fitted(fields[field], kFields[field].width));
  base::PrintAt(kSeparatorRow, kLeft, '\xC7' + std::string(kRight - kLeft - 1, '\xC4') + '\xB6');
  base::PrintAt(kOkRow, 39 - static_cast<int>(text(txt::kLineFormOk).size()) / 2, okLine());
}

base::Key editField(LineFields& fields, std::size_t field) {
  int flags = base::kEditInverse;  // right behind the label, so unpadded
  if (kFields[field].entry == Entry::Capitals) flags |= base::kEditCapitals;
  int length = kFields[field].width;
  base::Key keys = field == 0 ? " <0+80> " : " <0+80> <0+72> ";
  base::Positie(rowOf(field), columnOf(field));
  base::InvoerRegel(fields[field], flags, length, keys, kFields[field].entry == Entry::Digits ? "09" : "");
  fields[field] = rightTrimmed(fields[field]);
  return keys;
}

}  // namespace

LineFields lineFields(std::string_view line) {
  LineFields fields;
  for (std::size_t field = 0; field < kLineFormFields; ++field) {
    const auto column = kFields[field].column;
    if (column < line.size())
      fields[field] = rightTrimmed(line.substr(column, static_cast<std::size_t>(kFields[field].width)));
  }
  return fields;
}

std::string lineWithFields(std::string_view old, const LineFields& fields) {
  std::string line(old);
  if (line.size() < kFields[kLastYear].column + 4) line.resize(kFields[kLastYear].column + 4, ' ');
  for (std::size_t field = 0; field < kLineFormFields; ++field) {
    const std::string value = kFields[field].entry == Entry::Digits
                                  ? fourDigits(fields[field])
                                  : fitted(fields[field], kFields[field].width);
    line.replace(kFields[field].column, static_cast<std::size_t>(kFields[field].width), value);
  }
  return line;
}

bool periodInOrder(const LineFields& fields) {
  return yearOf(fields[kFirstYear]) <= yearOf(fields[kLastYear]);
}

std::size_t sortedPlace(const std::vector<std::string>& lines, std::string_view line) {
  const std::string key = base::UPCASE(line);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (base::UPCASE(lines[i]) >= key) return i;
  return lines.size();
}

std::optional<LineFields> editLineFields(const LineFields& original) {
  LineFields fields = original;
  drawForm(fields);
  int current = 0;
  for (;;) {
    base::Key key;
    if (current == kOkLine) {
      key = pressButton(kOkRow, 39 - static_cast<int>(text(txt::kLineFormOk).size()) / 2, okLine(),
                        base::kPairMessage);
      if (base::isChar(key, base::kEnter)) return fields;
    } else {
      key = editField(fields, static_cast<std::size_t>(current));
      const bool inPeriod = current == static_cast<int>(kFirstYear) || current == static_cast<int>(kLastYear);
      if (inPeriod && !periodInOrder(fields)) {
        beepIfEnabled();
        continue;
      }
    }
    if (base::isChar(key, base::kEsc)) return std::nullopt;
    if (key == base::extendedKey(base::scan::kUp))
      current = std::max(0, current - 1);
    else
      current = std::min(kOkLine, current + 1);
  }
}

}  // namespace tolbrix::utils
