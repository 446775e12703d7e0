// The address of the remote configuration document.
#include "config/ConfigAddress.h"

#include <gtest/gtest.h>

namespace config {
namespace {

// Pins how the address template is filled in: each exact {0} and {1} is replaced in one pass.
TEST(ConfigAddress, FormatSubstitutesOnlyVersionAndTime) {
    EXPECT_EQ(ConfigAddress::Format("http://h/c?v={0}&t={1}&v2={0}", "1.2", 1767225600123),
              "http://h/c?v=1.2&t=1767225600123&v2=1.2");
    // In {{0}} just the inner {0} is replaced, leaving {9}; the unclosed brace stays.
    EXPECT_EQ(ConfigAddress::Format("http://h/{2}/{{0}}/{0:N0}/{", "9", 5), "http://h/{2}/{9}/{0:N0}/{");
    EXPECT_EQ(ConfigAddress::Format("http://h/c?v={0}", "{1}", 5), "http://h/c?v={1}")
        << "a substituted text is never read again";
}

}  // namespace
}  // namespace config
