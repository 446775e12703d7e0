// The address of the remote configuration document.
#include "config/ConfigAddress.h"

#include <gtest/gtest.h>

namespace config {
namespace {

// {0} stands for the version and {1} for the time, and each may occur more than once.
TEST(ConfigAddress, FormatSubstitutesOnlyVersionAndTime) {
    EXPECT_EQ(ConfigAddress::Format("http://h/c?v={0}&t={1}&v2={0}", "1.2", 1767225600123),
              "http://h/c?v=1.2&t=1767225600123&v2=1.2");
    // Doubled braces are no escape here: the inner {0} of {{0}} is replaced and the outer pair
    // stays, which gives {9}. An unknown number, a format suffix and a lone brace are left as they
    // are.
    EXPECT_EQ(ConfigAddress::Format("http://h/{2}/{{0}}/{0:N0}/{", "9", 5), "http://h/{2}/{9}/{0:N0}/{");
    EXPECT_EQ(ConfigAddress::Format("http://h/c?v={0}", "{1}", 5), "http://h/c?v={1}")
        << "a substituted text is never read again";
}

// The path and query of the template are kept and put behind the base, with one slash between them
// whether or not the base ends in one. A path in the base goes in front, a template without a path
// gets a slash, and an empty base leaves the template unchanged.
TEST(ConfigAddress, BaseUrlReplacesSchemeAndHost) {
    struct Case {
        const char* urlTemplate;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"https://cfg.example.com/game/config?v={0}", "http://127.0.0.1:9000/",
         "http://127.0.0.1:9000/game/config?v={0}"},
        {"https://cfg.example.com/config", "http://127.0.0.1:9000", "http://127.0.0.1:9000/config"},
        {"https://cfg.example.com/config", "http://127.0.0.1:9000/prefix/",
         "http://127.0.0.1:9000/prefix/config"},
        {"https://cfg.example.com?v={0}", "http://127.0.0.1:1/", "http://127.0.0.1:1/?v={0}"},
        {"https://cfg.example.com", "http://127.0.0.1:1/", "http://127.0.0.1:1/"},
        {"/config?v={0}", "http://127.0.0.1:1/", "http://127.0.0.1:1/config?v={0}"},
        {"https://cfg.example.com/config", "", "https://cfg.example.com/config"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigAddress::WithBaseUrl(c.urlTemplate, c.base), c.expected)
            << c.urlTemplate << " + " << c.base;
    }
}

}  // namespace
}  // namespace config
