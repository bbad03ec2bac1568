// How every message of the host on standard error begins, for the host and
// its show module alike.

#include <iostream>

#include "HostVerbs.h"

namespace formhost {

std::ostream& Complain(const std::string& program) { return std::cerr << program << ": "; }

}  // namespace formhost
