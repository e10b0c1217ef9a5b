#pragma once

#include <zelk/SteuerFallFeldWerte.h>

namespace zelk::data {

/// @name Whether the index of the library's store holds just what an object reads
/// Only for objects of the library's own classes. A class that a host derives from one of them
/// may read otherwise, so what it holds is learnt from its reads alone.
/// @{
[[nodiscard]] bool istEigenerStore(SteuerFallFeldWerte const& werte);
[[nodiscard]] bool istEigenerFall(SteuerFallFeldWerte const& werte);
[[nodiscard]] inline bool hatEigenenIndex(SteuerFallFeldWerte const& werte) {
    return istEigenerStore(werte) || istEigenerFall(werte);
}
/// @}

}  // namespace zelk::data
