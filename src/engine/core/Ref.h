#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object (nodes, actions, textures, frames).
//
// Ownership scheme: a new object starts with no owner ("floating", count 0). The first owner that
// retains it adopts it: a parent's addChild, runAction, a composite action such as Sequence, a
// RefPtr, or an explicit retain(). When the last owner releases it, it deletes itself. So
//
//     Sprite* s = Sprite::create(...);   // nobody owns it yet
//     layer->addChild(s);                // now the layer owns it; s stays a non-owning pointer
//
// An object that nobody adopts is never freed: hold it in a RefPtr when it may be dropped
// (LeakSanitizer reports the ones that slip through). Objects a screen keeps across removals
// (frames, textures, a node taken out and put back) are kept alive by retain() and let go by
// release(), or by a RefPtr member. Plain pointers everywhere else are non-owning.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }

    // Gives up one reference; the object deletes itself when none is left. Releasing a floating
    // object (count 0) deletes it too, which is what a creator that never handed it on wants.
    void release() {
        assert(refCount_ >= 0);
        if (--refCount_ <= 0) {
            delete this;
        }
    }

    int referenceCount() const { return refCount_; }

private:
    int refCount_ = 0;
};

// Owning pointer to a Ref: retains what it holds and releases it when it lets go.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) {
            p_->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) {
            p->retain();
        }
        T* old = std::exchange(p_, p);
        if (old) {
            old->release();
        }
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
