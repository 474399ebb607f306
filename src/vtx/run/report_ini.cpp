#include "vtx/run/report_ini.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/text/fixed_point.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/modules.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/scanner.h"
#include "pickers/field_chooser.h"
#include "vtx/run/numbering_options.h"
#include "vtx/run/run_state.h"

namespace tolbrix::vtx {
namespace {

constexpr std::string_view kIniExtension = ".INI";
constexpr std::string_view kTemporaryExtension = ".TMP";
constexpr char kMapMark = '*';

// The keys of a stored configuration, in the order they are written.
constexpr std::string_view kWidthKey = "WIDTH";
constexpr std::string_view kOptionsKey = "OPTIONS";
constexpr std::string_view kDateFormatKey = "DATEFORMAT";
constexpr std::string_view kNumberingKey = "NROPTION";
constexpr std::string_view kTabsKey = "TABS";
constexpr std::string_view kPersonFieldsKey = "FIELDS_1";
constexpr std::string_view kRelationFieldsKey = "FIELDS_2";

bool isHeader(std::string_view line) {
  return !line.empty() && line[0] == '[';
}

std::string entryOf(std::string_view header) {
  std::string_view name = header.substr(1);
  name = name.substr(0, name.find(']'));
  if (!name.empty() && name[0] == kProtectedMarker) return std::string(name);
  return kPlainMarker + std::string(name);
}

// A positive number as BASIC's STR$ gives it: with a blank for its sign.
std::string signedText(std::int32_t n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string variableKey(int n) {
  return "#" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

bool marked(std::string_view map, int n) {
  return n >= kFirstVariable && n <= kLastVariable && static_cast<std::size_t>(n) <= map.size() &&
         map[static_cast<std::size_t>(n - 1)] == kMapMark;
}

std::string switchedOffFields(int table) {
  std::string list;
  const auto& fields = engine::fieldsOf(table);
  for (int n = 1; n <= engine::layoutOf(table).fieldCount; ++n) {
    const engine::MenuItemType& field = fields[static_cast<std::size_t>(n)];
    if ((field.VELDSTATUS & pickers::kFieldUnmarked) == 0) continue;
    if (!list.empty()) list += ',';
    list += expr::trimTrailingBlanks(field.VELDNAAM);
  }
  return list;
}

std::vector<std::string> splitList(std::string_view list) {
  std::vector<std::string> items;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    items.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

// Switches every field of the table on, then the listed ones off.
void switchFields(int table, std::string_view list) {
  auto& fields = engine::fieldsOf(table);
  for (int n = 1; n <= engine::layoutOf(table).fieldCount; ++n)
    fields[static_cast<std::size_t>(n)].VELDSTATUS &= ~pickers::kFieldUnmarked;
  const int sign = table == engine::kPersons ? 1 : -1;
  for (const std::string& name : splitList(list)) {
    const int number = engine::VeldNummer(name) * sign;
    if (number > 0 && number <= engine::layoutOf(table).fieldCount)
      fields[static_cast<std::size_t>(number)].VELDSTATUS |= pickers::kFieldUnmarked;
  }
}

void applyTabs(std::string_view list) {
  base::TabStops stops{};
  stops[0] = 1;
  std::size_t level = 1;
  // The table has levels 0 to 10; numbers beyond them are left out.
  for (const std::string& item : splitList(list))
    if (level <= static_cast<std::size_t>(kLastLevel)) stops[level++] = base::IVAL(item);
  TABPOSITIES = stops;
}

void applyVariable(std::string_view key, std::string_view value, const ConfigurationRecord& block) {
  const bool text = key.size() > 1 && key.back() == '$';
  const int n = base::IVAL(key.substr(1));
  if (text) {
    if (marked(block.textVariables, n)) VTXJOB.VTXTEKST[static_cast<std::size_t>(n)] = std::string(value);
  } else if (marked(block.numberVariables, n)) {
    VTXJOB.VTXGETAL[static_cast<std::size_t>(n)].value = base::TekstNaarFix(value);
  }
}

void applySetting(std::string_view key, std::string_view value) {
  const std::string name = base::UPCASE(key);
  if (name == kWidthKey) {
    VTXJOB.REGELBREEDTE = base::LVAL(value);
  } else if (name == kOptionsKey) {
    engine::WEERGAVEOPTIES = base::IVAL(value);
  } else if (name == kDateFormatKey) {
    base::DATUMOPTIES = std::string(value);
  } else if (name == kNumberingKey) {
    if (const NumberingOption* job = numberingOfThisJob(); job != nullptr && job->stored)
      base::SYSINFO.*job->option = base::IVAL(value) - job->offset;
  } else if (name == kTabsKey) {
    applyTabs(value);
  } else if (name == kPersonFieldsKey) {
    switchFields(engine::kPersons, value);
  } else if (name == kRelationFieldsKey) {
    switchFields(engine::kRelations, value);
  }
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string completedIniName(std::string_view given, std::string_view sourceFolder) {
  std::string name(given);
  const std::size_t dot = name.rfind('.');
  const std::size_t dotPosition = dot == std::string::npos ? 0 : dot + 1;
  if (static_cast<long>(dotPosition) < static_cast<long>(name.size()) - 3) name += kIniExtension;
  return base::PadCompleet(sourceFolder, name);
}

std::string temporaryIniName(std::string_view iniName) {
  const std::size_t dot = iniName.rfind('.');
  const std::size_t folder = iniName.find_last_of("\\:");
  const bool hasExtension =
      dot != std::string_view::npos && (folder == std::string_view::npos || dot > folder);
  std::string name(hasExtension ? iniName.substr(0, dot) : iniName);
  name += kTemporaryExtension;
  // A report INI file that is itself named .TMP must not be written over before it is read.
  if (base::UPCASE(name) == base::UPCASE(iniName)) name.back() = '$';
  return name;
}

ConfigList parseReportIni(std::string_view text) {
  ConfigList list;
  std::vector<std::string>* body = nullptr;
  for (std::string& line : linesOf(text)) {
    if (isHeader(line)) {
      if (list.count() < kMostConfigurations) {
        list.listed.push_back(ConfigSection{entryOf(line), {}});
        body = &list.listed.back().body;
        continue;
      }
      body = &list.beyond;
    }
    if (body != nullptr) body->push_back(std::move(line));
  }
  return list;
}

ConfigList ConfigSectiesLees(std::string_view iniName) {
  const base::FileNumberGuard file(base::OpenenBestand(iniName, "I", "R", "W"));
  if (!file) return {};
  std::string text;
  while (auto line = base::readLine(file.get())) {
    text += *line;
    text += '\n';
  }
  return parseReportIni(text);
}

std::string sectionHeaderName(std::string_view entry) {
  return std::string(expr::trimBlanks(entry));
}

std::vector<std::string> configurationLines(std::string_view name, const ConfigurationRecord& block) {
  std::vector<std::string> lines{"[" + std::string(name) + "]"};
  for (int n = kFirstVariable; n <= kLastVariable; ++n)
    if (marked(block.numberVariables, n))
      lines.push_back(variableKey(n) + "=" +
                      base::FixNaarTekst(VTXJOB.VTXGETAL[static_cast<std::size_t>(n)].value));
  for (int n = kFirstVariable; n <= kLastVariable; ++n)
    if (marked(block.textVariables, n))
      lines.push_back(variableKey(n) + "$=" + VTXJOB.VTXTEKST[static_cast<std::size_t>(n)]);
  const auto sets = [&](Opcode set) { return (block.settings & setItemBit(set)) != 0; };
  if (sets(Opcode::kSetWidth))
    lines.push_back(std::string(kWidthKey) + "=" + signedText(VTXJOB.REGELBREEDTE));
  if (sets(Opcode::kSetOptions))
    lines.push_back(std::string(kOptionsKey) + "=" + signedText(engine::WEERGAVEOPTIES));
  if (sets(Opcode::kSetDateFormat)) lines.push_back(std::string(kDateFormatKey) + "=" + base::DATUMOPTIES);
  if (sets(Opcode::kSetNrOption)) {
    // Outside the reports, the record lists' option, which nothing reads back.
    const NumberingOption* job = numberingOfThisJob();
    const std::int32_t value =
        job != nullptr ? base::SYSINFO.*job->option + job->offset : base::SYSINFO.BLDNRKEUZE;
    lines.push_back(std::string(kNumberingKey) + "=" + std::to_string(value));
  }
  if (sets(Opcode::kSetTabs)) {
    std::string list;
    for (int level = 1; level <= kLastLevel; ++level)
      list += (level > 1 ? "," : "") + std::to_string(TABPOSITIES[static_cast<std::size_t>(level)]);
    lines.push_back(std::string(kTabsKey) + "=" + list);
  }
  const struct {
    std::uint32_t bit;
    int table;
    std::string_view key;
  } switches[] = {{kSwitchesPersonFields, engine::kPersons, kPersonFieldsKey},
                  {kSwitchesRelationFields, engine::kRelations, kRelationFieldsKey}};
  for (const auto& [bit, table, key] : switches) {
    if ((block.fields & bit) == 0) continue;
    const std::string off = switchedOffFields(table);
    if (!off.empty()) lines.push_back(std::string(key) + "=" + off);
  }
  return lines;
}

void ConfigIniLees(const std::vector<std::string>& body, const ConfigurationRecord& block) {
  for (const std::string& line : body) {
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    const std::string_view key = std::string_view(line).substr(0, equals);
    const std::string_view value =
        equals == std::string::npos ? std::string_view{} : std::string_view(line).substr(equals + 1);
    if (key.front() == '#') {
      applyVariable(key, value, block);
    } else {
      applySetting(key, value);
    }
  }
}

Rewritten rewriteReportIni(const ConfigList& list, std::string_view name, const ConfigurationRecord& block) {
  const std::string wanted(expr::trimBlanks(name));
  Rewritten result;
  if (!wanted.empty()) {
    const auto same = std::find_if(list.listed.begin(), list.listed.end(), [&](const ConfigSection& section) {
      return sectionHeaderName(section.entry) == wanted;
    });
    result.choice = static_cast<int>(same - list.listed.begin()) + 1;
  }
  const auto add = [&](const std::string& line) {
    result.text += line;
    result.text += "\r\n";
  };
  const auto copy = [&](const ConfigSection& section) {
    if (section.dropped) return;
    add("[" + sectionHeaderName(section.entry) + "]");
    for (const std::string& line : section.body) add(line);
  };
  const auto stored = [&] {
    for (const std::string& line : configurationLines(wanted, block)) add(line);
  };
  for (int i = 1; i <= list.count(); ++i) {
    if (i == result.choice) {
      stored();
    } else {
      copy(list.listed[static_cast<std::size_t>(i - 1)]);
    }
  }
  if (result.choice == list.count() + 1) stored();
  for (const std::string& line : list.beyond) add(line);
  return result;
}

}  // namespace tolbrix::vtx

namespace tolbrix::vtx {

std::optional<int> ConfigIniSchrijf(std::string_view iniName, const ConfigList& list, std::string_view name,
                                    const ConfigurationRecord& block) {
  const Rewritten rewritten = rewriteReportIni(list, name, block);
  const std::string temporary = temporaryIniName(iniName);
  {
    const base::FileNumberGuard file(base::OpenenBestand(temporary, "O", "W", "RW"));
    if (!file) return std::nullopt;
    if (!base::writeText(file.get(), rewritten.text).ok() || !base::FileFlush(file.get())) {
      (void)base::WissenBestand(temporary);
      return std::nullopt;
    }
  }
  if (base::BestandBestaat(iniName) && base::WissenBestand(iniName) != 0) {
    (void)base::WissenBestand(temporary);
    return std::nullopt;
  }
  if (!base::BestandHernoem(temporary, iniName)) return std::nullopt;
  return rewritten.choice;
}

}  // namespace tolbrix::vtx
