#pragma once
// Everything the scene holds (objects, transforms, components) is an Object, and everything
// that points at an Object it does not own holds a Ref: a Ref reads as null once its
// target is destroyed, and dereferencing it then throws MissingReferenceException.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
struct Liveness {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return liveness_->alive; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

protected:
    // Called by the engine when the object is torn down, so every Ref reads null at once.
    void markDestroyed() { liveness_->alive = false; }

private:
    std::shared_ptr<detail::Liveness> liveness_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) liveness_ = target->liveness();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->alive ? target_ : nullptr; }
    // Whether this was made to point at `p`, alive or not: cheaper than get() where nothing
    // can have been destroyed since `p` was read from it.
    bool madeFor(const T* p) const { return target_ == p; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReferenceException("The object of type " + typeName() + " has been destroyed");
        return p;
    }
    static std::string typeName();

    T* target_ = nullptr;
    std::shared_ptr<detail::Liveness> liveness_;
};

std::string demangledTypeName(const char* mangled);

template <class T>
std::string Ref<T>::typeName() {
    return demangledTypeName(typeid(T).name());
}

} // namespace engine
