#pragma once
// A small integer per type, handed out the first time the type is asked for: the key of
// component lookups and of the singleton registries, which would otherwise compare type
// names. The numbers depend on the order of first use and mean nothing outside one run.

#include <cstdint>
#include <type_traits>

namespace engine {

using TypeId = std::uint32_t;

namespace detail {
/// The next unused number (from 1; 0 is no type).
[[nodiscard]] TypeId NewTypeId();

template <class T>
[[nodiscard]] TypeId TypeIdOfUnqualified() {
    static const TypeId id = NewTypeId();
    return id;
}
}  // namespace detail

template <class T>
[[nodiscard]] TypeId TypeIdOf() {
    return detail::TypeIdOfUnqualified<std::remove_cv_t<T>>();
}

}  // namespace engine
