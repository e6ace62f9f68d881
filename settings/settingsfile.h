#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A "*.olsf" settings file: magic, the model the settings belong to, and the
// setting records of that model, as a big-endian data stream.
namespace SettingsFile {

constexpr int32_t kMagic = 10482041; // 0x009FF179

struct Contents {
    uint8_t model = 0;
    QByteArray block; // setting records
};

// Damaged: the file ends inside its header or inside the record block.
enum class ReadResult { Ok, CannotOpen, WrongMagic, Damaged };

// Writes the records of `model` as the store holds them. The previous file
// stays intact until the new one is complete.
bool save(const QString& path, uint8_t model);
// Writes a given record block the same way; on failure `error` says why, in
// words for the user.
bool save(const QString& path, const Contents& contents, QString* error = nullptr);
ReadResult read(const QString& path, Contents* out);

} // namespace SettingsFile
