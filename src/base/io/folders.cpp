#include "base/io/folders.h"

namespace tolbrix::base {

std::string RUNPATH;
std::string CATPATH;
std::string LOCALPATH;
std::string TEMPPATH;
std::string EXTPER = ".PER";
std::string EXTREL = ".REL";

}  // namespace tolbrix::base
