#pragma once

#include <initializer_list>
#include <string_view>

namespace zelk::zelkbasis {

/// Writes the pieces and a NUL into a caller's buffer, unless that is null.
inline void schreibe(char* puffer, std::initializer_list<std::string_view> stuecke) {
    if (puffer == nullptr) return;
    for (auto const stueck : stuecke) puffer += stueck.copy(puffer, stueck.size());
    *puffer = '\0';
}

}  // namespace zelk::zelkbasis
