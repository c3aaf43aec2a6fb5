#include "game/data/TeamConfig.h"

#include "engine/core/Log.h"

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

void TeamConfig::Initialize() {
    engine::Log::Info("TeamConfig ---> Initialized...");
}

} // namespace game
