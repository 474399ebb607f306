// The result grid's model: the header fields, and the hit lines read from the search file only
// when the view asks for them, so that any number of hits shows at once.
#pragma once

#include <QAbstractTableModel>
#include <list>
#include <unordered_map>
#include <vector>

#include "search/engine/search_file.h"

namespace tolbrix::search {

class HitTable : public QAbstractTableModel {
 public:
  HitTable(std::vector<std::string> header, std::vector<LineSpan> lines, HitReader reader,
           std::vector<Term> terms);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The field of a hit, code page 1252; empty beyond its fields.
  std::string field(int row, int column) const;
  const std::string& headerText(int column) const { return header_[static_cast<std::size_t>(column)]; }
  // The longest text of each column over the hit lines, to measure in the grid's font.
  std::vector<std::string> longestFields() const;

 private:
  const std::vector<std::string>& fields(int row) const;

  std::vector<std::string> header_;
  std::vector<LineSpan> lines_;
  mutable HitReader reader_;
  std::vector<Term> terms_;
  // Recently read lines; the grid asks for the same rows over and over while it paints.
  mutable std::unordered_map<int, std::vector<std::string>> cache_;
  mutable std::list<int> cacheOrder_;
};

}  // namespace tolbrix::search
