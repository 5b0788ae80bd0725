#pragma once
// The terminal the command-line tool talks to: a line typed without being
// shown (a password), whether standard error is a terminal (for a progress
// bar), and UTF-8 output on consoles that take another code page by default.
#include <string>

namespace orvanta::platform {

// Shows `prompt` (UTF-8) on the terminal and reads one line without echo, as
// UTF-8. False when standard input is no terminal or its input ended before
// a line.
bool ReadSecretLine(const std::string& prompt, std::string* line);

bool StandardErrorIsTerminal();

// Lets the console show the program's UTF-8 output; nothing where terminals
// take UTF-8 already.
void UseUtf8Console();

// For a window program's --help and --version: a Windows window program has
// no console of its own, so unless its output is redirected it writes into
// the void; this sends standard output and error to the console of the
// program that started it (cmd, PowerShell), when there is one. Nothing
// elsewhere, or when the output already goes somewhere.
void UseParentConsoleForOutput();

}  // namespace orvanta::platform
