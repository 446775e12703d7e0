#pragma once
// The small expression language of configuration conditions: typed values, a parser
// into a tree and its evaluation. EvalUtils builds the environment and calls Evaluate.
//
// Operators, from the loosest binding to the tightest (equal binding groups from the left):
//   Or | And | Not (prefix) | Is | In, Like, Between | = <> < > <= >= | + - | % | \ | * / | prefix - +
// Keywords (And Or Not Is In Like Between True False) ignore case; variable names do not.
// Operands: variable names, integer and decimal numbers, True, False, 'text' ('' is a quote),
// parenthesised sub-expressions. Every operand is evaluated (no short cut), so a type
// error never depends on the values of the moment.
//
//   x Is y               same type and same value (never a type error)
//   x In (a, b, ...)     x equals one of the listed values
//   t Like 'pat%_'       text match: % any run of characters, _ exactly one
//   x Between lo And hi  lo <= x <= hi
//   /                    division with a decimal result;  \  integer division;  %  remainder

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace config {

/// A value of the language: boolean, 32- or 64-bit integer, decimal number, text.
using ExprValue = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;

/// Why an expression failed.
enum class ExprErrorKind {
    Syntax,        ///< not a well-formed expression
    UnknownName,   ///< a variable that the environment does not define
    TypeMismatch,  ///< an operator applied to values of the wrong types
    NotBoolean,    ///< the condition gives something other than True or False
    Arithmetic,    ///< division or remainder by zero, overflow
    TooComplex,    ///< longer or more deeply nested than the evaluator accepts
};

/// Raised to the caller of Evaluate (and of EvalUtils::EvalExpression).
class ExpressionError : public std::runtime_error {
public:
    ExpressionError(ExprErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    [[nodiscard]] ExprErrorKind kind() const { return kind_; }

private:
    ExprErrorKind kind_;
};

/// Named values of one evaluation, in definition order; a later definition of a name wins.
using ExprVariables = std::vector<std::pair<std::string, ExprValue>>;

inline constexpr std::size_t kMaxExpressionLength = 4096;
inline constexpr int kMaxExpressionDepth = 64;

/// Parses and evaluates the expression (at most maxLength characters); throws ExpressionError
/// on any failure.
[[nodiscard]] ExprValue Evaluate(std::string_view expression, const ExprVariables& variables,
                                 std::size_t maxLength = kMaxExpressionLength);

/// The value as text, as the log shows it ("True", "42", "'a'").
[[nodiscard]] std::string ToText(const ExprValue& value);

}  // namespace config
