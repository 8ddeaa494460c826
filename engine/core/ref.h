// Weak handles to objects and components. A handle reads as absent once its target has been
// removed (including when its scene was unloaded); game code keeps only these across frames.
#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class Object;
class Component;

// Shared between a target and its handles; the target clears `ptr` when it is removed.
struct LifeToken {
    void* ptr = nullptr;
};

namespace detail {
template <class T>
using RefBase = std::conditional_t<std::is_base_of_v<Component, T>, Component, Object>;
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: handles are made from live pointers all the time
        if (target) token_ = target->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT: upcast
        if (U* p = other.get()) token_ = static_cast<T*>(p)->lifeToken();
    }

    T* get() const {
        if (!token_ || !token_->ptr) return nullptr;
        return static_cast<T*>(static_cast<detail::RefBase<T>*>(token_->ptr));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { token_.reset(); }

    // Handle to a derived type, absent when the target is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
