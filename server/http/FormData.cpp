/*
 * Turns urlencoded text into name and value pairs, and a single text back into its escaped form.
 * Parsing cuts the raw text at "&" and "=" first and decodes the pieces afterwards, so an escaped
 * separator stays part of its value. One bad piece refuses the whole form, and lookups walk the
 * stored pairs from the back.
 */
#include "server/http/FormData.h"

#include "engine/util/HexDigit.h"
#include "server/StorableText.h"

namespace server {

namespace {

using engine::HexDigit;

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // A digit past the end counts as -1, so "%4" at the end is refused like "%zz". "%41"
            // gives 4 * 16 + 1 = 65, the letter A.
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    // Checked after decoding, because an escape such as "%00" can bring in bytes that the raw text
    // did not show.
    if (!IsStorableText(out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<FormData> FormData::Parse(std::string_view encoded) {
    FormData form;
    while (!encoded.empty()) {
        const std::size_t end = encoded.find('&');
        const std::string_view pair = encoded.substr(0, end);
        encoded = end == std::string_view::npos ? std::string_view{} : encoded.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        // Only the first "=" divides: "a=b=c" is a with "b=c", while "a" alone is a with an empty
        // value.
        const std::size_t equals = pair.find('=');
        std::optional<std::string> name = Decode(pair.substr(0, equals));
        std::optional<std::string> value =
            Decode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::optional<std::string> FormData::Get(std::string_view name) const {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (it->first == name) {
            return it->second;
        }
    }
    return std::nullopt;
}

std::string FormData::Value(std::string_view name, std::string_view fallback) const {
    std::optional<std::string> value = Get(name);
    return value ? std::move(*value) : std::string(fallback);
}

std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that the shift below gives an index of 0 to 15 even for bytes above 127.
        // Byte 0xC3 becomes "%C3", and a space becomes "%20" rather than "+".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace server
