#include "web/site/record_pages.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/text/letter_case.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"
#include "output/writer/site_files.h"
#include "web/site/index_pages.h"
#include "web/site/page_names.h"

namespace tolbrix::web::site {
namespace {

constexpr std::string_view kRecordComment = "<!-- record";
constexpr std::string_view kTextBegins = "<!-- Begin TOLBRIX text";
constexpr std::string_view kTextEnds = "<!-- End of TOLBRIX text";
constexpr std::string_view kFileCopy = "<!-- filecopy";
constexpr int kPanelTop = 10, kPanelBottom = 19, kPanelLeft = 5, kPanelRight = 75;
constexpr int kFirstBarRow = 12, kLabelColumn = 7, kBarWidth = 65;
constexpr std::int32_t kBytesPerSizeUnit = 1000, kSizeAllowance = 1250;

// Where the tag next stands in the line from the given place, in any case; npos when it does
// not. The tags are written in lower case, without letters beyond ASCII, and end in "=", which
// a line of a page holds far less often than "<": the search goes by that end and compares the
// tag's eight bytes at once, a letter's case bit set on both sides.
class Tag {
 public:
  explicit constexpr Tag(std::string_view text) : size_(text.size()) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool letter = text[i] >= 'a' && text[i] <= 'z';
      word_ |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
      caseBits_ |= std::uint64_t{letter ? 0x20U : 0U} << (8 * i);
    }
  }
  constexpr std::size_t size() const { return size_; }

  std::size_t find(std::string_view line, std::size_t from) const {
    for (std::size_t end = line.find('=', from + size_ - 1); end != std::string_view::npos;
         end = line.find('=', end + 1)) {
      const std::size_t at = end + 1 - size_;
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, line.data() + at, size_);
      if ((bytes | caseBits_) == word_) return at;
    }
    return std::string_view::npos;
  }

 private:
  std::size_t size_;
  std::uint64_t word_ = 0, caseBits_ = 0;
};

constexpr Tag kAnchor("<a name=");
constexpr Tag kLink("<a href=");
static_assert(kAnchor.size() == 8 && kLink.size() == 8);
static_assert(std::endian::native == std::endian::little, "a tag's bytes are read as one number");

std::int32_t recordOf(std::string_view line) {
  const auto at = line.find("record ");
  if (at == std::string_view::npos) return 0;
  return static_cast<std::int32_t>(std::atol(std::string(line.substr(at + 7)).c_str()));
}

// The stream file, read line by line, with the position at which each line begins. Nothing
// writes to it while the site is built, so its length is asked once.
class Stream {
 public:
  explicit Stream(const std::string& path)
      : file_(base::OpenenBestand(path, "I", "R", "W")), length_(file_ != 0 ? base::fileLength(file_) : 0) {}
  ~Stream() {
    if (file_ != 0) base::SluitenBestand(file_);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  bool open() const { return file_ != 0; }
  void rewind() { (void)base::seekByte(file_, 1); }
  // The next line, in place: good until the next call.
  std::optional<std::string_view> next() {
    if (base::atEnd(file_)) return std::nullopt;
    position_ = base::bytePosition(file_);
    bar_.step(position_, length_);
    return base::readLineView(file_);
  }
  std::uint64_t position() const { return position_; }
  void close() {
    if (file_ != 0) base::SluitenBestand(file_);
    file_ = 0;
  }

 private:
  int file_;
  std::uint64_t length_;
  std::uint64_t position_ = 0;
  PassBar bar_;
};

void startBar(int pass) {
  const int row = kFirstBarRow + pass - 1;
  base::PrintAt(row, kLabelColumn, std::to_string(pass) + " ");
  base::Voortgangsbalk(row, kLabelColumn + 2, kBarWidth, 0, 0, base::kBarStart);
}

void drawPanel(const SiteBuild& build) {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kPanelTop, kPanelLeft, kPanelBottom, kPanelRight, base::kFrameDouble);
  for (int bar = 1; bar <= 4; ++bar) startBar(bar);
  if (build.kinds & kHoldsIndexKeys) startBar(5);
  if (build.kinds & kHoldsIndexData) startBar(6);
  output::VOORTGANGKOLOM = 0;
}

bool paired(std::int32_t previous, std::int32_t record) {
  return !engine::RelatieZoek(engine::BESTAND.TABELHUWELIJKEN, previous, record, 0).records.empty();
}

// Whether each record comment stays on the page of the one before it, decided in stream order.
class PageSplit {
 public:
  explicit PageSplit(const SiteBuild& build)
      : split_(build.split),
        sizeLimit_(static_cast<std::int64_t>(build.splitSize) * kBytesPerSizeUnit - kSizeAllowance) {}

  bool stays(std::int32_t record, std::uint64_t position) {
    const bool result = decide(record, position);
    previous_ = record;
    return result;
  }

 private:
  bool decide(std::int32_t record, std::uint64_t position) {
    if (split_ == kOnePage) return previous_ != 0;
    if (split_ == kCouplesTogether) return previous_ != 0 && paired(previous_, record);
    if (split_ < kFirstSizeChoice) return false;
    if (previous_ != 0 && paired(previous_, record)) return true;
    if (pageStart_ == 0 || static_cast<std::int64_t>(position - pageStart_) >= sizeLimit_) {
      pageStart_ = position;
      return false;
    }
    return previous_ != 0;
  }

  std::int32_t split_;
  std::int64_t sizeLimit_;
  std::int32_t previous_ = 0;
  std::uint64_t pageStart_ = 0;
};

// Every anchor of a line, in order: its name.
template <typename F>
void forEachAnchor(std::string_view line, F found) {
  for (auto at = kAnchor.find(line, 0); at != std::string_view::npos;
       at = kAnchor.find(line, at + kAnchor.size())) {
    const std::size_t quoteAt = at + kAnchor.size();
    if (quoteAt >= line.size() || (line[quoteAt] != '"' && line[quoteAt] != '\'')) continue;
    const auto end = line.find(line[quoteAt], quoteAt + 1);
    found(
        line.substr(quoteAt + 1, end == std::string_view::npos ? std::string_view::npos : end - quoteAt - 1));
  }
}

// Passes 1 and 2, made in one reading of the stream: whether each record comment stays on the
// page before, and the page of every anchor (the first occurrence of a name wins).
void planPages(SiteBuild& build, Stream& stream) {
  startBar(1);
  PageSplit split(build);
  std::int32_t page = 0;
  while (const auto line = stream.next()) {
    if (line->starts_with(kRecordComment)) {
      const bool stays = split.stays(recordOf(*line), stream.position());
      build.staysOnPage.push_back(stays);
      if (!stays) ++page;
      continue;
    }
    forEachAnchor(*line, [&](std::string_view name) { build.anchors.add(name, page); });
  }
  build.pageCount = page;
  build.anchors.seal();
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
  startBar(2);
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
}

[[nodiscard]] bool bottomBar(SiteBuild& build) {
  if (build.pageCount <= 1) return true;
  build.navClass = "TQnavBottom";
  return NavigatieLijn(build) && NavigatieTabel(build);
}

[[nodiscard]] bool closePage() {
  return output::UitvoerSluiten();
}

[[nodiscard]] bool openPage(SiteBuild& build) {
  ++build.page;
  if (output::UITVOEROPEN) {
    if (!closePage()) return false;
  } else {
    build.outputName =
        PAGINASTAM + output::VoorloopNullen(build.page, build.numberWidth) + "." + build.extension;
    engine::RecordLees(build.table, build.rootRecord);
    build.folder = build.pageFolder;
  }
  const std::string name = recordPageName(build, build.page);
  if (build.homePage.empty()) build.homePage = name;
  if (!openSitePage(build, build.pageFolder + name)) return false;
  if (!output::UitvoerTekst(output::DriverCode(output::APPARAAT.JOBSTART))) return false;
  output::UITVOERVLAGGEN = output::kStarted;
  if (build.pageCount <= 1) return true;
  build.navClass = "TQnavTop";
  return NavigatieTabel(build) && NavigatieLijn(build);
}

void copyNotedFile(const SiteBuild& build, std::string_view line) {
  std::string_view rest = line;
  std::string parts[4];
  for (std::string& part : parts) {
    const auto quote = rest.find('\'');
    part = std::string(rest.substr(0, quote));
    rest = quote == std::string_view::npos ? std::string_view() : rest.substr(quote + 1);
  }
  std::string target = base::LOCASE(parts[3]);
  for (auto at = target.find("#prefix!"); at != std::string::npos; at = target.find("#prefix!", at))
    target.replace(at, 8, base::LOCASE(SITEPREFIX));
  (void)output::SiteBestandenKopieer(parts[1] + "," + target, build.pageFolder);
}

// Pass 3: the pages.
[[nodiscard]] bool writePages(SiteBuild& build, Stream& stream) {
  startBar(3);
  stream.rewind();
  if (build.split == kOnePage) {
    bool found = false;
    while (const auto line = stream.next())
      if (line->starts_with(kTextBegins)) {
        found = true;
        break;
      }
    if (!found) stream.rewind();
  }
  std::size_t ordinal = 0;
  std::string completed;  // one buffer for every line of the pages
  while (const auto line = stream.next()) {
    if (line->starts_with(kTextEnds) && output::UITVOEROPEN) {
      if (!bottomBar(build) || !closePage()) return false;
    }
    if (line->starts_with(kRecordComment)) {
      const bool stays = ordinal < build.staysOnPage.size() && build.staysOnPage[ordinal];
      ++ordinal;
      if (stays) continue;
      if (output::UITVOEROPEN && !bottomBar(build)) return false;
      if (!openPage(build)) return false;
      continue;
    }
    if (line->starts_with(kFileCopy)) {
      copyNotedFile(build, *line);
      continue;
    }
    if (!output::UITVOEROPEN) continue;
    completed.clear();
    appendCompletedLinks(completed, build, *line);
    completed += "\r\n";
    if (!output::UitvoerRegelPrint(completed)) return false;
  }
  if (output::UITVOEROPEN && !closePage()) return false;
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
  return true;
}

}  // namespace

void appendCompletedLinks(std::string& out, const SiteBuild& build, std::string_view line) {
  // A page name never holds a link's tag, so the search goes on in the line as read.
  std::size_t copied = 0;
  for (auto at = kLink.find(line, 0); at != std::string_view::npos;
       at = kLink.find(line, at + kLink.size() + 1)) {
    const std::size_t quoteAt = at + kLink.size();
    if (quoteAt + 1 >= line.size() || line[quoteAt + 1] != '#') continue;
    const auto end = line.find(line[quoteAt], quoteAt + 2);
    const std::string_view name =
        line.substr(quoteAt + 2, end == std::string_view::npos ? std::string_view::npos : end - quoteAt - 2);
    const std::int32_t page = build.anchors.pageOf(name);
    if (page <= 0 || page == build.page) continue;
    out.append(line.substr(copied, quoteAt + 1 - copied));
    out += recordPageName(build, page);
    copied = quoteAt + 1;
  }
  out.append(line.substr(copied));
}

std::string completedLinks(const SiteBuild& build, std::string_view line) {
  std::string out;
  appendCompletedLinks(out, build, line);
  return out;
}

bool RecordPaginasMaak(SiteBuild& build) {
  build.pageFolder = build.folder + SITEPREFIX + "\\";
  Stream stream(build.streamPath);
  if (!stream.open()) {
    pageFailed(build, build.streamPath);
    return false;
  }
  drawPanel(build);
  build.anchors.clear();
  build.staysOnPage.clear();
  planPages(build, stream);
  nameRecordPages(build);
  const bool written = writePages(build, stream);
  if (!written && output::UITVOEROPEN) (void)output::UitvoerSluiten();
  stream.close();
  if (base::BestandToegang(build.streamPath, 2)) (void)base::WissenBestand(build.streamPath);
  return written;
}

}  // namespace tolbrix::web::site
