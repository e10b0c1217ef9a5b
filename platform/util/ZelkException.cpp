#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>

namespace zelk::exception {

ZelkException::ZelkException(zelk_fehlercode code, std::string const& message)
    : code_(code), message_(std::make_shared<std::string const>(message)) {}

ZelkException::ZelkException(zelk_fehlercode code, char const* message)
    : ZelkException(code, std::string(zelkutil::orEmpty(message))) {}

ZelkException::ZelkException(char const* message)
    : ZelkException(ZELK_ALLGEMEINER_FEHLER, message) {}

ZelkException::~ZelkException() = default;

char const* ZelkException::what() const noexcept {
    return message_->c_str();
}

}  // namespace zelk::exception
