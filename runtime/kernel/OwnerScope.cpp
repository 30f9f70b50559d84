/*
 * Each scope saves the thread's previous owner and puts it back on exit, so scopes nest.
 */
#include "runtime/kernel/OwnerScope.h"

namespace rt {

namespace {
thread_local const void* t_owner = nullptr;
}

const void* currentOwner() {
    return t_owner;
}

OwnerScope::OwnerScope(const void* owner) : saved_(t_owner) {
    t_owner = owner;
}

OwnerScope::~OwnerScope() {
    t_owner = saved_;
}

}  // namespace rt
