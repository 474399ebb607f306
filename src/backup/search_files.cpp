#include "backup/search_files.h"

#include <utility>

namespace tolbrix::backup {
namespace {
SearchFileWriter& writer() {
  static SearchFileWriter installed;
  return installed;
}
}  // namespace

void setSearchFileWriter(SearchFileWriter installed) {
  writer() = std::move(installed);
}
bool writeSearchFiles(std::string_view genealogy) {
  return writer() ? writer()(genealogy) : true;
}

}  // namespace tolbrix::backup
