#pragma once

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class AnimationCurve;

// How a reference field finds its target on the object a path names.
struct RefTypeInfo {
    const char* TypeName;
    Object* (*Resolve)(GameObject& target);
};

template <class T> const RefTypeInfo& RefTypeOf() {
    static const RefTypeInfo info{typeid(T).name(), [](GameObject& target) -> Object* {
                                      if constexpr (std::is_same_v<T, GameObject>) {
                                          return &target;
                                      } else if constexpr (std::is_same_v<T, Transform>) {
                                          return &target.GetTransform();
                                      } else {
                                          return target.GetComponent<T>();
                                      }
                                  }};
    return info;
}

class FieldVisitor;

template <class T>
concept Describable = requires(T& record, FieldVisitor& visitor) {
    record.Describe(visitor);
};

// Walks the designer-set fields of a component or record. The same Describe() feeds the JSON
// reader, the asset checker and the development overlay. An empty name means the current node
// (an array element).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    // Written as Euler angles in degrees.
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    // Written as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, AnimationCurve& value) = 0;
    // A path from the template's root ("" is the root, "Body/Mesh" a descendant).
    virtual void RefField(std::string_view name, RefBase& value, const RefTypeInfo& type) = 0;
    virtual void EnumField(std::string_view name, int& value, const EnumNameTable& names) = 0;
    // A resource path naming another asset ("Vehicles/Rookie"); the checker confirms it exists.
    virtual void AssetField(std::string_view name, std::string& resourcePath) { Field(name, resourcePath); }

    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    // `count` comes in as the current size and goes out as the size to use.
    virtual bool BeginArray(std::string_view name, size_t& count) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndArray() = 0;

    template <NamedEnum E> void Field(std::string_view name, E& value) {
        int number = static_cast<int>(value);
        EnumField(name, number, EnumNames(value));
        value = static_cast<E>(number);
    }
    template <class T> void Field(std::string_view name, Ref<T>& value) {
        RefField(name, value, RefTypeOf<T>());
    }
    template <Describable T> void Field(std::string_view name, T& record) {
        if (BeginObject(name)) {
            record.Describe(*this);
            EndObject();
        }
    }
    template <class T> void Field(std::string_view name, std::vector<T>& list) {
        static_assert(!std::is_same_v<T, bool>, "vector<bool> has no element references");
        size_t count = list.size();
        if (BeginArray(name, count)) {
            list.resize(count);
            for (size_t i = 0; i < count; ++i) {
                BeginElement(i);
                Field(std::string_view{}, list[i]);
                EndElement();
            }
            EndArray();
        }
    }
};

} // namespace engine
