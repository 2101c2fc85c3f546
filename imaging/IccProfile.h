// ICC colour profiles as the file library keeps them: checked before they
// are kept, and named by their description for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

// A profile's header and tag table hold together: at least 132 bytes, the
// signature "acsp", a stated size within the bytes and a tag table within
// that size. Bytes beyond the stated size are cut off.
bool CheckIccProfile(std::vector<uint8_t>& profile);
// The profile's description ("Adobe RGB (1998)") from its 'desc' tag, in
// UTF-8; empty when it has none that can be read.
std::string IccProfileDescription(const uint8_t* profile, size_t size);

}  // namespace imaging
