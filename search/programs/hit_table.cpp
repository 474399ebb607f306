#include "search/programs/hit_table.h"

#include <QBrush>
#include <QColor>

#include "search/programs/qt_text.h"
#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

constexpr std::size_t kCachedLines = 2000;
const QColor kHitColour(0, 0, 255);

// A cell shows in blue when it holds a term anywhere, whole word or not.
bool holdsATerm(const std::string& text, const std::vector<Term>& terms) {
  const std::string upper = upperAscii(text);
  for (const Term& term : terms)
    if (!term.text.empty() && upper.find(term.text) != std::string::npos) return true;
  return false;
}

}  // namespace

HitTable::HitTable(std::vector<std::string> header, std::vector<LineSpan> lines, HitReader reader,
                   std::vector<Term> terms)
    : header_(std::move(header)),
      lines_(std::move(lines)),
      reader_(std::move(reader)),
      terms_(std::move(terms)) {}

int HitTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int HitTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

const std::vector<std::string>& HitTable::fields(int row) const {
  if (const auto cached = cache_.find(row); cached != cache_.end()) return cached->second;
  if (cacheOrder_.size() >= kCachedLines) {
    cache_.erase(cacheOrder_.front());
    cacheOrder_.pop_front();
  }
  const auto line = reader_.line(lines_[static_cast<std::size_t>(row)]);
  cacheOrder_.push_back(row);
  return cache_[row] = line ? CsvSplitsen(*line) : std::vector<std::string>{};
}

std::string HitTable::field(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  const std::vector<std::string>& all = fields(row);
  return static_cast<std::size_t>(column) < all.size() ? all[static_cast<std::size_t>(column)]
                                                       : std::string();
}

QVariant HitTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return qt(field(index.row(), index.column())).replace("\r\n", " ");
    case Qt::ToolTipRole:
      return qt(field(index.row(), index.column()));
    case Qt::ForegroundRole:
      return holdsATerm(field(index.row(), index.column()), terms_) ? QVariant(QBrush(kHitColour))
                                                                    : QVariant();
    default:
      return {};
  }
}

QVariant HitTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return section >= 0 && section < columnCount() ? qt(header_[static_cast<std::size_t>(section)])
                                                 : QVariant();
}

std::vector<std::string> HitTable::longestFields() const {
  std::vector<std::string> longest(header_.size());
  for (const LineSpan& span : lines_) {
    const auto line = reader_.line(span);
    if (!line) continue;
    const std::vector<std::string> all = CsvSplitsen(*line);
    for (std::size_t c = 0; c < longest.size() && c < all.size(); ++c)
      if (all[c].size() > longest[c].size()) longest[c] = all[c];
  }
  return longest;
}

}  // namespace tolbrix::search
