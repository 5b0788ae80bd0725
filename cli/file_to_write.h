#pragma once
// The files the commands write, as the user names them: a name the system
// cannot hold (on Windows "CON.txt" is the console, "a.ovp." is written as
// "a.ovp", "a:b" is refused) is refused while the command line is read,
// before anything reaches the controller, naming what is wrong.
#include <CLI/CLI.hpp>

namespace orvanta::cli {

// The check for an option or argument that names a file to write.
CLI::Validator FileToWrite();

}  // namespace orvanta::cli
