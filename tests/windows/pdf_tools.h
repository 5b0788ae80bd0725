#pragma once
// What poppler-utils read from a PDF file: its text (pdftotext) and its
// font list (pdffonts), for the certificates the Windows programs write.
#include <cstdio>
#include <filesystem>
#include <string>

namespace wine {

// `tool` run on `pdf` with `after` behind it, its output and its errors.
inline std::string PopplerOutput(const std::string& tool, const std::filesystem::path& pdf,
                                 const std::string& after = {}) {
  std::string out;
  if (FILE* pipe = ::popen((tool + " '" + pdf.string() + "'" + after + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

inline std::string PdfText(const std::filesystem::path& pdf) { return PopplerOutput("pdftotext -layout", pdf, " -"); }

// Whether the PDF embeds DejaVu Sans, the certificate's own font, whatever
// fonts the machine that wrote it has.
inline bool EmbedsDejaVu(const std::filesystem::path& pdf) {
  const std::string fonts = PopplerOutput("pdffonts", pdf);
  return fonts.find("DejaVuSans") != std::string::npos && fonts.find(" yes ") != std::string::npos;
}

}  // namespace wine
