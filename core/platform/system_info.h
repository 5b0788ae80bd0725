#pragma once
// The operating system the program runs on, for support: one line such as
// "Debian GNU/Linux 12 (bookworm); Linux 6.1.0-18-amd64 x86_64" or
// "Windows 10.0.19045 x86_64".
#include <string>

namespace orvanta::platform {

std::string SystemDescription();

}  // namespace orvanta::platform
