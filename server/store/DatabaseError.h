#pragma once
// A database that cannot be opened, read or written, with the engine's own message.

#include <stdexcept>

namespace server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another transaction got in the way (a serialization failure or a deadlock): the whole
/// transaction was rolled back and may be run again.
class DatabaseConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace server
