// One member of a zip archive held in memory, such as a part of a .docx. Tests that include this link
// libzip themselves.

#pragma once

#include <zip.h>

#include <QByteArray>

namespace tovami {

// The bytes of member `name`; empty when it is missing or the archive cannot be read.
inline QByteArray ZipMember(const QByteArray& archiveBytes, const char* name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archiveBytes.constData(),
                                                  static_cast<zip_uint64_t>(archiveBytes.size()), 0, &error);
  zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    if (source != nullptr) zip_source_free(source);
    return {};
  }
  QByteArray bytes;
  zip_stat_t stat;
  if (zip_stat(archive, name, 0, &stat) == 0) {
    zip_file_t* file = zip_fopen(archive, name, 0);
    bytes.resize(static_cast<qsizetype>(stat.size));
    if (file == nullptr || zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
      bytes.clear();
    if (file != nullptr) zip_fclose(file);
  }
  zip_close(archive);
  return bytes;
}

}  // namespace tovami
