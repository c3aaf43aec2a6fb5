/*
 * Describes the studio record and its members to a FieldVisitor and checks their links and names.
 * Validate gathers one line per problem, each starting with the path of the field in the record,
 * and Initialize logs those lines as errors without removing or changing anything. Code that reads
 * a link afterwards can therefore still meet one that was reported.
 */
#include "game/data/TeamConfig.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace game {

void MemberInfo::Describe(engine::FieldVisitor& v) {
    v.Field("m_name", m_name);
    v.Field("m_url", m_url);
    v.Field("m_role", m_role);
    v.AssetField("m_picture", m_picture);
}

void TeamConfig::Describe(engine::FieldVisitor& v) {
    v.Field("Studio", Studio);
    v.Field("Discord", Discord);
    v.Field("Youtube", Youtube);
    v.Field("Twitter", Twitter);
    v.Field("Facebook", Facebook);
    v.Field("LinkedIn", LinkedIn);
    v.Field("PrivacyPolicy", PrivacyPolicy);
    v.Field("m_team", m_team);
}

namespace {

// Only web pages belong in the browser; anything else (a file, a script, another program's scheme) is
// reported as a bad link of this record.
bool IsWebAddress(std::string_view link) {
    auto startsWith = [link](std::string_view scheme) {
        return link.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), link.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    // Refuses spaces, control characters and DEL anywhere in the link. The cast matters where char
    // is signed: bytes of non-ASCII text would be negative there and count as below the space.
    const bool plain = std::none_of(
        link.begin(), link.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
    return plain && (startsWith("http://") || startsWith("https://"));
}

void CheckLink(std::string_view link, const std::string& path, std::vector<std::string>& problems) {
    // An empty link means there is none and is no problem. A bad one is quoted up to its first 60
    // characters, which keeps the line short.
    if (!link.empty() && !IsWebAddress(link)) {
        problems.push_back(path + ": expected an http:// or https:// address without spaces, found \"" +
                           std::string(link.substr(0, 60)) + "\"");
    }
}

} // namespace

void TeamConfig::Validate(std::vector<std::string>& problems) const {
    CheckLink(Discord, "/Discord", problems);
    CheckLink(Youtube, "/Youtube", problems);
    CheckLink(Twitter, "/Twitter", problems);
    CheckLink(Facebook, "/Facebook", problems);
    CheckLink(LinkedIn, "/LinkedIn", problems);
    CheckLink(PrivacyPolicy, "/PrivacyPolicy", problems);
    for (size_t i = 0; i < m_team.size(); ++i) {
        CheckLink(m_team[i].Url(), "/m_team/" + std::to_string(i) + "/m_url", problems);
        // The credits keep one card per name.
        const auto earlier = std::find_if(m_team.begin(), m_team.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const MemberInfo& m) { return m.Name() == m_team[i].Name(); });
        // The search covers only the members before `i`, so reaching its end means the name is
        // new. For the names A, B, A only index 2 is reported, and the first holder of a name
        // never is.
        if (earlier != m_team.begin() + static_cast<std::ptrdiff_t>(i)) {
            problems.push_back("/m_team/" + std::to_string(i) + "/m_name: \"" + m_team[i].Name() +
                               "\" is listed before; each member needs a name of their own");
        }
    }
}

void TeamConfig::Initialize() {
    std::vector<std::string> problems;
    Validate(problems);
    for (const std::string& problem : problems) {
        engine::Log::Error("TeamConfig: {}", problem);
    }
    engine::Log::Info("TeamConfig ---> Initialized...");
}

} // namespace game
