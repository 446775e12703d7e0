// Callback lists that change while they are being told.
#include "config/CallbackList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace config {
namespace {

TEST(CallbackList, CallbacksMayChangeTheListWhileItIsTold) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    std::vector<std::string> failures;
    // Declared before the first callback, which captures it by reference. The real id is filled in
    // below and read only when the list is told.
    int second = 0;
    list.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.Remove(second);  // removed meanwhile: still told this time
        list.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });  // told from the next time
    });
    second = list.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    list.Add([](int) { throw std::runtime_error("broken"); });
    list.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });
    EXPECT_EQ(list.Add({}), 0) << "an empty callback is not added";

    // The callback that throws is reported to this handler by its text, and the ones after it are
    // still told.
    list.Invoke([&](const std::string& what) { failures.push_back(what); }, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "last 1"}));
    EXPECT_EQ(failures, (std::vector<std::string>{"broken"}));

    calls.clear();
    list.Invoke([](const std::string&) {}, 2);
    // The first callback adds another one in this round too, but that one waits for the next.
    // "added 2" therefore appears once, from the callback added in the first round. Removing the
    // second callback again does nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "last 2", "added 2"}));
}

}  // namespace
}  // namespace config
