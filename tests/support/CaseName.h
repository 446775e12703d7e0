#pragma once
// Names for the cases of a parameterised test, so that a case reads "Suite.Test/label" and
// `ctest -R` selects it the same way in every build (without a name, the test list shows the
// case's bytes, addresses included):
//
//   INSTANTIATE_TEST_SUITE_P(Lines, MoveTable, ::testing::Values(...), support::CaseName{});

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace support {

/// The letters and digits of the text, every run of other characters as one "_" ("vertical
/// pair: the upper one stays" → "vertical_pair_the_upper_one_stays"); "empty" for none.
[[nodiscard]] inline std::string CaseLabel(std::string_view text) {
    std::string label;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128) {
            label += c;
        } else if (!label.empty() && label.back() != '_') {
            label += '_';
        }
    }
    while (!label.empty() && label.back() == '_') {
        label.pop_back();
    }
    return label.empty() ? "empty" : label;
}

/// Each case by its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseLabel(info.param.name);
    }
};

/// Each case by its place in the table and the start of its `text` field with the operators
/// spelt out, for tables of formulas ("7 \\ 2 * 2" → "9_7_idiv_2_times_2").
struct NumberedCaseText {
    static constexpr std::size_t kLabelLength = 40;
    static constexpr std::pair<char, const char*> kWords[] = {
        {'+', "plus"}, {'-', "minus"}, {'*', "times"}, {'/', "div"}, {'\\', "idiv"},
        {'%', "mod"},  {'=', "eq"},    {'<', "lt"},    {'>', "gt"},  {'&', "amp"}};

    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string spelt;
        for (const char c : std::string_view(info.param.text)) {
            const auto* word = std::find_if(std::begin(kWords), std::end(kWords),
                                            [c](const auto& entry) { return entry.first == c; });
            spelt += word != std::end(kWords) ? std::string(" ") + word->second + " " : std::string(1, c);
        }
        return std::to_string(info.index) + "_" + CaseLabel(spelt).substr(0, kLabelLength);
    }
};

}  // namespace support
