#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Member names of an enumeration declared with ENGINE_ENUM, parsed once from the declaration text.
class EnumNameTable {
public:
    explicit EnumNameTable(std::string_view declaration);

    std::string_view Name(int value) const;
    std::optional<int> Parse(std::string_view name) const;
    int Count() const { return static_cast<int>(m_names.size()); }

private:
    std::vector<std::string> m_names;
};

template <class E>
concept NamedEnum = requires(E e) {
    { EnumNames(e) } -> std::same_as<const EnumNameTable&>;
};

// The member's name, or its number as text when it has none.
template <NamedEnum E> std::string EnumName(E value) {
    std::string_view name = EnumNames(value).Name(static_cast<int>(value));
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

template <NamedEnum E> std::optional<E> EnumParse(std::string_view name) {
    auto value = EnumNames(E{}).Parse(name);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

} // namespace engine

// A 32-bit enumeration numbered from 0 in order, with its member names available at run time.
#define ENGINE_ENUM(Name, ...)                                                                               \
    enum class Name : std::int32_t { __VA_ARGS__ };                                                          \
    inline const ::engine::EnumNameTable& EnumNames(Name) {                                                  \
        static const ::engine::EnumNameTable table(#__VA_ARGS__);                                            \
        return table;                                                                                        \
    }
