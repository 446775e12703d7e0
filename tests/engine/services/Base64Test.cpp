// Bytes as text and back, exactly, whatever the bytes; text that is not base64 is refused.
#include "engine/util/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Base64Test, RoundTripsEveryLengthAndByte) {
    const std::pair<std::string, std::string> known[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"<html>\xff\xfe", "PGh0bWw+//4="}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    all.append(4, '\0');
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64Test, TextThatIsNotBase64IsRefused) {
    for (const char* text : {"Zg=", "Zg===", "Z===", "Zm9v*", "Zg==Zm9v", "Zm=v", "Zm 9v"}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

}  // namespace
}  // namespace engine
