// A utility's work file in the temp folder, deleted however the utility ends.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::utils {

class WorkFile {
 public:
  explicit WorkFile(std::string_view name);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace tolbrix::utils
