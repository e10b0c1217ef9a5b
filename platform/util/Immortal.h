#pragma once

namespace zelk::zelkutil {

/// The process-wide object of a type, made on first use and never destroyed: for what the
/// destructors of other static objects may still need, in whatever order they run.
template <typename T>
T& immortal() {
    static T* const object = new T;
    return *object;
}

}  // namespace zelk::zelkutil
