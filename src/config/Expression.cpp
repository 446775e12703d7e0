// Sections: lexer, syntax tree, parser (one function per binding level), evaluation.
#include "config/Expression.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace config {
namespace {

// ---------------------------------------------------------------------------- lexer

enum class Tok {
    // Closes the list that Lexer::Run returns, so the parser can look at the current token without
    // testing for the end of the vector.
    End,
    Number,
    Text,
    Name,
    // The kinds from here to False are words that only KeywordOrName tells from a Name, so no
    // variable can be called In or Like, in upper or lower case.
    Or,
    And,
    Not,
    Is,
    In,
    Like,
    Between,
    True,
    False,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Plus,
    Minus,
    Percent,
    // Integer division; Slash is the division that always works in doubles.
    Backslash,
    Star,
    Slash,
    LParen,
    RParen,
    Comma,
};

// One lexical unit. For the literal 'it''s', text keeps the outer quotes and the doubled one,
// while value holds it's. Names and operators leave value at its default.
struct Token {
    Tok kind = Tok::End;
    std::size_t pos = 0;  // offset in the text
    std::string text;     // as written
    ExprValue value;      // numbers and texts
};

// Reports a zero-based offset as a one-based column of the text given to Evaluate. For a condition
// from EvalUtils that is the rewritten text: in "a && b" the name b is reported at column 7 of "a
// And b", not at column 6. Being noreturn, it lets callers such as Lookup end without a value.
[[noreturn]] void Fail(ExprErrorKind kind, std::string_view expression, std::size_t pos,
                       const std::string& what) {
    std::ostringstream message;
    message << what << " at column " << (pos + 1) << " of \"" << expression << "\"";
    throw ExpressionError(kind, message.str());
}

// The length test comes first because the loop indexes b by the size of a. The casts are needed
// because std::tolower is undefined for a negative char.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Compares whole words, so "order" stays a Name although it begins with "or", while "AND" and
// "and" both give And.
Tok KeywordOrName(std::string_view word) {
    static constexpr std::pair<std::string_view, Tok> kKeywords[] = {
        {"or", Tok::Or},           {"and", Tok::And},   {"not", Tok::Not},
        {"is", Tok::Is},           {"in", Tok::In},     {"like", Tok::Like},
        {"between", Tok::Between}, {"true", Tok::True}, {"false", Tok::False},
    };
    for (const auto& [keyword, tok] : kKeywords) {
        if (EqualsIgnoreCase(word, keyword)) {
            return tok;
        }
    }
    return Tok::Name;
}

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
// Digits count only after the first character: "level2" is one name, but "2level" is read as the
// number 2 followed by the name level.
bool IsNameChar(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Cuts the text into tokens in a single forward pass. It holds only a view, so the text must
// outlive it.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // Terminates because each call of Next consumes at least one character, returns End or throws.
    // End itself is stored too, since the parser relies on it.
    std::vector<Token> Run() {
        std::vector<Token> tokens;
        while (true) {
            SkipBlanks();
            Token token = Next();
            const bool end = token.kind == Tok::End;
            tokens.push_back(std::move(token));
            if (end) {
                return tokens;
            }
        }
    }

private:
    // Any other control character, such as a form feed, is not skipped and is rejected by Next.
    void SkipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }

    // Cuts the text from start up to at_, so the caller must have moved at_ past the token first.
    Token Make(Tok kind, std::size_t start) {
        Token token;
        token.kind = kind;
        token.pos = start;
        token.text = std::string(text_.substr(start, at_ - start));
        return token;
    }

    Token Next() {
        const std::size_t start = at_;
        if (at_ >= text_.size()) {
            return Make(Tok::End, start);
        }
        const char c = text_[at_];
        if (IsNameStart(c)) {
            while (at_ < text_.size() && IsNameChar(text_[at_])) {
                ++at_;
            }
            Token token = Make(Tok::Name, start);
            // The kind can be settled only now, once the longest run of name characters has been
            // taken.
            token.kind = KeywordOrName(token.text);
            return token;
        }
        if (IsDigit(c)) {
            return Number(start);
        }
        if (c == '\'') {
            return TextLiteral(start);
        }
        // From here on the character is already consumed, so at_ points at a possible second half
        // and Make includes the first.
        ++at_;
        // Chooses between an operator of two characters and its one-character prefix, always
        // preferring the longer: ">=" gives Ge, while "> =" gives Gt and then Eq.
        auto two = [&](char second, Tok both, Tok one) {
            if (at_ < text_.size() && text_[at_] == second) {
                ++at_;
                return Make(both, start);
            }
            return Make(one, start);
        };
        switch (c) {
            case '=':
                // There is no doubled form: "a == b" yields two Eq tokens, and the parser fails at
                // the second because it expects a value there.
                return Make(Tok::Eq, start);
            case '<':
                // '<' has two possible partners, so "<>" is tested here and two() settles "<="
                // against a plain "<".
                if (at_ < text_.size() && text_[at_] == '>') {
                    ++at_;
                    return Make(Tok::Ne, start);
                }
                return two('=', Tok::Le, Tok::Lt);
            case '>':
                return two('=', Tok::Ge, Tok::Gt);
            case '+':
                return Make(Tok::Plus, start);
            case '-':
                return Make(Tok::Minus, start);
            case '%':
                return Make(Tok::Percent, start);
            case '\\':
                return Make(Tok::Backslash, start);
            case '*':
                return Make(Tok::Star, start);
            case '/':
                return Make(Tok::Slash, start);
            case '(':
                return Make(Tok::LParen, start);
            case ')':
                return Make(Tok::RParen, start);
            case ',':
                return Make(Tok::Comma, start);
            default:
                break;
        }
        // A single '&' or '|' also ends here, since the rewrite in EvalUtils replaces only doubled
        // ones. A byte that cannot be printed is named by its hex value.
        const auto byte = static_cast<unsigned char>(c);
        std::ostringstream what;
        if (std::isprint(byte) != 0) {
            what << "unexpected character '" << c << "'";
        } else {
            what << "unexpected byte 0x" << std::hex << static_cast<int>(byte);
        }
        Fail(ExprErrorKind::Syntax, text_, start, what.str());
    }

    // Reads digits with an optional fraction, but neither sign nor exponent. A minus is an
    // operator of its own, and "1e5" is the number 1 followed by the name e5.
    Token Number(std::size_t start) {
        while (at_ < text_.size() && IsDigit(text_[at_])) {
            ++at_;
        }
        bool decimal = false;
        // The dot belongs to the number only if a digit follows. "3." therefore gives the number 3
        // and then an error at the dot.
        if (at_ + 1 < text_.size() && text_[at_] == '.' && IsDigit(text_[at_ + 1])) {
            decimal = true;
            ++at_;
            while (at_ < text_.size() && IsDigit(text_[at_])) {
                ++at_;
            }
        }
        Token token = Make(Tok::Number, start);
        if (decimal) {
            double value = 0;
            const auto [end, error] =
                std::from_chars(token.text.data(), token.text.data() + token.text.size(), value);
            // The conversion must succeed and also use up the whole token; a prefix alone would
            // silently change the number.
            if (error != std::errc{} || end != token.text.data() + token.text.size()) {
                Fail(ExprErrorKind::Arithmetic, text_, start, "number " + token.text + " is too large");
            }
            token.value = value;
            return token;
        }
        // Builds the value digit by digit, "42" as 4 and then 4 * 10 + 2, and checks both steps
        // for overflow. The largest literal is thus 9223372036854775807.
        std::int64_t value = 0;
        for (char digit : token.text) {
            if (__builtin_mul_overflow(value, 10, &value) ||
                __builtin_add_overflow(value, digit - '0', &value)) {
                Fail(ExprErrorKind::Arithmetic, text_, start, "number " + token.text + " is too large");
            }
        }
        // The smallest fitting type is chosen: 2147483647 is an Int32 and 2147483648 an Int64.
        // This matters later, because arithmetic on two Int32 values is checked against the Int32
        // range.
        if (value <= std::numeric_limits<std::int32_t>::max()) {
            token.value = static_cast<std::int32_t>(value);
        } else {
            token.value = value;
        }
        return token;
    }

    Token TextLiteral(std::size_t start) {
        ++at_;  // opening quote
        std::string value;
        while (true) {
            if (at_ >= text_.size()) {
                // Points at the opening quote, since the end of the text would say little about
                // where the literal began.
                Fail(ExprErrorKind::Syntax, text_, start, "text without its closing quote");
            }
            if (text_[at_] == '\'') {
                // A doubled quote stands for one quote inside the text and does not close it, so
                // '''' is a text of a single quote. The empty literal '' works because its opening
                // quote is already consumed.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    value += '\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            value += text_[at_++];
        }
        Token token = Make(Tok::Text, start);
        token.value = std::move(value);
        return token;
    }

    std::string_view text_;
    // Offset of the next unread character.
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------------------- syntax tree

enum class NodeKind { Value, Chain, Not, Negate, UnaryPlus, Is, In, Like, Between };

// Chains hold one binding level's operands and the operators between them, so a long
// run of "a And b And c ..." stays flat and evaluation recursion follows the nesting only.
struct Node {
    // ParsePrimary leaves this default in place for its literals and variables.
    NodeKind kind = NodeKind::Value;
    // Where an error in this node is reported, usually the operator's offset; a Chain reports
    // through its operator tokens instead.
    std::size_t pos = 0;
    ExprValue value;
    // The order is fixed by the parser and relied on by Eval: In holds the item and then the list,
    // Between holds the item, the low bound and the high bound.
    std::vector<Node> operands;
    std::vector<Token> operators;  // Chain: operators[i] stands between operands[i] and operands[i + 1]
};

// ---------------------------------------------------------------------------- parser

class Parser {
public:
    // The whole text is tokenized before parsing starts, so a bad character at the end is reported
    // ahead of a grammar error at the beginning.
    Parser(std::string_view text, const ExprVariables& variables)
        : text_(text), variables_(variables), tokens_(Lexer(text).Run()) {}

    // Requires the expression to use up all tokens. In "1 2" the first number is a complete
    // expression, and the 2 left over is an error. An empty text fails earlier, in ParsePrimary.
    Node Run() {
        Node root = ParseOr();
        if (Peek().kind != Tok::End) {
            Fail(ExprErrorKind::Syntax, text_, Peek().pos, "unexpected '" + Peek().text + "'");
        }
        return root;
    }

private:
    // Counts nesting so that no text can exhaust the stack.
    class Nest {
    public:
        // If this throws, the destructor does not run and depth_ stays one too high, which no
        // longer matters because the exception ends the parse.
        explicit Nest(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxExpressionDepth) {
                Fail(ExprErrorKind::TooComplex, parser_.text_, parser_.Peek().pos,
                     "expression nested too deeply");
            }
        }
        ~Nest() { --parser_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& parser_;
    };

    // Needs no bounds test as long as at_ has not passed End. Only ParsePrimary can take End, and
    // it throws right after.
    const Token& Peek() const { return tokens_[at_]; }
    Token Take() { return tokens_[at_++]; }
    bool Accept(Tok kind) {
        if (Peek().kind == kind) {
            ++at_;
            return true;
        }
        return false;
    }
    // Consumes the token or throws; the parser never tries to recover and go on.
    void Expect(Tok kind, const std::string& what) {
        if (!Accept(kind)) {
            Fail(ExprErrorKind::Syntax, text_, Peek().pos,
                 "expected " + what + " but found " + Describe(Peek()));
        }
    }
    static std::string Describe(const Token& token) {
        return token.kind == Tok::End ? std::string("the end") : "'" + token.text + "'";
    }

    // Parses one level of left-associative operators, with next reading the operands of the
    // tighter level below. "7 - 2 - 1" becomes the operands 7, 2, 1 with two minus tokens, which
    // Eval folds from the left to 5 and then 4. An operand without an operator after it is
    // returned as it is, so the levels add no empty nodes.
    template <class Next>
    Node Chain(std::initializer_list<Tok> ops, Next next) {
        Node first = (this->*next)();
        auto isOp = [&](Tok kind) {
            for (Tok op : ops) {
                if (op == kind) {
                    return true;
                }
            }
            return false;
        };
        if (!isOp(Peek().kind)) {
            return first;
        }
        Node chain;
        chain.kind = NodeKind::Chain;
        chain.pos = first.pos;
        chain.operands.push_back(std::move(first));
        while (isOp(Peek().kind)) {
            chain.operators.push_back(Take());
            chain.operands.push_back((this->*next)());
        }
        return chain;
    }

    // The loosest level, and the one to which parentheses and the items of an In list return. The
    // nesting is counted here because that return is a recursion.
    Node ParseOr() {
        Nest nest(*this);
        return Chain({Tok::Or}, &Parser::ParseAnd);
    }
    // Binds tighter than Or: "a Or b And c" means a Or (b And c).
    Node ParseAnd() { return Chain({Tok::And}, &Parser::ParseNot); }

    // Stands between And and the comparisons, so "Not a = 3 And b" means (Not (a = 3)) And b.
    // Repeated Nots recurse, hence the Nest.
    Node ParseNot() {
        if (Peek().kind != Tok::Not) {
            return ParseIs();
        }
        Nest nest(*this);
        Node node;
        node.kind = NodeKind::Not;
        node.pos = Take().pos;
        node.operands.push_back(ParseNot());
        return node;
    }

    // Looser than the comparisons: "a = 1 Is True" first compares a with 1 and then tests that
    // result.
    Node ParseIs() {
        Node left = ParseMembership();
        while (Peek().kind == Tok::Is) {
            Node node;
            node.kind = NodeKind::Is;
            node.pos = Take().pos;
            node.operands.push_back(std::move(left));
            node.operands.push_back(ParseMembership());
            left = std::move(node);
        }
        return left;
    }

    // In, Like, Between. Each one nests the tree, so each counts as a level of nesting.
    Node ParseMembership() {
        Node left = ParseComparison();
        // The count rises with each operator in the loop, since the tree built so far becomes the
        // left operand of a new node. It returns to this value once the run is complete.
        const int outer = depth_;
        while (Peek().kind == Tok::In || Peek().kind == Tok::Like || Peek().kind == Tok::Between) {
            if (++depth_ > kMaxExpressionDepth) {
                Fail(ExprErrorKind::TooComplex, text_, Peek().pos, "expression nested too deeply");
            }
            const Token op = Take();
            Node node;
            node.pos = op.pos;
            node.operands.push_back(std::move(left));
            if (op.kind == Tok::In) {
                node.kind = NodeKind::In;
                // The list needs at least one item: for "In ()" ParsePrimary meets the closing
                // parenthesis where it expects a value.
                Expect(Tok::LParen, "'(' after 'In'");
                do {
                    node.operands.push_back(ParseOr());
                } while (Accept(Tok::Comma));
                Expect(Tok::RParen, "')' or ',' in the list of 'In'");
            } else if (op.kind == Tok::Like) {
                node.kind = NodeKind::Like;
                node.operands.push_back(ParseComparison());
            } else {
                node.kind = NodeKind::Between;
                node.operands.push_back(ParseComparison());
                // This And belongs to Between. The bounds are read by ParseComparison, which stops
                // at And, so "x Between 1 And 5 And y" means (x Between 1 And 5) And y.
                Expect(Tok::And, "'And' in 'Between'");
                node.operands.push_back(ParseComparison());
            }
            left = std::move(node);
        }
        depth_ = outer;
        return left;
    }

    // Comparisons chain from the left like the other operators: "1 < 2 < 3" turns into True < 3,
    // which Compare rejects as a type mismatch.
    Node ParseComparison() {
        return Chain({Tok::Eq, Tok::Ne, Tok::Lt, Tok::Gt, Tok::Le, Tok::Ge}, &Parser::ParseAdditive);
    }
    // From here down the levels bind ever tighter: plus and minus, then remainder, then integer
    // division, then product and quotient. Unlike in C++, "10 % 4 * 2" is 10 % 8, which gives 2.
    Node ParseAdditive() { return Chain({Tok::Plus, Tok::Minus}, &Parser::ParseRemainder); }
    Node ParseRemainder() { return Chain({Tok::Percent}, &Parser::ParseIntegerDivision); }
    Node ParseIntegerDivision() { return Chain({Tok::Backslash}, &Parser::ParseMultiplicative); }
    Node ParseMultiplicative() { return Chain({Tok::Star, Tok::Slash}, &Parser::ParseUnary); }

    // Signs bind tightest, so "-2 * 3" is (-2) * 3. A run such as "- - 5" recurses once per sign,
    // and each sign counts as nesting.
    Node ParseUnary() {
        if (Peek().kind != Tok::Minus && Peek().kind != Tok::Plus) {
            return ParsePrimary();
        }
        Nest nest(*this);
        Node node;
        node.kind = Peek().kind == Tok::Minus ? NodeKind::Negate : NodeKind::UnaryPlus;
        node.pos = Take().pos;
        node.operands.push_back(ParseUnary());
        return node;
    }

    Node ParsePrimary() {
        // A copy, because this may be End and at_ then lies beyond the list; the error below needs
        // nothing but the copy.
        const Token token = Take();
        Node node;
        node.pos = token.pos;
        switch (token.kind) {
            case Tok::Number:
            case Tok::Text:
                node.value = token.value;
                return node;
            case Tok::True:
            case Tok::False:
                node.value = token.kind == Tok::True;
                return node;
            case Tok::Name:
                // The variable's value is copied into the tree during parsing. An unknown name
                // thus fails even where it could not affect the result, as in "True Or missing".
                node.value = Lookup(token);
                return node;
            case Tok::LParen: {
                // Parentheses leave no node of their own; the shape of the tree already carries
                // the grouping.
                Node inner = ParseOr();
                Expect(Tok::RParen, "')'");
                return inner;
            }
            default:
                Fail(ExprErrorKind::Syntax, text_, token.pos,
                     "expected a value but found " + Describe(token));
        }
    }

    // Searches from the back, so among equal names the one defined last wins. Unlike keywords,
    // names must match in letter case.
    const ExprValue& Lookup(const Token& name) const {
        for (auto it = variables_.rbegin(); it != variables_.rend(); ++it) {
            if (it->first == name.text) {
                return it->second;
            }
        }
        Fail(ExprErrorKind::UnknownName, text_, name.pos, "'" + name.text + "' is not defined");
    }

    std::string_view text_;
    // A reference, so the variables must outlive the parser. The finished tree no longer needs
    // them.
    const ExprVariables& variables_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    // Current nesting, shared by Nest and ParseMembership and limited by kMaxExpressionDepth.
    int depth_ = 0;
};

// ---------------------------------------------------------------------------- evaluation

const char* TypeName(const ExprValue& value) {
    // Indexed by the position of the alternative in ExprValue, so a change to that order must be
    // repeated here.
    static constexpr const char* kNames[] = {"Boolean", "Int32", "Int64", "Decimal", "Text"};
    return kNames[value.index()];
}

bool IsInteger(const ExprValue& v) {
    return std::holds_alternative<std::int32_t>(v) || std::holds_alternative<std::int64_t>(v);
}
bool IsNumber(const ExprValue& v) {
    return IsInteger(v) || std::holds_alternative<double>(v);
}
// The caller must have checked IsInteger; for any other type std::get throws
// std::bad_variant_access.
std::int64_t AsInt64(const ExprValue& v) {
    return std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : std::get<std::int64_t>(v);
}
// Large integers lose precision here: 9007199254740993 becomes 9007199254740992.
double AsDouble(const ExprValue& v) {
    return std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(AsInt64(v));
}

// Wildcard match, % any run and _ one character; linear backtracking to the last %.
bool Like(std::string_view text, std::string_view pattern) {
    std::size_t t = 0;
    std::size_t p = 0;
    // npos means that there is no % to fall back on yet, so the first mismatch is final.
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '%') {
            // The run starts out empty, and both positions are remembered so that it can be
            // lengthened later.
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            // Lengthens the run of the last % by one character and retries the pattern behind it.
            // For 'abcb' against '%b', the b at offset 1 matches but leaves text over, so the run
            // grows until the b at offset 3 ends both.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // With the text used up, what remains of the pattern can match only if it is all %, as in 'ab'
    // against 'ab%'.
    while (p < pattern.size() && pattern[p] == '%') {
        ++p;
    }
    return p == pattern.size();
}

class Evaluator {
public:
    // The text is used only to quote it in error messages; the values come from the tree.
    explicit Evaluator(std::string_view text) : text_(text) {}

    ExprValue Eval(const Node& node) {
        switch (node.kind) {
            case NodeKind::Value:
                return node.value;
            case NodeKind::Chain: {
                ExprValue left = Eval(node.operands[0]);
                for (std::size_t i = 0; i < node.operators.size(); ++i) {
                    // The right side is evaluated before Binary looks at the operator, so And and
                    // Or do not short-circuit: "False And 1 / 0 = 1" fails with a division by
                    // zero.
                    left = Binary(node.operators[i], left, Eval(node.operands[i + 1]));
                }
                return left;
            }
            case NodeKind::Not: {
                const ExprValue operand = Eval(node.operands[0]);
                if (!std::holds_alternative<bool>(operand)) {
                    Mismatch(node.pos, std::string("'Not' needs True or False, not ") + TypeName(operand));
                }
                return !std::get<bool>(operand);
            }
            case NodeKind::Negate:
            case NodeKind::UnaryPlus:
                return Sign(node, Eval(node.operands[0]));
            case NodeKind::Is: {
                const ExprValue left = Eval(node.operands[0]);
                // Compares type and value together and never raises a mismatch. "1 Is 1.0" is
                // False although "1 = 1.0" is True, and an Int64 variable holding 5 is not the
                // Int32 literal 5.
                return left == Eval(node.operands[1]);
            }
            case NodeKind::In: {
                const ExprValue item = Eval(node.operands[0]);
                bool found = false;
                for (std::size_t i = 1; i < node.operands.size(); ++i) {
                    // Compare stands left of the || so that it runs for every item. "1 In (1,
                    // 'a')" therefore fails on the text although the first item already matched.
                    found = Compare(Tok::Eq, node.pos, "In", item, Eval(node.operands[i])) || found;
                }
                return found;
            }
            case NodeKind::Like: {
                const ExprValue text = Eval(node.operands[0]);
                const ExprValue pattern = Eval(node.operands[1]);
                if (!std::holds_alternative<std::string>(text) ||
                    !std::holds_alternative<std::string>(pattern)) {
                    Mismatch(node.pos, std::string("'Like' needs texts, not ") + TypeName(text) + " and " +
                                           TypeName(pattern));
                }
                return Like(std::get<std::string>(text), std::get<std::string>(pattern));
            }
            case NodeKind::Between: {
                const ExprValue item = Eval(node.operands[0]);
                const ExprValue low = Eval(node.operands[1]);
                const ExprValue high = Eval(node.operands[2]);
                // Both bounds are included. The low test is stored first so that the high one is
                // type-checked in any case: "1 Between 5 And 'x'" is an error, not False. Bounds
                // in the wrong order give False.
                const bool aboveLow = Compare(Tok::Ge, node.pos, "Between", item, low);
                return Compare(Tok::Le, node.pos, "Between", item, high) && aboveLow;
            }
        }
        // Each kind above returns or throws; this only gives the function a value after the
        // switch.
        return false;
    }

private:
    [[noreturn]] void Mismatch(std::size_t pos, const std::string& what) const {
        Fail(ExprErrorKind::TypeMismatch, text_, pos, what);
    }
    [[noreturn]] void ArithmeticError(std::size_t pos, const std::string& what) const {
        Fail(ExprErrorKind::Arithmetic, text_, pos, what);
    }

    ExprValue Sign(const Node& node, const ExprValue& operand) const {
        const bool negate = node.kind == NodeKind::Negate;
        if (!IsNumber(operand)) {
            Mismatch(node.pos,
                     std::string("'") + (negate ? "-" : "+") + "' needs a number, not " + TypeName(operand));
        }
        if (!negate) {
            // A plus sign changes neither value nor type, but the operand has still been checked
            // to be a number.
            return operand;
        }
        if (const auto* d = std::get_if<double>(&operand)) {
            return -*d;
        }
        if (const auto* i = std::get_if<std::int32_t>(&operand)) {
            // The minimum has no positive counterpart in its type, and negating it would be
            // undefined. The result is not widened to Int64.
            if (*i == std::numeric_limits<std::int32_t>::min()) {
                ArithmeticError(node.pos, "integer overflow");
            }
            return -*i;
        }
        const std::int64_t l = std::get<std::int64_t>(operand);
        if (l == std::numeric_limits<std::int64_t>::min()) {
            ArithmeticError(node.pos, "integer overflow");
        }
        return -l;
    }

    // Receives operands that are already evaluated, so it only checks types and combines values.
    ExprValue Binary(const Token& op, const ExprValue& a, const ExprValue& b) const {
        switch (op.kind) {
            case Tok::Or:
            case Tok::And:
                // Numbers are not taken as truth values: "1 And True" is a mismatch.
                if (!std::holds_alternative<bool>(a) || !std::holds_alternative<bool>(b)) {
                    Mismatch(op.pos, "'" + op.text + "' needs True or False on both sides, not " +
                                         TypeName(a) + " and " + TypeName(b));
                }
                return op.kind == Tok::Or ? (std::get<bool>(a) || std::get<bool>(b))
                                          : (std::get<bool>(a) && std::get<bool>(b));
            case Tok::Eq:
            case Tok::Ne:
            case Tok::Lt:
            case Tok::Gt:
            case Tok::Le:
            case Tok::Ge:
                return Compare(op.kind, op.pos, op.text, a, b);
            default:
                return Calculate(op, a, b);
        }
    }

    // Shared by the comparison operators, In and Between. It reduces the operands to one ordering
    // and then reads that according to kind; opText serves only the message.
    bool Compare(Tok kind, std::size_t pos, const std::string& opText, const ExprValue& a,
                 const ExprValue& b) const {
        int order = 0;  // <0, 0, >0
        // Integers of both widths meet as Int64 and are compared exactly. Doubles come in only if
        // one side is a Decimal.
        if (IsInteger(a) && IsInteger(b)) {
            order = AsInt64(a) < AsInt64(b) ? -1 : (AsInt64(a) > AsInt64(b) ? 1 : 0);
        } else if (IsNumber(a) && IsNumber(b)) {
            order = AsDouble(a) < AsDouble(b) ? -1 : (AsDouble(a) > AsDouble(b) ? 1 : 0);
        } else if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b)) {
            // Texts are ordered character by character with case respected, so '10' comes before
            // '9' and 'B' before 'a'.
            order = std::get<std::string>(a).compare(std::get<std::string>(b));
        } else if (std::holds_alternative<bool>(a) && std::holds_alternative<bool>(b) &&
                   (kind == Tok::Eq || kind == Tok::Ne)) {
            // Booleans can only be equal or different, and 1 merely means different. With Lt or
            // with Between they fall through to the mismatch.
            order = std::get<bool>(a) == std::get<bool>(b) ? 0 : 1;
        } else {
            Mismatch(pos, "cannot compare " + std::string(TypeName(a)) + " and " + TypeName(b) + " with '" +
                              opText + "'");
        }
        switch (kind) {
            case Tok::Eq:
                return order == 0;
            case Tok::Ne:
                return order != 0;
            case Tok::Lt:
                return order < 0;
            case Tok::Gt:
                return order > 0;
            case Tok::Le:
                return order <= 0;
            // Ge, the only kind left among those the callers pass.
            default:
                return order >= 0;
        }
    }

    // The operands' width is also the result's width: 2147483647 + 1 is an error in Int32, while
    // 2147483648 + 1 is computed in Int64. The builtins report the overflow instead of running
    // into undefined signed arithmetic.
    template <class Int>
    Int IntegerOp(const Token& op, Int a, Int b) const {
        Int result{};
        bool overflow = false;
        switch (op.kind) {
            case Tok::Plus:
                overflow = __builtin_add_overflow(a, b, &result);
                break;
            case Tok::Minus:
                overflow = __builtin_sub_overflow(a, b, &result);
                break;
            case Tok::Star:
                overflow = __builtin_mul_overflow(a, b, &result);
                break;
            default:  // '\' and '%'
                if (b == 0) {
                    ArithmeticError(op.pos,
                                    op.kind == Tok::Percent ? "remainder by zero" : "division by zero");
                }
                if (b == -1) {  // min / -1 overflows; the remainder is always 0
                    if (op.kind == Tok::Percent) {
                        return 0;
                    }
                    // Negation written as 0 - a, so that the minimum is caught by the overflow
                    // check below.
                    overflow = __builtin_sub_overflow(Int{0}, a, &result);
                    break;
                }
                // Rounds toward zero, and the remainder takes the sign of a: for -7 and 2 the
                // quotient is -3 and the remainder -1.
                result = op.kind == Tok::Percent ? a % b : a / b;
                break;
        }
        if (overflow) {
            ArithmeticError(op.pos, "integer overflow in '" + op.text + "'");
        }
        return result;
    }

    ExprValue Calculate(const Token& op, const ExprValue& a, const ExprValue& b) const {
        if (!IsNumber(a) || !IsNumber(b)) {
            Mismatch(op.pos, "'" + op.text + "' needs numbers, not " + TypeName(a) + " and " + TypeName(b));
        }
        const bool integers = IsInteger(a) && IsInteger(b);
        if (op.kind == Tok::Backslash && !integers) {
            Mismatch(op.pos, std::string("'\\' needs integers, not ") + TypeName(a) + " and " + TypeName(b));
        }
        // '/' skips the integer path even for two integers: 6 / 4 is 1.5, and 6 / 3 is the Decimal
        // 2.
        if (integers && op.kind != Tok::Slash) {
            if (std::holds_alternative<std::int32_t>(a) && std::holds_alternative<std::int32_t>(b)) {
                return IntegerOp<std::int32_t>(op, std::get<std::int32_t>(a), std::get<std::int32_t>(b));
            }
            // Reached when at least one side is an Int64; the other is widened to match.
            return IntegerOp<std::int64_t>(op, AsInt64(a), AsInt64(b));
        }
        const double x = AsDouble(a);
        const double y = AsDouble(b);
        double result = 0;
        switch (op.kind) {
            case Tok::Plus:
                result = x + y;
                break;
            case Tok::Minus:
                result = x - y;
                break;
            case Tok::Star:
                result = x * y;
                break;
            default:  // '/' and '%'
                if (y == 0) {
                    ArithmeticError(op.pos,
                                    op.kind == Tok::Percent ? "remainder by zero" : "division by zero");
                }
                // fmod keeps the sign of x, in line with the integer remainder: 5.5 % 2 gives 1.5.
                result = op.kind == Tok::Percent ? std::fmod(x, y) : x / y;
                break;
        }
        // Doubles overflow to infinity without any signal, so the result is checked afterwards.
        if (!std::isfinite(result)) {
            ArithmeticError(op.pos, "number overflow in '" + op.text + "'");
        }
        return result;
    }

    std::string_view text_;
};

}  // namespace

ExprValue Evaluate(std::string_view expression, const ExprVariables& variables, std::size_t maxLength) {
    // Checked before the lexer runs, so an overlong text costs no work and is not quoted in the
    // message.
    if (expression.size() > maxLength) {
        throw ExpressionError(ExprErrorKind::TooComplex,
                              "expression longer than " + std::to_string(maxLength) + " characters");
    }
    // Parsing is complete before anything is computed, so a syntax error anywhere comes before
    // type and arithmetic errors. The parser ends with this statement; the tree holds its own
    // copies of the values.
    const Node root = Parser(expression, variables).Run();
    return Evaluator(expression).Eval(root);
}

std::string ToText(const ExprValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t l) const { return std::to_string(l); }
        std::string operator()(double d) const {
            std::ostringstream out;
            // The stream's default of six significant digits applies: 1234567.5 appears as
            // 1.23457e+06.
            out << d;
            return out.str();
        }
        // The quotes tell the text '5' from the number 5. Quotes inside the text are not doubled,
        // so the output is for reading and not for parsing again.
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace config
