#include <algorithm>
#include <random>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <zelk/util/Random.h>

namespace zelk::common {

UUID UUID::create() {
    Bytes bytes;
    std::ranges::copy(boost::uuids::random_generator()(), bytes.begin());
    return UUID(bytes);
}

std::string UUID::getStringValue() const {
    boost::uuids::uuid uuid{};
    std::ranges::copy(bytes_, uuid.begin());
    return to_string(uuid);
}

}  // namespace zelk::common

RandomGenerator const& RandomGenerator::getGenerator() {
    static constexpr RandomGenerator kGenerator;
    return kGenerator;
}

std::string RandomGenerator::generate(std::size_t count) const {
    // Named, because the default source probes the processor each time it is opened.
    std::random_device source("getentropy");
    std::uniform_int_distribution<int> digit('0', '9');
    std::string text(count, '0');
    std::ranges::generate(text, [&] { return static_cast<char>(digit(source)); });
    return text;
}
