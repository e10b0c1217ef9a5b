#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <zelk/common/hash.h>

namespace zelk::common {

/// `hash` as the hash function of a map whose keys are texts.
struct TextHash {
    std::size_t operator()(std::string_view text) const { return hash(text); }
};

/// The library's hash map: the standard one, with a virtual destructor.
template <typename Key, typename Value, typename Hash = std::hash<Key>,
          typename Equal = std::equal_to<Key>,
          typename Allocator = std::allocator<std::pair<Key const, Value>>>
class ZelkHashmap : public std::unordered_map<Key, Value, Hash, Equal, Allocator> {
public:
    using std::unordered_map<Key, Value, Hash, Equal, Allocator>::unordered_map;

    ZelkHashmap() = default;
    ZelkHashmap(ZelkHashmap const&) = default;
    ZelkHashmap(ZelkHashmap&&) noexcept = default;
    ZelkHashmap& operator=(ZelkHashmap const&) = default;
    ZelkHashmap& operator=(ZelkHashmap&&) noexcept = default;
    virtual ~ZelkHashmap() = default;
};

}  // namespace zelk::common
