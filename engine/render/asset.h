// Shared drawing assets (textures, sprites, shaders, materials, meshes) and their handles.
// A handle reads as absent once its asset has been destroyed with destroyNow(), even while
// other handles still hold the memory; GPU resources go at once.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool destroyed() const { return destroyed_; }
    // Frees the GPU side now; every handle to this asset reads as absent afterwards.
    void destroyNow() {
        if (destroyed_) return;
        destroyed_ = true;
        releaseGpu();
    }

protected:
    virtual void releaseGpu() {}

private:
    std::string name_;
    bool destroyed_ = false;
};

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}  // NOLINT
    explicit AssetRef(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    AssetRef(const AssetRef<U>& o) : p_(o.shared()) {}  // NOLINT: upcast

    T* get() const { return p_ && !p_->destroyed() ? p_.get() : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { p_.reset(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<T> p_;
};

template <class T, class... Args>
AssetRef<T> makeAsset(Args&&... args) {
    return AssetRef<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

}  // namespace eng
