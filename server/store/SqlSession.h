#pragma once
// One connection's statements inside a transaction, the same for every engine: SQL text with
// numbered parameters ($1, $2, … in the order they first appear), every value bound, never
// written into the text. Each engine keeps its statements prepared between uses.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace server {

/// Hashes a text kept as std::string when looked up by std::string_view (statement caches).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A parameter: a whole number or a text.
using SqlValue = std::variant<std::int64_t, std::string_view>;

/// One row of a result, read by column from 0.
class SqlRow {
public:
    virtual ~SqlRow() = default;
    [[nodiscard]] virtual std::int64_t Int(int column) const = 0;
    [[nodiscard]] virtual std::string Text(int column) const = 0;
    [[nodiscard]] virtual bool IsNull(int column) const = 0;
};

class SqlSession {
public:
    using RowReader = std::function<void(const SqlRow&)>;
    virtual ~SqlSession() = default;
    /// Runs one statement with its parameters, after the statements queued before it; `row`
    /// (when given) sees each row it returns. Throws DatabaseError (DatabaseConflict when
    /// another transaction got in the way).
    virtual void Query(std::string_view sql, std::initializer_list<SqlValue> params,
                       const RowReader& row) = 0;
    /// Queues a statement to run, in order, with the next Query or with the commit, so an
    /// engine across a network sends them in one exchange; `row` then sees its rows. An
    /// engine may also run it at once. Its failure fails the transaction all the same.
    virtual void Queue(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row) = 0;
};

}  // namespace server
