/*
 * Hands out the kVersion constant through a function call.
 */
#include "version/version.h"

namespace orvanta {

std::string_view CoreVersion() { return kVersion; }

}  // namespace orvanta
