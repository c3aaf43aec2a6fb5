#pragma once

#include "engine/assets/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {

// Fills described fields from a JSON object. Absent fields keep their defaults; a value of the
// wrong kind or a field nobody describes is an error naming the file, the JSON path and what was
// expected. Keys starting with "_" are designer notes and ignored.
class JsonFieldReader : public FieldVisitor {
public:
    struct PendingRef {
        RefBase* Target;
        std::string Path;
        const RefTypeInfo* Type;
        std::string JsonPath;
    };
    struct AssetReference {
        std::string ResourcePath;
        std::string JsonPath;
    };

    JsonFieldReader(const nlohmann::json& object, std::string file, std::string jsonPath,
                    std::vector<std::string>& errors);

    // Keys the caller handles itself (a component's "type").
    void MarkHandled(std::string_view key);
    // Reports fields nobody described; call after Describe.
    void Finish();

    const std::vector<PendingRef>& Refs() const { return m_refs; }
    const std::vector<AssetReference>& AssetReferences() const { return m_assetRefs; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, AnimationCurve& value) override;
    void RefField(std::string_view name, RefBase& value, const RefTypeInfo& type) override;
    void EnumField(std::string_view name, int& value, const EnumNameTable& names) override;
    void AssetField(std::string_view name, std::string& resourcePath) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    using FieldVisitor::Field;

private:
    struct Level {
        const nlohmann::json* Node;
        std::string Path;
        std::set<std::string, std::less<>> Seen;
    };

    const nlohmann::json* Lookup(std::string_view name, std::string& path);
    void Fail(const std::string& path, std::string_view expected, const nlohmann::json& found);
    void ReportUnknown(const Level& level);
    template <int N, class V> void ReadVector(std::string_view name, V& value);

    std::string m_file;
    std::vector<std::string>& m_errors;
    std::vector<Level> m_stack;
    std::vector<PendingRef> m_refs;
    std::vector<AssetReference> m_assetRefs;
};

} // namespace engine
