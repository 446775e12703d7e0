#pragma once
// How the store rolls raw data up as it arrives: by UTC day, and over a few shards, so that
// requests of different devices or players seldom wait for each other on one counter row (the
// operator's views add the shards up).

#include <cstdint>
#include <string_view>

namespace server {

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr std::int64_t kShards = 16;
/// A session ends when its device has sent nothing for this long (by the device's clock).
inline constexpr std::int64_t kSessionTimeoutMs = 30 * 60'000;

/// Days since 1970-01-01 (UTC) of a time in milliseconds.
[[nodiscard]] constexpr std::int64_t DayOf(std::int64_t ms) {
    return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
}

/// FNV-1a of the bytes: the same number in every process and build, for keys of texts that may
/// be too long to index.
[[nodiscard]] constexpr std::int64_t StableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return static_cast<std::int64_t>(hash >> 1);  // never negative
}

/// The shard of a device or a player, by its identity.
[[nodiscard]] constexpr std::int64_t ShardOf(std::string_view identity) {
    return StableHash(identity) % kShards;
}

}  // namespace server
