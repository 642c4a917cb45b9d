#pragma once
// Content by path: templates ("Prefabs/RelicPopup") and typed assets
// ("ScriptableObject/AbilitySheet", "Icon/diamond") resolve through one
// registry, so every holder of a path shares the same single object.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class Object;

class Content {
public:
    using TemplateBuilder = std::function<void(Object& root)>;
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(Content&, const std::string& path)>;

    explicit Content(std::filesystem::path root = DefaultRoot());

    // The environment's PIXLING_CONTENT_DIR, else the content folder the build names: the
    // source tree's, or for an installed build one relative to the program's own folder.
    static std::filesystem::path DefaultRoot();
    const std::filesystem::path& Root() const { return root_; }
    // File of an asset path: <root>/assets/<path><extension>; empty for a path
    // that is absolute or climbs out of the assets folder with "..".
    std::filesystem::path AssetFile(std::string_view path, std::string_view extension) const;

    // A template fills a fresh root object with its children and components.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    const TemplateBuilder* FindTemplate(std::string_view path) const;

    template <class T>
    void SetLoader(Loader<T> loader) {
        loaders_[typeid(T)] = std::make_shared<Loader<T>>(std::move(loader));
    }
    template <class T>
    bool HasLoader() const {
        return loaders_.count(typeid(T)) > 0;
    }
    template <class T>
    void Put(const std::string& path, std::shared_ptr<T> asset) {
        assets_[{typeid(T), path}] = std::move(asset);
    }
    // The asset at path, loaded once by T's loader; nullptr when there is no
    // loader or it could not load (the loader says why in the log).
    template <class T>
    T* Get(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = assets_.find(key); it != assets_.end())
            return static_cast<T*>(it->second.get());
        auto loader = loaders_.find(typeid(T));
        if (loader == loaders_.end()) return nullptr;
        std::shared_ptr<T> asset = (*static_cast<Loader<T>*>(loader->second.get()))(*this, path);
        assets_[key] = asset;  // a failed load is remembered too, so it is reported once
        return asset.get();
    }
    template <class T>
    bool Has(const std::string& path) const {
        auto it = assets_.find({typeid(T), path});
        return it != assets_.end() && it->second;
    }

private:
    std::filesystem::path root_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::type_index, std::shared_ptr<void>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace engine
