/*
 * Destroys its own object when it collides with something tagged "Enemy" or "Player"; other tags,
 * or a collision without a game object, leave it standing.
 */
#include "game/world/ItemExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace game {

void ItemExplosion::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.GameObject;
    if (other && (other->CompareTag("Enemy") || other->CompareTag("Player"))) {
        engine::Log::Debug("Collision Enter");
        GetWorld().Destroy(GetGameObject());
    }
}

} // namespace game
