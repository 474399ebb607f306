// The paged line writer, through which every line of every output passes: it opens pages with
// the form and font codes, the top margin and the header, counts the body lines, ends a full
// page with filler, footer and end codes, keeps to the page range, and lets the user pause or
// stop. What it asks of the user and shows on the screen goes through a WriterObserver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::output {

// Flags of UitvoerRegel.
enum WriteRequest : std::int32_t {
  kBodyLine = 0,
  kLinePiece = 1,
  kFinishOnly = 2,
  kPageBreak = 4,
  kWithoutLineStart = 8,
  kStartNow = 16,
  kProgressOnly = 32,
};

enum class PolledKey { None, Esc, Space, Other };
enum class PauseAnswer { Esc, Enter, Space, Down };

class WriterObserver {
 public:
  virtual ~WriterObserver() = default;
  virtual PolledKey pollKey() = 0;
  // The progress window, or the cleared screen when the output is the screen.
  virtual void startOutput(bool screen, bool printer, bool endless) = 0;
  virtual void progress(bool endless, std::int32_t page, std::int32_t line, std::int32_t spinner) = 0;
  // The prompt after a screenful; the final prompt ends with any answer but Esc.
  virtual PauseAnswer screenPause(bool final) = 0;
  // The prompt before a sheet is fed; false when the user stops.
  virtual bool sheetFeed() = 0;
  // A header or footer text evaluated for the page; the text itself when it is no expression.
  virtual std::string evaluate(std::string_view text) = 0;
};

// The observer of the running output; the print module sets it before a job.
extern WriterObserver* WRITEROBSERVER;

// Writes one line (or piece, or request) of output; false when the output must stop. The
// counter is the line counter, REGELTELLER unless the caller keeps one of its own.
[[nodiscard]] bool UitvoerRegel(std::string_view text, std::int32_t& counter, std::int32_t flags);

// Finishes the last page: the footer due and the end codes. force writes it also when
// nothing was written on the page.
[[nodiscard]] bool UitvoerAfronden(bool force);

}  // namespace tolbrix::output
