#include "config/EvalUtils.h"

#include "engine/log/Log.h"
#include "engine/util/Random.h"

namespace config {
namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace

std::string EvalUtils::Rewrite(std::string_view expression) {
    std::string text = ReplaceAll(std::string(expression), "&&", "And");
    text = ReplaceAll(std::move(text), "||", "Or");
    return ReplaceAll(std::move(text), "!", "Not ");
}

bool EvalUtils::EvalExpression(std::string_view expression, const Values& values, engine::Log& log,
                               engine::Random& random) {
    const std::string rewritten = Rewrite(expression);
    ExprVariables variables;
    variables.reserve(values.size() + 1);
    for (const auto& [name, value] : values) {
        ExprValue typed = std::visit([](auto v) { return ExprValue(v); }, value);
        log.Info("key=" + name + ", value=" + ToText(typed));
        variables.emplace_back(name, std::move(typed));
    }
    variables.emplace_back("RAND", std::int32_t{random.Range(0, 100)});
    const ExprValue result = Evaluate(rewritten, variables);
    if (!std::holds_alternative<bool>(result)) {
        throw ExpressionError(
            ExprErrorKind::NotBoolean,
            "condition \"" + std::string(expression) + "\" gives " + ToText(result) + ", not True or False");
    }
    return std::get<bool>(result);
}

}  // namespace config
