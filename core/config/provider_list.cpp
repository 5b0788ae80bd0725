#include "config/provider_list.h"

#include <cstdint>

#include "fileio/bounded_file.h"
#include "fileio/cr_lines.h"
#include "fileio/number_text.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta {

namespace {

// Lines longer than this are junk; cutting them keeps a hostile file small.
constexpr size_t kMaxLine = 4096;
// A provider list is a few lines; a file larger than this is not one.
constexpr uint64_t kMaxFile = 1 << 20;

constexpr std::string_view kHeader = "[PROVIDER=";
constexpr std::string_view kIp = "IP=";
constexpr std::string_view kPort = "PORT=";

// Windows-1251 to UTF-8; the one byte the code page leaves undefined is dropped.
std::string NameText(std::string_view cp1251) {
  if (auto utf8 = Cp1251ToUtf8(cp1251)) return *utf8;
  std::string cleaned;
  for (char c : cp1251) {
    if (static_cast<unsigned char>(c) != 0x98) cleaned.push_back(c);
  }
  return Cp1251ToUtf8(cleaned).value_or(std::string());
}

class ProviderParser {
 public:
  void Line(std::string_view line) {
    if (line.size() > kHeader.size() && line.starts_with(kHeader) && line.ends_with(']')) {
      working_.name = NameText(line.substr(kHeader.size(), line.size() - kHeader.size() - 1));
      count_ = 1;
    } else if (count_ != 0 && line.starts_with(kIp)) {
      working_.ip = std::string(line.substr(kIp.size()));
      ++count_;
    } else if (count_ != 0 && line.starts_with(kPort)) {
      working_.port = LeadingInt(line.substr(kPort.size()));
      ++count_;
    }
    if (count_ == 3) {
      entries_.push_back(working_);
      working_ = BuiltInProvider();
      count_ = 0;
    }
  }
  std::vector<ProviderInfo> Take() { return std::move(entries_); }

 private:
  std::vector<ProviderInfo> entries_;
  ProviderInfo working_ = BuiltInProvider();
  int count_ = 0;
};

}  // namespace

ProviderInfo BuiltInProvider() {
  return ProviderInfo{.name = OV_TEXT("Открытый сервер мониторинга"), .ip = "192.0.2.10", .port = 21000};
}

std::vector<ProviderInfo> ParseProviders(std::string_view content) {
  ProviderParser parser;
  CrLineSplitter lines(kMaxLine);
  lines.Feed(content, [&](std::string_view line) {
    parser.Line(line);
    return true;
  });
  return parser.Take();
}

std::vector<ProviderInfo> LoadProviderFile(const std::filesystem::path& path) {
  std::vector<ProviderInfo> providers;
  // Regular files only, within the bound: a FIFO or a device named
  // provider.ini cannot hold the program's start up.
  std::string content;
  if (ReadBoundedFile(path, kMaxFile, &content).ok()) providers = ParseProviders(content);
  if (providers.empty()) providers.push_back(BuiltInProvider());
  return providers;
}

}  // namespace orvanta
