#pragma once
// The slot through which state's managers reach a manager of a later subsystem. Each seam is an
// interface whose virtual methods have neutral bodies (no talent, level 0, no child, nothing
// unlocked); `Get()` answers the installed implementation, or that neutral one until the owning
// subsystem installs its own at start-up. Main thread only. The slot does not own what it holds.
namespace state {

template <class Seam>
class SeamSlot {
 public:
  static Seam& Get() { return installed_ ? *installed_ : neutral_; }
  // nullptr puts the neutral answers back.
  static void Install(Seam* impl) { installed_ = impl; }
  static bool Installed() { return installed_ != nullptr; }

 private:
  static inline Seam* installed_ = nullptr;
  static inline Seam neutral_{};
};

// Installs an implementation for one scope (tests) and puts the previous one back.
template <class Seam>
class ScopedSeam {
 public:
  explicit ScopedSeam(Seam* impl) : previous_(SeamSlot<Seam>::Installed() ? &SeamSlot<Seam>::Get() : nullptr) {
    SeamSlot<Seam>::Install(impl);
  }
  ~ScopedSeam() { SeamSlot<Seam>::Install(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  Seam* previous_;
};

}  // namespace state
