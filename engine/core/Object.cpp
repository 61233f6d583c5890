/*
 * Each Object hands out a shared liveness flag that its destructor turns false, so a holder can
 * still read the flag after the object's memory is gone.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

Object::Object() : liveness_(std::make_shared<detail::Liveness>()) {}
Object::~Object() {
    liveness_->alive = false;
}

std::string demangledTypeName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : mangled;
    std::free(name);
    // The erased eight characters are the prefix itself: engine::Object comes out as Object.
    if (result.rfind("engine::", 0) == 0) result.erase(0, 8);
    return result;
}

} // namespace engine
