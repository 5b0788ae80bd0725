// The Windows console: the password prompt read from CONIN$ with echo off,
// and UTF-8 output.
#include <windows.h>

#include <io.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/win32/wide_text.h"

namespace orvanta::platform {

// Talks to the console directly, so a redirected output does not swallow the prompt, and hands
// over the typed text only when a line end closed it; on every false return `line` is left
// untouched. The remaining functions deal with output. A program started without an output handle
// borrows its parent's console, which then gets the UTF-8 code pages as well.
bool ReadSecretLine(const std::string& prompt, std::string* line) {
  if (!_isatty(_fileno(stdin))) return false;
  const HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    return false;
  }
  const std::wstring wide = WideFromUtf8(prompt);
  DWORD written = 0;
  WriteConsoleW(out, wide.data(), DWORD(wide.size()), &written, nullptr);
  DWORD saved = 0;
  const bool canHide = GetConsoleMode(in, &saved);
  // With line input on, the system handles Backspace itself and the reads below get characters
  // only after Enter.
  if (canHide) SetConsoleMode(in, (saved | ENABLE_LINE_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
  std::wstring typed;
  bool ended = false;
  wchar_t c = 0;
  DWORD count = 0;
  while (ReadConsoleW(in, &c, 1, &count, nullptr) && count == 1) {
    if (c == L'\n' || c == L'\r') {
      ended = true;
      break;
    }
    typed.push_back(c);
  }
  // The mode belongs to the console, not to this handle: without this the shell would stay without
  // echo after the program ends.
  if (canHide) SetConsoleMode(in, saved);
  WriteConsoleW(out, L"\r\n", 2, &written, nullptr);
  CloseHandle(in);
  CloseHandle(out);
  if (!ended) return false;  // end of input: the prompt was refused
  *line = Utf8FromWide(typed);
  return true;
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)); }

void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

void UseParentConsoleForOutput() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return;  // redirected, or a console program
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  // Attaching alone does not connect the C streams, so both are reopened on the new console.
  freopen_s(&ignored, "CONOUT$", "w", stdout);
  freopen_s(&ignored, "CONOUT$", "w", stderr);
  UseUtf8Console();
}

}  // namespace orvanta::platform
