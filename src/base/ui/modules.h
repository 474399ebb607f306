// ModuleStart calls a module by name as an ordinary routine. The modules register themselves at
// start; an unknown name is a programming error that ends the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::base {

using ModuleEntry = std::function<void()>;
void registerModule(std::string name, ModuleEntry entry);
void ModuleStart(std::string_view name);

}  // namespace tolbrix::base
