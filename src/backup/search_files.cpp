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
SearchFilesMade writeSearchFiles(std::string_view genealogy, std::string_view description) {
  return writer() ? writer()(genealogy, description) : SearchFilesMade{};
}

}  // namespace tolbrix::backup
