#include "base/io/folders.h"

namespace tolbrix::base {

std::string RUNPATH;
std::string CATPATH;
std::string LOCALPATH;
std::string TEMPPATH;

}  // namespace tolbrix::base
