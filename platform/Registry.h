// The program's settings store, the registry key of the current user
// "\SOFTWARE\Brevicor\Tintora 3.89" of the Windows design. Here it is a
// QSettings store of organisation "Brevicor" and application "Tintora 3.89"
// (on Linux the INI file $XDG_CONFIG_HOME/Brevicor/Tintora 3.89.conf); a
// non-empty section is a group of it ("DirSection", "Recent File List"), and
// binary values are byte arrays. Every call opens the store anew, and every
// write is flushed at once so that its result says whether it reached the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Version.h"

namespace Registry {

inline constexpr const char* kOrganization = "Brevicor";
inline constexpr const char* kApplication = kProductAndVersion;

// The stored text, or `defaultValue` when the value is missing, is not a
// text or cannot be read.
std::string ReadString(std::string_view section, std::string_view name, std::string_view defaultValue);
bool WriteString(std::string_view section, std::string_view name, std::string_view value);

// The stored 32-bit number, or `defaultValue` when the value is missing or
// not a number in the 32-bit range.
int32_t ReadInteger(std::string_view section, std::string_view name, int32_t defaultValue);
bool WriteInteger(std::string_view section, std::string_view name, int32_t value);

// True, and `buffer` filled, only when the value is binary and exactly `size`
// bytes long; otherwise `buffer` is left as it was.
bool ReadBinary(std::string_view section, std::string_view name, void* buffer, size_t size);
// The same, returning the bytes; the size is checked before anything is
// allocated, so a stored size cannot make it allocate more than is stored.
std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name, size_t size);
bool WriteBinary(std::string_view section, std::string_view name, const void* buffer, size_t size);

// Removes the value; true when it is gone afterwards.
bool DeleteValue(std::string_view section, std::string_view name);

}  // namespace Registry
