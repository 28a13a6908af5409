/*
 * Holds the process's single AppIdentity in a function-local static, built empty on first use and
 * replaced whole by the setter.
 */
#include "engine/core/AppIdentity.h"

#include <utility>

namespace engine {

namespace {

AppIdentity& identity() {
    static AppIdentity value;
    return value;
}

}  // namespace

void setAppIdentity(AppIdentity value) {
    identity() = std::move(value);
}

const AppIdentity& appIdentity() {
    return identity();
}

}  // namespace engine
