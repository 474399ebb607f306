// The file side of preparing a GEDCOM input for the import: refusing a file that holds no GEDCOM
// lines, making its line ends CR LF and rewriting it through the input normaliser, each into a
// work file of the temp folder. The user's file itself is only ever read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/text/input_normaliser.h"
#include "gedcom/text/line_ends.h"

namespace tolbrix::gedcom {

// Reports how many bytes of how many are done.
using ByteProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

inline constexpr std::string_view kLineEndWorkFile = "TQ{GED2}.TMP";
inline constexpr std::string_view kNormalisedWorkFile = "TQ{GED3}.TMP";

// Why the file cannot be imported at all; nothing when it can be read as GEDCOM lines (or cannot
// be opened, which the import reports itself).
std::optional<UnreadableInput> checkGedcomFile(std::string_view path);
// The text that tells the user so.
int unreadableInputText(UnreadableInput problem);

// RegelEindenNormaal: the name of a copy of the file with CR LF line ends, made at workPath, when
// the start of the file shows other line ends; otherwise, or when either file cannot be opened,
// the name as given.
std::string RegelEindenNormaal(std::string_view path, std::string_view workPath,
                               const ByteProgress& progress = {});

enum class NormaliseResult {
  Done,
  InputNotOpened,  // the import then reads the file unchanged
  OutputNotOpened,
  ReadFailed,
  WriteFailed,
};

// Writes the input, record by record through the normaliser, to outputPath.
[[nodiscard]] NormaliseResult normaliseInputFile(std::string_view inputPath, std::string_view outputPath,
                                                 NormaliserOptions options,
                                                 const ByteProgress& progress = {});

}  // namespace tolbrix::gedcom
