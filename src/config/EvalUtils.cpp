#include "config/EvalUtils.h"

#include "engine/log/Log.h"
#include "engine/util/Random.h"

namespace config {
std::string EvalUtils::Rewrite(std::string_view expression) {
    // One pass, left to right: the same text as replacing "&&", then "||", then "!", since
    // none of the replacements holds a character of the others.
    std::string text;
    text.reserve(expression.size() + expression.size() / 2);
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        const bool doubled = i + 1 < expression.size() && expression[i + 1] == c;
        if (c == '&' && doubled) {
            text += "And";
            ++i;
        } else if (c == '|' && doubled) {
            text += "Or";
            ++i;
        } else if (c == '!') {
            // The trailing blank keeps the operator apart from the name: "!tipShowed" becomes "Not
            // tipShowed", two words and not one.
            text += "Not ";
        } else {
            text += c;
        }
    }
    return text;
}

bool EvalUtils::EvalExpression(std::string_view expression, const Values& values, engine::Log& log,
                               engine::Random& random) {
    return EvalExpression(expression, values, log, std::int32_t{random.Range(0, 100)});
}

bool EvalUtils::EvalExpression(std::string_view expression, const Values& values, engine::Log& log,
                               std::int32_t rand) {
    // The limit is the condition's own length, taken before any work on the text.
    if (expression.size() > kMaxExpressionLength) {
        throw ExpressionError(ExprErrorKind::TooComplex, "condition of " + std::to_string(expression.size()) +
                                                             " characters, longer than " +
                                                             std::to_string(kMaxExpressionLength));
    }
    const std::string rewritten = Rewrite(expression);
    ExprVariables variables;
    variables.reserve(values.size() + 1);
    for (const auto& [name, value] : values) {
        ExprValue typed = std::visit([](auto v) { return ExprValue(v); }, value);
        log.Debug("key=" + name + ", value=" + ToText(typed));
        variables.emplace_back(name, std::move(typed));
    }
    variables.emplace_back("RAND", rand);
    const ExprValue result = Evaluate(rewritten, variables, kMaxRewrittenLength);
    if (!std::holds_alternative<bool>(result)) {
        throw ExpressionError(
            ExprErrorKind::NotBoolean,
            "condition \"" + std::string(expression) + "\" gives " + ToText(result) + ", not True or False");
    }
    return std::get<bool>(result);
}

}  // namespace config
