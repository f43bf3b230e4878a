// An options text with one value changed, for tests that load a changed copy of a skin.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testing_support {

// The text with key of section set to value: the key's line in that section when it has one,
// else a new line at the section's start.
inline std::string WithValue(std::string text, const std::string& section, const std::string& key,
                             const std::string& value) {
    const std::size_t start = text.find("[" + section + "]\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no section " << section;
        return text;
    }
    const std::size_t end = std::min(text.find("\n[", start + 1), text.size());
    const std::size_t line = text.find("\n" + key + "=", start);
    if (line != std::string::npos && line < end) {
        const std::size_t at = line + key.size() + 2;
        return text.replace(at, text.find('\n', at) - at, value);
    }
    return text.insert(start + section.size() + 3, key + "=" + value + "\n");
}

} // namespace testing_support
