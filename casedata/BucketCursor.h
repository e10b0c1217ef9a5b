#pragma once

#include <cstddef>

namespace zelk::data {

/// Walks a hash map by ascending bucket, which the map's own iterators do not promise. It must not
/// be used once the map has gained an element.
template <typename Map>
class BucketCursor {
public:
    explicit BucketCursor(Map const& map) : map_(map), element_(map.begin(0)) { sucheElement(); }

    /// Whether the cursor stands on an element.
    explicit operator bool() const { return element_ != map_.end(bucket_); }
    auto const& operator*() const { return *element_; }
    auto const* operator->() const { return &*element_; }

    BucketCursor& operator++() {
        ++element_;
        sucheElement();
        return *this;
    }

private:
    void sucheElement() {
        while (!*this && bucket_ + 1 < map_.bucket_count()) element_ = map_.begin(++bucket_);
    }

    Map const& map_;
    std::size_t bucket_ = 0;
    typename Map::const_local_iterator element_;
};

}  // namespace zelk::data
