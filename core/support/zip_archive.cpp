/*
 * Builds the archive in a libzip memory buffer and copies the finished bytes into a string. Files
 * are first only registered with the archive; zip_close does the compressing and writing, so the
 * caller's contents must stay unchanged until then, and the buffer can be read only afterwards.
 * The buffer is reference-counted: the archive uses up one reference on closing, and a second one
 * keeps the result alive for ReadAll.
 */
#include "support/zip_archive.h"

#include <zip.h>

#include <memory>

namespace orvanta {
namespace {

// Drops one reference; the buffer itself goes when the last one is dropped.
struct SourceRelease {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceRelease>;

// Abandons the archive without writing it, which is what every early return after opening needs.
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

void Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// Adds one file whose bytes stay where they are until the archive is closed.
bool AddFile(zip_t* archive, const ArchiveFile& file, std::time_t modified, std::string* error) {
  // The final 0 tells libzip not to free the data, which belongs to the ArchiveFile.
  zip_source_t* source = zip_source_buffer(archive, file.content.data(), file.content.size(), 0);
  if (!source) {
    Fail(error, ArchiveError(archive));
    return false;
  }
  // On success the archive owns the source, and freeing it here as well would release it twice.
  // With the overwrite flag, a later file of the same name replaces the earlier one.
  const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);  // not taken over by the archive
    Fail(error, ArchiveError(archive));
    return false;
  }
  zip_file_set_mtime(archive, zip_uint64_t(index), modified, 0);
  return true;
}

// The whole content of an in-memory source.
std::optional<std::string> ReadAll(zip_source_t* source, std::string* error) {
  if (zip_source_open(source) < 0) {
    Fail(error, zip_error_strerror(zip_source_error(source)));
    return std::nullopt;
  }
  std::string bytes;
  char chunk[65536];
  // A read may return less than a full chunk, so only 0 means the end: 150000 bytes can come as
  // 65536, 65536 and 18928, then 0.
  for (;;) {
    const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
    if (n < 0) {
      Fail(error, zip_error_strerror(zip_source_error(source)));
      zip_source_close(source);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, size_t(n));
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

std::optional<std::string> MakeZipArchive(const std::vector<ArchiveFile>& files, std::time_t modified,
                                          std::string* error) {
  zip_error_t openError;
  zip_error_init(&openError);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &openError));
  if (!buffer) {
    Fail(error, zip_error_strerror(&openError));
    zip_error_fini(&openError);
    return std::nullopt;
  }
  // Declared after `buffer` and so destroyed before it: on an early return the archive gives up
  // its reference first. If opening fails, the source has not been taken over and `buffer` frees
  // it.
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &openError));
  if (!archive) {
    Fail(error, zip_error_strerror(&openError));
    zip_error_fini(&openError);
    return std::nullopt;
  }
  zip_error_fini(&openError);
  // The archive owns the source now; one more reference keeps it readable
  // after the archive is closed.
  zip_source_keep(buffer.get());

  for (const ArchiveFile& file : files)
    if (!AddFile(archive.get(), file, modified, error)) return std::nullopt;
  // A failed close leaves the archive allocated, so its error can still be read and ArchiveDiscard
  // then frees it.
  if (zip_close(archive.get()) < 0) {
    Fail(error, ArchiveError(archive.get()));
    return std::nullopt;
  }
  archive.release();  // zip_close freed it
  return ReadAll(buffer.get(), error);
}

}  // namespace orvanta
