/*
 * Gives each new Object the next id, starting at 1, and ends its life token on destruction.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId.fetch_add(1, std::memory_order_relaxed)), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
