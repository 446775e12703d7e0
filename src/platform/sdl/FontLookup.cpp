/*
 * Asks fontconfig for a TrueType face that has a small set of Latin and Chinese characters, and
 * hands the face found to OpenFace. FindChineseFont builds the set and tries a pattern with a
 * preferred family, then one without; MatchPattern runs each pattern and accepts the answer only
 * when it covers the set.
 */
#include <fontconfig/fontconfig.h>

#include "engine/log/Log.h"
#include "platform/sdl/FontLibrary.h"

// fontconfig loses a few bytes while it parses the system's configuration files; that is
// the library's own leak, so the leak checker of sanitizer builds is told to ignore it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace platform_sdl {

namespace {

// Fontconfig answers with the nearest font it has, which may lack the family or the characters
// asked for, so the match counts only when its own character set contains the needed one. The
// pattern stays the caller's to destroy.
std::optional<FontFace> MatchPattern(FcPattern* pattern, FcCharSet* needed) {
    // Both substitutions have to be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match == nullptr) {
        return std::nullopt;
    }
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    FcChar8* family = nullptr;
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                        FcCharSetIsSubset(needed, charset);
    if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        // The strings belong to the match, so they are copied into the face before the match is
        // destroyed.
        face = FontFace{reinterpret_cast<const char*>(file), index,
                        family != nullptr ? reinterpret_cast<const char*>(family) : ""};
    }
    FcPatternDestroy(match);
    return face;
}

}  // namespace

std::optional<FontFace> FindChineseFont() {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    // A few characters the game shows in both languages: Latin letters, digits and common Hanzi.
    FcCharSet* needed = FcCharSetCreate();
    for (FcChar32 c : {FcChar32{'A'}, FcChar32{'z'}, FcChar32{'0'}, FcChar32{0x4E2D}, FcChar32{0x6587},
                       FcChar32{0x91D1}, FcChar32{0x5E01}, FcChar32{0x5F00}, FcChar32{0x59CB}}) {
        FcCharSetAddChar(needed, c);
    }
    std::optional<FontFace> face;
    // The null entry is the second round, which names no family and so takes whichever font fits
    // best.
    for (const char* family : {"WenQuanYi Micro Hei", static_cast<const char*>(nullptr)}) {
        FcPattern* pattern = FcPatternCreate();
        if (family != nullptr) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        }
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        // The pattern keeps its own hold on the set, so the same set serves both rounds and is
        // destroyed once after them.
        FcPatternAddCharSet(pattern, FC_CHARSET, needed);
        FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
        face = MatchPattern(pattern, needed);
        FcLangSetDestroy(langs);
        FcPatternDestroy(pattern);
        if (face) {
            break;
        }
    }
    FcCharSetDestroy(needed);
    return face;
}

std::shared_ptr<FontLibrary> FontLibrary::Open(engine::Log& log) {
    std::optional<FontFace> face = FindChineseFont();
    if (!face) {
        log.Error(
            "Font: no installed font covers Chinese and Latin text; install one "
            "(Debian: apt-get install fonts-wqy-microhei)");
        return nullptr;
    }
    return OpenFace(*face, log);
}

}  // namespace platform_sdl
