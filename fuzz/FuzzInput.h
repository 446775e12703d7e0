#pragma once
// The bytes libFuzzer hands a target, as the text a parser reads.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

[[nodiscard]] inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
