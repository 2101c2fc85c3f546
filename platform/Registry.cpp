/*
 * Stores typed values in QSettings and checks their type on the way back. Readers go through Value
 * and writers through Write; both, like DeleteValue, name the same store and build the key with
 * Key, so a value is found under the pair it was written with. Readers look at the type the
 * QVariant holds before converting, because QVariant would also convert between numbers, text and
 * bytes.
 */
#include "platform/Registry.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstring>
#include <limits>

namespace Registry {
namespace {

QString Key(std::string_view section, std::string_view name) {
  const QString value = QString::fromUtf8(name.data(), qsizetype(name.size()));
  // Without a section the value sits at the top level; "DirSection" and "Last" would give the key
  // "DirSection/Last".
  if (section.empty()) return value;
  return QString::fromUtf8(section.data(), qsizetype(section.size())) + u'/' + value;
}

QVariant Value(std::string_view section, std::string_view name) {
  // A store with a damaged line still gives the values it could parse.
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
  return settings.value(Key(section, name));
}

bool Write(std::string_view section, std::string_view name, const QVariant& value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
  if (!settings.isWritable()) return false;
  settings.setValue(Key(section, name), value);
  // setValue changes only the copy in memory, so status() can tell about the file only after
  // sync().
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace

std::string ReadString(std::string_view section, std::string_view name, std::string_view defaultValue) {
  const QVariant value = Value(section, name);
  if (value.typeId() != QMetaType::QString) return std::string(defaultValue);
  return value.toString().toStdString();
}

bool WriteString(std::string_view section, std::string_view name, std::string_view value) {
  return Write(section, name, QString::fromUtf8(value.data(), qsizetype(value.size())));
}

int32_t ReadInteger(std::string_view section, std::string_view name, int32_t defaultValue) {
  const QVariant value = Value(section, name);
  // The INI format keeps numbers as text; a byte array is never a number.
  bool ok = false;
  qlonglong number = 0;
  switch (value.typeId()) {
    case QMetaType::QString:
      // Blanks around the digits are accepted, so " 42 " gives 42, while "4x" leaves ok false and
      // the default is returned.
      number = value.toString().trimmed().toLongLong(&ok);
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      number = value.toLongLong(&ok);
      break;
    default:
      break;
  }
  // The number is still 64 bits wide here, so 2147483648 is seen as out of range instead of
  // wrapping to a negative value.
  if (!ok || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    return defaultValue;
  return int32_t(number);
}

bool WriteInteger(std::string_view section, std::string_view name, int32_t value) {
  return Write(section, name, QVariant(int(value)));
}

std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name, size_t size) {
  const QVariant value = Value(section, name);
  if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  if (size_t(bytes.size()) != size) return std::nullopt;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool ReadBinary(std::string_view section, std::string_view name, void* buffer, size_t size) {
  const auto bytes = ReadBinary(section, name, size);
  if (!bytes) return false;
  // The data() of an empty vector may be null, which memcpy does not accept even for zero bytes.
  if (size) std::memcpy(buffer, bytes->data(), size);
  return true;
}

bool WriteBinary(std::string_view section, std::string_view name, const void* buffer, size_t size) {
  return Write(section, name, QByteArray(static_cast<const char*>(buffer), qsizetype(size)));
}

bool DeleteValue(std::string_view section, std::string_view name) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
  // Asked before isWritable, so deleting a value that does not exist succeeds even in a read-only
  // store.
  if (!settings.contains(Key(section, name))) return true;
  if (!settings.isWritable()) return false;
  settings.remove(Key(section, name));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace Registry
