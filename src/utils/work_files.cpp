#include "utils/work_files.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"

namespace tolbrix::utils {

WorkFile::WorkFile(std::string_view name) : name_(base::TEMPPATH + std::string(name)) {}

WorkFile::~WorkFile() {
  (void)base::WissenBestand(name_);
}

}  // namespace tolbrix::utils
