#include "transfer/linking_step.h"

#include "base/io/texts.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "exchange/field_line.h"
#include "exchange/linking_screen.h"
#include "texts/tq_port.h"
#include "texts/tqrun.h"
#include "transfer/port_screens.h"

namespace tolbrix::transfer {

namespace {

constexpr int kLinkingOptions = exchange::kRightTextWithoutLinks;
constexpr exchange::LinkingArea kArea{10, 12, 35, 35};

exchange::LinkList listOf(const Side& side, int table) {
  exchange::LinkList list;
  list.path = side.definition;
  list.title = side.stem;
  list.header = base::ProgTekst(txt::kTargetFieldsHeading);
  for (int field = 1; field <= side.fieldCount(table); ++field)
    list.lines.push_back(exchange::VeldTypeRegel(field, side.field(table, field)));
  return list;
}

bool linkTable(TransferRun& run, int table, int title) {
  TableLinks& links = run.links.at(static_cast<std::size_t>(table));
  exchange::FieldLinks screen = screenLinks(links);
  clearWorkArea();
  base::PrintAt(2, 3, base::ProgTekst(title));
  printLines(3, 3, {txt::kPortLinkingHelp1, txt::kPortLinkingHelp2});
  base::PrintAt(base::terminal().rows(), 1, std::string(80, ' '));
  base::Positie(base::terminal().rows(), 2);
  base::TekstSneltoets(base::ProgTekst(txt::kPortLinkingKeys));
  const exchange::LinkingResult result =
      exchange::KoppelScherm(listOf(run.source, table), listOf(run.target, table), screen, kArea);
  if (result == exchange::LinkingResult::Left) return false;
  if (screen.changed()) links.convert = true;
  takeScreenLinks(screen, links);
  return true;
}

}  // namespace

exchange::FieldLinks screenLinks(const TableLinks& links) {
  exchange::FieldLinks screen(links.sourceCount(), links.targetCount(), kLinkingOptions);
  for (int t = 1; t <= links.targetCount(); ++t) {
    for (const int s : links.sourcesOf[static_cast<std::size_t>(t)]) {
      if (links.targetsOf[static_cast<std::size_t>(s)].size() > 1)
        (void)screen.link(exchange::Side::Right, t, s);
      else
        (void)screen.link(exchange::Side::Left, s, t);
    }
    screen.side(exchange::Side::Right).texts[static_cast<std::size_t>(t)] =
        links.fixedValue[static_cast<std::size_t>(t)];
  }
  return screen;
}

void takeScreenLinks(const exchange::FieldLinks& screen, TableLinks& links) {
  for (int t = 1; t <= links.targetCount(); ++t) {
    links.sourcesOf[static_cast<std::size_t>(t)] = screen.linksOf(exchange::Side::Right, t);
    links.fixedValue[static_cast<std::size_t>(t)] =
        screen.side(exchange::Side::Right).texts[static_cast<std::size_t>(t)];
  }
  for (int s = 1; s <= links.sourceCount(); ++s)
    links.targetsOf[static_cast<std::size_t>(s)] = screen.linksOf(exchange::Side::Left, s);
}

bool VeldenKoppelen(TransferRun& run, LinkingMode mode) {
  if (mode == LinkingMode::Silent) return true;
  const auto saved = base::SchermBewaar(base::terminal().rows(), 1, base::terminal().rows(), 80);
  TableLinks& persons = run.links[engine::kPersons];
  TableLinks& relations = run.links[engine::kRelations];
  if (!persons.convert && !relations.convert) {
    clearWorkArea();
    printLines(3, 3, {txt::kPortSameDefinitionHelp1, txt::kPortSameDefinitionHelp2});
    const exchange::Reply reply = ask(textLines({txt::kPortLinkYourselfQuestion}), exchange::Preset::No);
    clearWorkArea();
    if (reply == exchange::Reply::Esc) return false;
    if (reply != exchange::Reply::Yes) {
      base::SchermHerstel(base::terminal().rows(), 1, saved);
      return true;
    }
  }
  clearWorkArea();
  printLines(3, 3, {txt::kPortLinkingExplain1, txt::kPortLinkingExplain2});
  if (base::isChar(tell(textLines({txt::kPortLinkingExplainKey})), base::kEsc)) return false;
  if (run.source.hasTable(engine::kPersons) && run.target.hasTable(engine::kPersons) &&
      !linkTable(run, engine::kPersons, txt::kPortPersonFields))
    return false;
  if (run.source.hasTable(engine::kRelations) && run.target.hasTable(engine::kRelations) &&
      !linkTable(run, engine::kRelations, txt::kPortRelationFields))
    return false;
  base::SchermHerstel(base::terminal().rows(), 1, saved);
  return true;
}

}  // namespace tolbrix::transfer
