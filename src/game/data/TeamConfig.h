#pragma once

#include "engine/assets/FieldVisitor.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One person in the credits.
class MemberInfo {
public:
    const std::string& Name() const { return m_name; }
    const std::string& Url() const { return m_url; }
    const std::string& Role() const { return m_role; }
    const std::string& Picture() const { return m_picture; } // sprite resource path

    void Describe(engine::FieldVisitor& v);

private:
    std::string m_name;
    std::string m_url;
    std::string m_role;
    std::string m_picture;
};

// The studio, its pages and its people, for the credits, consent and settings views.
class TeamConfig {
public:
    static constexpr std::string_view kTypeName = "TeamConfig";

    std::string Studio = "Heat Run";
    std::string Discord;
    std::string Youtube;
    std::string Twitter;
    std::string Facebook;
    std::string LinkedIn;
    std::string PrivacyPolicy;

    std::span<const MemberInfo> GetMembers() const { return m_team; }

    void Describe(engine::FieldVisitor& v);
    // Links that are not web addresses are logged as errors; the record is kept.
    void Initialize();
    // Every link, the members' too, must be an http or https address, and every member's name their own:
    // one line per fault.
    void Validate(std::vector<std::string>& problems) const;

private:
    std::vector<MemberInfo> m_team; // in display order
};

} // namespace game
