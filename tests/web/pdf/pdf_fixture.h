// A PDF file of its own for each test on drive T:, and what was written into it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/io/drive_fixture.h"
#include "base/io/file_numbers.h"
#include "web/pdf/pdf_writer.h"

namespace tolbrix::web::pdf {

class PdfFile : public base::DriveT {
 protected:
  PdfFile() : number(base::OpenenBestand("T:\\CHART.PDF", "B", "RW", "")), writer(number) {}
  ~PdfFile() override { base::SluitenBestand(number); }

  // Everything written so far.
  std::string bytes() {
    writer.flush();
    EXPECT_TRUE(base::FileFlush(number));
    return folder.read("CHART.PDF");
  }
  // The lines written so far, without their CR LF.
  std::vector<std::string> lines() {
    std::vector<std::string> result;
    const std::string all = bytes();
    for (std::size_t start = 0; start < all.size();) {
      const std::size_t end = all.find("\r\n", start);
      result.push_back(all.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    return result;
  }

  // What was written since the last call.
  std::string fresh() {
    const std::string all = bytes();
    const std::string since = all.substr(seen_);
    seen_ = all.size();
    return since;
  }

  int number;
  PdfWriter writer;

 private:
  std::size_t seen_ = 0;
};

inline std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tolbrix::web::pdf
