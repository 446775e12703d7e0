#pragma once
// Evaluates a configuration condition such as "currentLevel >= 3 && RAND < 50 && !tipShowed"
// against named values of the player's state. The familiar "&&", "||" and "!" are rewritten
// as plain text into And, Or and "Not " before the expression language (Expression.h) reads
// it; so "!=" becomes "Not =", which is a syntax error: inequality is written "<>".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "config/Expression.h"

namespace engine {
class Log;
class Random;
}  // namespace engine

namespace config {

class EvalUtils {
public:
    /// The longest text the rewrite makes of a condition within the limit ("!" becomes four).
    static constexpr std::size_t kMaxRewrittenLength = 4 * kMaxExpressionLength;

    using Value = std::variant<bool, std::int32_t, std::int64_t>;
    /// Names and values, in the order they are defined (and logged).
    using Values = std::vector<std::pair<std::string, Value>>;

    /// The value of the condition. The environment holds one variable per entry of values
    /// and RAND, a fresh draw from 0 to 99. Throws ExpressionError for a condition longer than
    /// kMaxExpressionLength (checked first), a syntax error, an unknown name, a type mismatch,
    /// an arithmetic failure or a result that is not a boolean.
    [[nodiscard]] static bool EvalExpression(std::string_view expression, const Values& values,
                                             engine::Log& log, engine::Random& random);
    /// The same with RAND given: what the condition yields for one draw (a preview of it).
    [[nodiscard]] static bool EvalExpression(std::string_view expression, const Values& values,
                                             engine::Log& log, std::int32_t rand);

    /// The text substitution described above, in one pass.
    [[nodiscard]] static std::string Rewrite(std::string_view expression);
};

}  // namespace config
