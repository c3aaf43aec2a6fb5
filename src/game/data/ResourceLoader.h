#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class Asset;
class Component;
class FieldVisitor;
class GameObject;
} // namespace engine

namespace game {

using AssetPtr = std::shared_ptr<const engine::Asset>;

template <class T>
concept TemplateKind = std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::GameObject>;

// What a typed load delivers: a template's asset for object kinds (the caller instantiates it), and
// for configuration records the one record read from the asset.
template <class T> struct LoadedAs { using Type = std::shared_ptr<T>; };
template <TemplateKind T> struct LoadedAs<T> { using Type = AssetPtr; };
template <class T> using Loaded = typename LoadedAs<T>::Type;

// Loads assets by resource path and keeps every asset it has loaded in a pool, so each path is read
// from storage once. A pooled asset is delivered inside the call to Load; the first load of a path is
// delivered at the start of a later frame. Callers must be ready for both.
class ResourceLoader {
public:
    using AssetCallback = std::function<void(AssetPtr)>;
    template <class T> using Callback = std::function<void(Loaded<T>)>;

    ResourceLoader() = delete;

    // Delivers the asset as a T, or null when the path names nothing or the asset is not a T.
    template <class T> static void Load(std::string_view path, Callback<T> callback) {
        // A pooled asset goes straight to the callback: weapons load their shot's template on every shot.
        if (Entry* pooled = FindPooled(path)) {
            if (callback) {
                callback(As<T>(pooled->Asset, pooled));
            }
            return;
        }
        LoadEntry(path, [callback = std::move(callback)](const AssetPtr& asset, Entry* entry) {
            Loaded<T> typed = asset ? As<T>(asset, entry) : nullptr;
            if (callback) {
                callback(std::move(typed));
            }
        });
    }
    // Without a type filter.
    static void Load(std::string_view path, AssetCallback callback);

    // The pooled asset for `key`, or null.
    static AssetPtr GetResource(std::string_view key);

    // Forgets every pooled asset. The game never does; tests start from an empty pool with it.
    static void ClearPool();

private:
    // One pooled path. A record is read from the asset once, on its first typed request, and belongs
    // to that type from then on.
    struct Entry {
        AssetPtr Asset;
        std::shared_ptr<void> Record;
        std::type_index RecordType = typeid(void);
        std::vector<std::pair<std::type_index, bool>> RootChecks;
    };
    using Delivery = std::function<void(const AssetPtr& asset, Entry* entry)>;

    // A path not pooled yet: read in the background, delivered at the start of a later frame.
    static void LoadEntry(std::string_view path, Delivery deliver);
    // The pool's entry for the path when it holds an asset.
    static Entry* FindPooled(std::string_view path);

    // `entry` is the pool's entry when it holds this very asset; a load that lost the race to fill the
    // pool converts its own asset without caching.
    template <class T> static Loaded<T> As(const AssetPtr& asset, Entry* entry) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return asset;
        } else if constexpr (TemplateKind<T>) {
            auto isT = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            return RootHolds(*asset, entry, typeid(T), isT) ? asset : nullptr;
        } else {
            if (entry && entry->Record) {
                return entry->RecordType == typeid(T) ? std::static_pointer_cast<T>(entry->Record) : nullptr;
            }
            auto record = std::make_shared<T>();
            if (!ReadFields(*asset, [&](engine::FieldVisitor& v) { record->Describe(v); })) {
                return nullptr;
            }
            if (entry) {
                entry->Record = record;
                entry->RecordType = typeid(T);
            }
            return record;
        }
    }

    static bool RootHolds(const engine::Asset& asset, Entry* entry, std::type_index type,
                          bool (*isT)(const engine::Component&));
    // Logs each problem as an error line naming the file and field.
    static bool ReadFields(const engine::Asset& asset,
                           const std::function<void(engine::FieldVisitor&)>& describe);

    static std::map<std::string, Entry, std::less<>>& Pool();
};

} // namespace game
