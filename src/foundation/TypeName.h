#pragma once
// The class name a singleton is known by in the log: T::TypeName() when the class gives
// one, else its C++ name without namespaces ("MainThreadDispatcher").

#include <string>
#include <typeinfo>

namespace foundation {

namespace detail {
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);
}

template <class T>
[[nodiscard]] std::string TypeNameOf() {
    if constexpr (requires { T::TypeName(); }) {
        return std::string(T::TypeName());
    } else {
        return detail::ReadableTypeName(typeid(T));
    }
}

}  // namespace foundation
