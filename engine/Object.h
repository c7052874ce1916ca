#pragma once
// Base of scene objects and components: an identity and a life token that weak handles watch.
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the life of the process; never reused.
  uint64_t InstanceId() const { return id_; }
  // False once destroyed (the memory may still be around until the end of the frame).
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }
  // The component this object is, without a cast (null for scene objects).
  virtual const class Component* AsComponent() const { return nullptr; }

 protected:
  void MarkDead() {
    alive_ = false;
    life_->alive = false;
  }

 private:
  uint64_t id_;
  std::shared_ptr<detail::Life> life_;
  bool alive_ = true;  // the token's flag kept here too: the hot walks read it without a jump
};

}  // namespace engine
