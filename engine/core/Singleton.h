#pragma once
// The make-singleton rule by which a manager becomes its class's static instance when it
// wakes: when another live instance is already registered the newcomer destroys its own
// object; otherwise it registers itself.
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
bool MakeSingleton(T& self, Ref<T>& instance) {
    if (T* other = instance.get(); other && other != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    return true;
}

} // namespace engine
