#include "output/writer/notice.h"

#include "base/ui/messages.h"

namespace tolbrix::output {

void showNotice(const std::vector<std::string>& lines) {
  (void)base::showMessage(lines);
}

}  // namespace tolbrix::output
