// "UNLOCKSKIN", the unlocked skins as stored.
#include "FuzzInput.h"
#include "core/skin/SkinType.h"

// Parses stored text into skins and traps unless each one's name parses back to the same skin.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const core::SkinType skin : core::ParseUnlockedSkins(fuzz::Text(data, size))) {
        if (core::ParseSkinType(core::SkinTypeName(skin)) != skin) {
            __builtin_trap();
        }
    }
    return 0;
}
