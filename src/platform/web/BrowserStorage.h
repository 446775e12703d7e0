#pragma once
// The page's persistent folder: IndexedDB through Emscripten's file system. The page's script
// (page/storage.js) mounts it at kDataFolder and reads it back before the game starts; Flush
// copies what changed into IndexedDB, in one IndexedDB transaction, so the stored copy is
// always a whole state of the folder: the one before a copy or the one after it.

namespace platform_web {

inline constexpr const char* kDataFolder = "/data";

/// Starts a copy of the folder into IndexedDB and returns at once; a Flush while a copy runs
/// has one more copy made when it ends.
void FlushStorage();

}  // namespace platform_web
