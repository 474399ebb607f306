// A walk in the order of a sort index through a genealogy larger than the records kept in
// memory would read the file again for nearly every record. A list in that order reads its
// records in the order of the file instead and puts what each gives in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::sorting {

// The places of one window: its lines of about a hundred bytes take some 30 MB.
constexpr std::int32_t kWindowPlaces = 1 << 18;

// Every place of the table's sort index (0 for the first) with its record, in record order.
struct IndexPlace {
  std::int32_t record = 0;
  std::int32_t place = 0;
};
std::vector<IndexPlace> sortIndexInFileOrder(int table);
// The same for the `count` places from `first` on (cut at the end of the index): a list too
// large to hold whole is gathered window by window.
std::vector<IndexPlace> sortIndexInFileOrder(int table, std::int32_t first, std::int32_t count);

// The lines of one window of the sort index, kept end to end in the order they are made, each
// found by its place.
class WindowLines {
 public:
  void start(std::int32_t places) {
    text_.clear();
    spans_.assign(static_cast<std::size_t>(places), {});
  }
  void put(std::int32_t place, std::string_view line) {
    spans_[static_cast<std::size_t>(place)] = {text_.size(), line.size()};
    text_ += line;
  }
  std::string_view at(std::int32_t place) const {
    const Span span = spans_[static_cast<std::size_t>(place)];
    return std::string_view(text_).substr(span.start, span.length);
  }

 private:
  struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
  };
  std::string text_;
  std::vector<Span> spans_;
};

}  // namespace tolbrix::sorting
