#include "config/config_editors.h"

namespace tolbrix::config {

ConfigEditors& configEditors() {
  static ConfigEditors editors;
  return editors;
}

}  // namespace tolbrix::config
